#pragma once
// "A first lesson" (docs/first-lesson.md, compiled in): a window of its own beside the workbench,
// to read while the programs are typed into the editor.
#include <QDialog>

class QTextBrowser;

namespace workbench {

class LessonWindow : public QDialog {
    Q_OBJECT
public:
    explicit LessonWindow(QWidget* parent = nullptr);

    QTextBrowser* Browser() const { return browser_; }
    void SetPointSize(int points);

private:
    void ShowLesson();
    QTextBrowser* browser_;
};

// The lesson's Markdown as compiled in; empty when it is missing.
QString FirstLessonText();

}  // namespace workbench
