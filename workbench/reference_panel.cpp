#include "workbench/reference_panel.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include "engine/host/listener.h"

namespace workbench {

const std::string& BuiltInReference() {
    static const std::string text = [] {
        QFile file(QStringLiteral(":/workbench/language.md"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }();
    return text;
}

ReferencePanel::ReferencePanel(QWidget* parent)
    : QWidget(parent),
      reference_(BuiltInReference()),
      headings_(ReferenceHeadings(reference_)),
      search_(new QLineEdit(this)),
      list_(new QListWidget(this)),
      browser_(new QTextBrowser(this)) {
    search_->setObjectName(QStringLiteral("referenceSearch"));
    search_->setPlaceholderText(tr("Search the reference (name or text)"));
    search_->setClearButtonEnabled(true);
    list_->setObjectName(QStringLiteral("referenceList"));
    browser_->setObjectName(QStringLiteral("referenceEntry"));
    browser_->setOpenLinks(false);
    for (const ReferenceHeading& h : headings_) {
        const QString name = QString::fromStdString(h.name);
        auto* item = new QListWidgetItem(
            h.shortForm.empty() ? name
                                : name + QStringLiteral("  (") + QString::fromStdString(h.shortForm) + QLatin1Char(')'),
            list_);
        item->setData(Qt::UserRole, name);
        item->setData(Qt::UserRole + 1, QString::fromStdString(FindReferenceEntry(reference_, h.name)));
        item->setToolTip(QString::fromStdString(h.group));
    }
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(list_);
    split->addWidget(browser_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(search_);
    layout->addWidget(split, 1);
    connect(search_, &QLineEdit::textChanged, this, &ReferencePanel::Filter);
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        for (int i = 0; i < list_->count(); ++i)
            if (!list_->item(i)->isHidden()) {
                list_->setCurrentRow(i);
                list_->setFocus();
                return;
            }
    });
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) Show(item->data(Qt::UserRole).toString());
    });
    if (reference_.empty()) browser_->setPlainText(tr("The language reference is not built into this workbench."));
    else if (list_->count() > 0) list_->setCurrentRow(0);
}

void ReferencePanel::Filter(const QString& text) {
    const QString wanted = text.trimmed();
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        bool match = wanted.isEmpty() || item->text().contains(wanted, Qt::CaseInsensitive);
        if (!match) match = item->data(Qt::UserRole + 1).toString().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!match);
    }
}

namespace {

// The entry's field lines (Short form:, Inputs:, ...) stay lines of their own; the description
// flows with the panel's width.
QString WithFieldLinesKept(const std::string& entry) {
    static const char* const kFields[] = {"Short form:", "Inputs:", "Outputs:", "Output:", "Message:"};
    QString out;
    bool inFence = false;
    for (const QString& line : QString::fromStdString(entry).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("```"))) inFence = !inFence;
        bool field = false;
        for (const char* f : kFields) field = field || (!inFence && line.startsWith(QLatin1String(f)));
        out += line + (field ? QStringLiteral("  \n") : QStringLiteral("\n"));
    }
    return out;
}

}  // namespace

void ShadeCodeBlocks(QTextDocument* doc) {
    QTextCursor cursor(doc);
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        if (!f.hasProperty(QTextFormat::BlockCodeFence)) continue;
        const bool program = f.stringProperty(QTextFormat::BlockCodeLanguage) == QLatin1String("logo");
        f.setBackground(program ? QColor(0xe8, 0xf1, 0xfb) : QColor(0xf0, 0xf0, 0xf0));
        f.setLeftMargin(6);
        cursor.setPosition(b.position());
        cursor.setBlockFormat(f);
        // The code's own font keeps a size of its own: it follows the text's.
        QTextCharFormat size;
        size.setFontPointSize(doc->defaultFont().pointSizeF());
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(size);
    }
}

void ReferencePanel::SetPointSize(int points) {
    for (QWidget* w : {static_cast<QWidget*>(list_), static_cast<QWidget*>(browser_)}) {
        QFont f = w->font();
        f.setPointSize(points);
        w->setFont(f);
    }
    browser_->document()->setDefaultFont(browser_->font());
    if (!shown_.isEmpty()) Show(shown_);
}

void ReferencePanel::Show(const QString& name) {
    shown_ = name;
    browser_->setMarkdown(WithFieldLinesKept(FindReferenceEntry(reference_, name.toStdString())));
    ShadeCodeBlocks(browser_->document());
}

bool ReferencePanel::ShowEntryFor(const QString& word) {
    const std::string name = ReferenceNameFor(headings_, word.toStdString());
    if (name.empty()) {
        shown_.clear();
        browser_->setPlainText(word.isEmpty() ? tr("Put the cursor on a word and press F1.")
                                              : tr("The reference has no entry for %1.").arg(word.toUpper()));
        return false;
    }
    const QString qname = QString::fromStdString(name);
    search_->clear();
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->data(Qt::UserRole).toString() == qname) {
            list_->setCurrentRow(i);
            list_->scrollToItem(list_->item(i));
        }
    Show(qname);
    return true;
}

}  // namespace workbench
