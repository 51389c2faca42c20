#pragma once
// The program editor: plain text with line numbers, the running line lit, the bracket that
// matches the one at the cursor marked, and files dropped on it handed to the window.
#include <QPlainTextEdit>

namespace workbench {

class CodeEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CodeEditor(QWidget* parent = nullptr);

    // Lights editor line (1-based) as the one that runs; 0 lights none.
    void SetLitLine(int line);
    int LitLine() const { return litLine_; }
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
    QWidget* lineNumbers_;
    int litLine_ = 0;
};

}  // namespace workbench
