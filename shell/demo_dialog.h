#pragma once
// The demo's one window: fourteen slides, each a title and a short text drawn in the text pane on
// the right and a Logo program run by the engine in the turtle window over the graphics pane on
// the left, with four bitmap buttons RUN, PREV, NEXT and EXIT.
//
// States: idle, and running while the engine's run command is inside a slide's program (RUN is
// disabled then). During a run the engine dispatches events between evaluation steps, so paints,
// clicks, keys and close requests are handled; RUN, PREV, NEXT, EXIT and closing first stop the
// program and are carried out once the run command has returned.
#include <QList>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include <quorvan/engine.h>

#include "platform/geometry.h"
#include "shell/bitmap_button.h"
#include "shell/shell_fonts.h"
#include "shell/slide_loading.h"

class QFrame;

namespace shell {

// A command the dialog carries out: a button identifier, or closing the window.
constexpr int kCloseCommand = 2;

struct DemoDialogOptions {
    int slideCount = 14;
    // The first paint shows the splash and then starts the first slide's program.
    bool splashOnFirstPaint = true;
    bool runOnFirstPaint = true;
    // Where slide resources come from (by name, as SlideTextResourceName gives them); by default
    // the compiled-in resources. An empty result stands for a missing resource.
    std::function<std::string(const std::string& name)> loadResource;
};

class DemoDialog : public QWidget {
    Q_OBJECT
public:
    explicit DemoDialog(DemoDialogOptions options = {});
    ~DemoDialog() override;

    // Queues a command (a button identifier or kCloseCommand), as a posted message would.
    void PostCommand(int command);

    // Shows slide i (0-based) and runs its program to its end, as going to the slide does; on
    // the slide already shown, runs the reset script and the program again.
    void PresentSlide(int i);

    int CurrentSlide() const { return current_; }
    int SlideCount() const { return count_; }
    bool Running() const { return running_; }
    bool Destroyed() const { return destroyed_; }
    const char* Title() const { return slideText_.title; }
    const char* Body() const { return slideText_.body; }
    const char* DemoText() const { return demoBuffer_.data(); }
    // The title the last paint drew.
    const std::string& PaintedTitle() const { return paintedTitle_; }

    BitmapButton* Button(int id) const;
    QWidget* TurtleWindow() const { return turtleWindow_; }
    EngineHandle Engine() const { return engine_; }
    platform::Rect TextPane() const { return textPane_; }
    platform::Rect GraphicsPane() const { return graphicsPane_; }

    // Called right before each slide program is handed to the engine (tests watch the order).
    std::function<void()> beforeProgramRun;

signals:
    // The dialog has been destroyed (EXIT or close) and its engine with it: time to quit.
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void customEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void BuildControls();
    void StartEngine();
    void OnCommand(int command);
    void StopFirst(int command);
    void AfterFirstPaint();
    void OpenAboutBox();
    void LoadSlide(int i);
    void GoToSlide(int i);
    void RunText(const char* text);
    void RunResetScript();
    void RunProgram();
    void Destroy();
    void EnableButton(int id, bool enabled);

    DemoDialogOptions options_;
    int count_ = 14;
    int current_ = 0;
    bool running_ = false;        // a slide program is inside the engine's run command
    bool stopRequested_ = false;  // the stop command has been given for the present run
    bool firstPaint_ = true;
    bool destroyed_ = false;
    QList<int> afterStop_;  // commands to carry out once the present run has stopped

    std::array<char, kTextBufferSize> textBuffer_{};
    std::array<char, kDemoBufferSize> demoBuffer_{};
    SlideText slideText_;
    std::string paintedTitle_;
    ShellFont titleFont_;  // Arial 14 points bold
    ShellFont bodyFont_;   // Arial 12 points

    EngineHandle engine_ = nullptr;
    QWidget* turtleWindow_ = nullptr;
    QFrame* textPaneFrame_ = nullptr;
    QFrame* graphicsPaneFrame_ = nullptr;
    platform::Rect textPane_;
    platform::Rect graphicsPane_;
    std::array<BitmapButton*, 4> buttons_{};  // RUN, PREV, NEXT, EXIT
    // A button that was disabled while it had the keyboard focus: the dialog holds the focus in
    // its place, so keys do nothing until the person moves the focus on from there.
    QPointer<QWidget> heldFocus_;
};

}  // namespace shell
