#pragma once
// The workbench's main window: the turtle pane on the left; on the right the program editor
// above the listener; the language reference in a side panel. Menus and a toolbar run, pause,
// step and stop the program, and say what state the engine is in.
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <string>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSlider;
class QSplitter;
class QTimer;

namespace workbench {

class CheckMarks;
class CodeEditor;
class EngineSession;
class FindBar;
class LessonWindow;
class ListenerPanel;
class LogoHighlighter;
class ReferencePanel;
class TurtlePane;
struct RunNotice;

// The turtle window's size: the engine's usual 400 x 400 and some more, on a 1280 x 800 screen.
constexpr int kTurtleWidth = 480;
constexpr int kTurtleHeight = 480;
// The text size of the editor, the transcript and the reference, in points, before any zoom.
constexpr int kDefaultTextSize = 11;

struct WorkbenchActions {
    QAction* newFile;
    QAction* open;
    QAction* save;
    QAction* saveAs;
    QAction* savePicture;
    QAction* run;
    QAction* runSelection;
    QAction* pause;  // Pause while running; Continue while paused or held
    QAction* step;
    QAction* stop;
    QAction* reset;
    QAction* find;
    QAction* reference;
    QAction* undo;
    QAction* redo;
    QAction* cut;
    QAction* copy;
    QAction* paste;
    QAction* selectAll;
    QAction* zoomIn;  // the text of the editor, the transcript and the reference
    QAction* zoomOut;
    QAction* zoomReset;
    QAction* freshEngine;  // checked: Run Program and Step start the program in a new engine
    QAction* firstLesson;
};

class WorkbenchWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit WorkbenchWindow(QWidget* parent = nullptr);
    ~WorkbenchWindow() override;

    // Opens a file in the editor, asking first about unsaved changes; false when it was not opened.
    bool OpenFile(const QString& path);

    CodeEditor* Editor() const { return editor_; }
    ListenerPanel* Listener() const { return listener_; }
    EngineSession* Session() const { return session_; }
    TurtlePane* Pane() const { return pane_; }
    ReferencePanel* Reference() const { return reference_; }
    QWidget* ReferenceDock() const { return referenceDock_; }
    const WorkbenchActions& Actions() const { return actions_; }
    QString FilePath() const { return filePath_; }
    QString StateText() const;
    int TextSize() const { return textSize_; }
    LessonWindow* Lesson() const;  // the lesson's window while it is open
    // 0: the largest whole-number scale the pane's room allows; 1 to 3: that scale.
    void SetPaneScale(int choice);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildRunMenu();
    void BuildExamplesMenu();
    void BuildViewMenu();
    void BuildHelpMenu();
    void BuildToolBar();
    void BuildLayout();
    void BuildEditor();
    void BuildFindBar();
    void BuildListener();
    void BuildSplitters(QWidget* editorBox);
    void BuildReferenceDock();
    QMenu* BuildPaneScaleMenu();
    void ConnectSession();
    void RestoreSettings();
    void SaveSettings() const;

    bool MaybeSave();
    bool LoadFile(const QString& path);
    bool SaveTo(const QString& path);
    bool Save();
    bool SaveAs();
    void NewFile();
    void OpenExample(const QString& title, const QString& text);
    void RememberRecent(const QString& path);
    void FillRecentMenu();
    void UpdateTitle();

    void RunEditor(bool selectionOnly, bool step);
    void RunListener(const QString& text);
    bool RefusedWhole(const std::string& logo, int firstLine);
    void SetCodeLinesFromEditor();
    void PauseOrContinue();
    void StepAction();
    void ResetEngine();
    void SavePicture();
    void ShowReferenceForFocus();
    QString CompleteInputName(const QString& beforeCursor) const;
    void RefreshNames();
    void SetTextSize(int points);
    void GivePaneRoomForItsScale();
    void ZoomBy(int steps);
    void EditFocused(void (*plainText)(QPlainTextEdit*), void (*line)(QLineEdit*));
    void ShowRunNotice(const RunNotice& notice);
    void ShowFirstLesson();
    void UpdateActions();
    void ApplyLitLine();

    EngineSession* session_ = nullptr;
    TurtlePane* pane_ = nullptr;
    CodeEditor* editor_ = nullptr;
    LogoHighlighter* highlighter_ = nullptr;
    CheckMarks* checkMarks_ = nullptr;
    ListenerPanel* listener_ = nullptr;
    ReferencePanel* reference_ = nullptr;
    QWidget* referenceDock_ = nullptr;
    FindBar* findBar_ = nullptr;
    QPointer<LessonWindow> lesson_;
    QSplitter* mainSplitter_ = nullptr;
    QSplitter* rightSplitter_ = nullptr;
    QLabel* stateLabel_ = nullptr;
    QSlider* speed_ = nullptr;
    QLabel* speedLabel_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QTimer* litTimer_ = nullptr;
    QTimer* namesTimer_ = nullptr;
    WorkbenchActions actions_{};
    QString filePath_;
    QString untitledName_;
    bool closeWhenIdle_ = false;
    int textSize_ = kDefaultTextSize;
};

}  // namespace workbench
