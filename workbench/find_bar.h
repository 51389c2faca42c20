#pragma once
// The find bar under the editor: a line to type in, Previous, Next and a close button. Enter finds
// forwards, Shift+Enter backwards, Esc closes the bar (instead of stopping a run); a text that is
// nowhere colours the line.
#include <QWidget>

class QLineEdit;

namespace workbench {

class CodeEditor;

class FindBar : public QWidget {
    Q_OBJECT
public:
    explicit FindBar(CodeEditor* editor, QWidget* parent = nullptr);

    QLineEdit* Line() const { return line_; }
    // Shows the bar with the editor's selection (one line of it) as the text to find.
    void Open();
    void Close();
    // Finds the text from the editor's cursor, wrapping round.
    void Find(bool backwards);

private:
    CodeEditor* editor_;
    QLineEdit* line_;
};

}  // namespace workbench
