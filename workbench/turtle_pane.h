#pragma once
// The turtle pane: the parent of the engine's turtle window, which it keeps centred. It hands
// the console's read notifications to the session, and makes sure a read takes its characters
// from one source: the listener's line, or keys typed into the pane, whichever comes first. The
// turtle window is shown at a whole-number scale: a fixed one, or the largest its room allows.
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

    // 0 chooses the largest whole-number scale at which the whole turtle window fits (at least 1);
    // 1, 2, 3 show it at that scale, its middle when the room is smaller.
    void SetScaleChoice(int choice);
    int ScaleChoice() const { return scaleChoice_; }
    int Scale() const;  // the scale the window is shown at now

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
    int scaleChoice_ = 0;
    bool reading_ = false;
    bool typing_ = false;  // our own key events are on their way to the turtle window
};

}  // namespace workbench
