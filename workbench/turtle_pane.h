#pragma once
// The turtle pane: the parent of the engine's turtle window, which it keeps centred. It hands
// the console's read notifications to the session, and makes sure a read takes its characters
// from one source: the listener's line, or keys typed into the pane, whichever comes first.
#include <QPointer>
#include <QWidget>

namespace workbench {

class EngineSession;

class TurtlePane : public QWidget {
    Q_OBJECT
public:
    explicit TurtlePane(QWidget* parent = nullptr);

    void SetSession(EngineSession* session);  // after each new turtle window too
    QSize sizeHint() const override;

    // Types a line from the listener into the read in progress (a line end after it). False when
    // no read waits or the read already takes the pane's keys.
    bool TypeLine(const QString& line);
    bool ReadTakesPaneKeys() const { return source_ == Source::Pane; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    enum class Source { None, Listener, Pane };
    void Place();
    EngineSession* session_ = nullptr;
    QPointer<QWidget> watched_;
    Source source_ = Source::None;
    bool reading_ = false;
    bool typing_ = false;  // our own key events are on their way to the turtle window
};

}  // namespace workbench
