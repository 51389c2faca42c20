#pragma once
// The listener: a transcript above an input line. Enter runs what was typed once it is a whole
// input (an open TO, [ or ( continues on the next line); during a read it is the line the program
// waits for. The transcript shows what was typed, what the run printed, its value and every notice.
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace workbench {

// The transcript marks each notice's text with this format property (QTextFormat::UserProperty),
// and the text that names an editor line (a notice's place, a caller's line) with the line number.
constexpr int kNoticeProperty = 0x100000;
constexpr int kEditorLineProperty = 0x100001;

// The input line: history on Up and Down, Tab completes the name before the cursor.
class InputLine : public QLineEdit {
    Q_OBJECT
public:
    explicit InputLine(QWidget* parent = nullptr);
    void Remember(const QString& line);
    // The text that completes the name before the cursor (empty when there is none).
    std::function<QString(const QString& beforeCursor)> complete;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStringList history_;
    int historyAt_ = 0;
    QString unsent_;
};

class ListenerPanel : public QWidget {
    Q_OBJECT
public:
    explicit ListenerPanel(QWidget* parent = nullptr);

    InputLine* Input() const { return input_; }
    QPlainTextEdit* Transcript() const { return transcript_; }

    // The listener asks whether a text waits for more lines.
    std::function<bool(const QString&)> isUnfinished;

    void ShowTyped(const QString& line, bool continuation);
    void ShowConsole(const QString& text);
    void ShowNotice(const QString& text);
    // A run's notice: "line N: " before it when it names an editor line (a click there asks for that
    // line), then the lines of the calls that led there and the hint beneath.
    void ShowRunNotice(const QString& text, int line, const std::vector<int>& callerLines, const QString& hint);
    void ShowValue(const QString& text);
    void ShowInfo(const QString& text);
    // While a program waits for a line the input line feeds it.
    void SetWaitingForRead(bool waiting);
    void SetRunning(bool running, bool paused = false);
    // The transcript's and the input line's text size in points.
    void SetPointSize(int points);

signals:
    void RunRequested(const QString& text);
    void ReadLineEntered(const QString& line);
    void EditorLineClicked(int line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnEnter();
    void Append(const QString& text, const QTextCharFormat& format, bool ownLine);
    void UpdatePrompt();
    int EditorLineAt(const QPoint& viewportPoint) const;

    QPlainTextEdit* transcript_;
    QLabel* prompt_;
    InputLine* input_;
    QString pending_;  // the lines of an unfinished input
    bool waitingForRead_ = false;
    bool running_ = false;
    bool paused_ = false;
};

}  // namespace workbench
