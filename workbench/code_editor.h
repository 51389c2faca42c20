#pragma once
// The program editor: plain text with line numbers, the running line lit, the line of the last
// error in a red band, the bracket that matches the one at the cursor marked, and files dropped on
// it handed to the window.
#include <QPlainTextEdit>

namespace workbench {

class CodeEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CodeEditor(QWidget* parent = nullptr);

    // Lights editor line (1-based) as the one that runs; 0 lights none.
    void SetLitLine(int line);
    int LitLine() const { return litLine_; }
    // Marks editor line (1-based) as the one where the last run failed and brings it into view; 0
    // marks none. The mark goes when the text changes.
    void SetErrorLine(int line);
    int ErrorLine() const { return errorLine_; }
    // Puts the cursor at the start of editor line (1-based), in the middle of the view.
    void GoToLine(int line);
    // The text's size in points; the tab stops and the line numbers follow it.
    void SetPointSize(int points);
    // The word under the cursor (or the selection's start), for the reference.
    QString WordAtCursor() const;
    // Finds text from the cursor, forwards or backwards, wrapping round; false when it is nowhere.
    bool FindText(const QString& text, bool backwards);

    int LineNumberAreaWidth() const;
    void PaintLineNumbers(QPaintEvent* event);

signals:
    void FileDropped(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateExtraSelections();
    void UpdateLineNumberArea(const QRect& rect, int dy);
    void BringIntoView(int line);
    QWidget* lineNumbers_;
    int litLine_ = 0;
    int errorLine_ = 0;
    int errorRevision_ = 0;  // the text's revision when the error was marked
};

}  // namespace workbench
