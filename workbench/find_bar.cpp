#include "workbench/find_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>

#include "workbench/code_editor.h"

namespace workbench {

namespace {

// Esc closes the find bar instead of stopping a run.
class FindLine : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> close;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && close) {
            close();
            return true;
        }
        return QLineEdit::event(event);
    }
};

}  // namespace

FindBar::FindBar(CodeEditor* editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    auto* line = new FindLine;
    line_ = line;
    line_->setObjectName(QStringLiteral("findLine"));
    line_->setPlaceholderText(tr("Find in the program"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Find:"));
    label->setBuddy(line_);
    auto* next = new QPushButton(tr("Next"));
    auto* previous = new QPushButton(tr("Previous"));
    auto* close = new QToolButton;
    close->setText(QStringLiteral("\u00d7"));
    close->setToolTip(tr("Close (Esc)"));
    row->addWidget(label);
    row->addWidget(line_, 1);
    row->addWidget(previous);
    row->addWidget(next);
    row->addWidget(close);
    hide();
    line->close = [this] { Close(); };
    connect(line_, &QLineEdit::returnPressed, this,
            [this] { Find(QApplication::keyboardModifiers() & Qt::ShiftModifier); });
    // Typing finds again from where the last find started, so the match grows with the text.
    connect(line_, &QLineEdit::textEdited, this, [this] {
        QTextCursor c = editor_->textCursor();
        c.setPosition(c.selectionStart());
        editor_->setTextCursor(c);
        Find(false);
    });
    connect(next, &QPushButton::clicked, this, [this] { Find(false); });
    connect(previous, &QPushButton::clicked, this, [this] { Find(true); });
    connect(close, &QToolButton::clicked, this, &FindBar::Close);
}

void FindBar::Open() {
    show();
    const QString selected = editor_->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar(0x2029))) line_->setText(selected);
    line_->setFocus();
    line_->selectAll();
}

void FindBar::Close() {
    hide();
    editor_->setFocus();
}

void FindBar::Find(bool backwards) {
    const bool found = editor_->FindText(line_->text(), backwards);
    line_->setStyleSheet(found || line_->text().isEmpty() ? QString() : QStringLiteral("background: #ffd8d8"));
}

}  // namespace workbench
