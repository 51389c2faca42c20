#include "workbench/lesson_window.h"

#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/ui_language.h"
#include "workbench/reference_panel.h"

namespace workbench {

// The lesson in the workbench's language when it has one, else the English.
QString FirstLessonText() {
    const std::string language = CurrentUiLanguage();
    QFile translated(QStringLiteral(":/workbench/first-lesson.%1.md").arg(QString::fromStdString(language)));
    if (!language.empty() && translated.open(QIODevice::ReadOnly)) return QString::fromUtf8(translated.readAll());
    QFile file(QStringLiteral(":/workbench/first-lesson.md"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

LessonWindow::LessonWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("firstLesson"));
    setWindowTitle(tr("A first lesson"));
    browser_->setObjectName(QStringLiteral("lessonText"));
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // Qt's Markdown shows HTML comments as text: the note to the lesson's maintainers goes.
    ShowLesson();
    resize(640, 720);
}

void LessonWindow::ShowLesson() {
    // Qt's Markdown shows HTML comments as text: the note to the lesson's maintainers goes.
    const QString text = FirstLessonText().remove(
        QRegularExpression(QStringLiteral("<!--.*?-->\\n?"), QRegularExpression::DotMatchesEverythingOption));
    if (text.isEmpty()) browser_->setPlainText(tr("The lesson is not built into this workbench."));
    else browser_->setMarkdown(text);
    ShadeCodeBlocks(browser_->document());
}

void LessonWindow::SetPointSize(int points) {
    QFont f = browser_->font();
    f.setPointSize(points);
    browser_->setFont(f);
    browser_->document()->setDefaultFont(f);
    const int scrolled = browser_->verticalScrollBar()->value();
    ShowLesson();
    browser_->verticalScrollBar()->setValue(scrolled);
}

}  // namespace workbench
