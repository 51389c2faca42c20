#include "workbench/workbench_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>

#include "engine/host/listener.h"
#include "workbench/check_marks.h"
#include "workbench/code_editor.h"
#include "workbench/engine_session.h"
#include "workbench/examples.h"
#include "workbench/find_bar.h"
#include "workbench/language_menu.h"
#include "workbench/lesson_window.h"
#include "workbench/listener_panel.h"
#include "workbench/logo_highlighter.h"
#include "workbench/logo_syntax.h"
#include "workbench/reference_panel.h"
#include "workbench/turtle_pane.h"
#include "workbench/workbench_resources.h"

namespace workbench {

namespace {

constexpr int kRecentFiles = 8;
constexpr int kLitRefreshMs = 40;     // the lit line follows a full-speed run this often
constexpr int kNamesRefreshMs = 300;  // the names the editor colours, after typing stops this long
constexpr std::array<int, 9> kLineDelays{0, 50, 100, 200, 300, 500, 750, 1000, 2000};
// The text sizes Ctrl+= and Ctrl+- step through, in points: from a laptop to a projector.
constexpr std::array<int, 14> kTextSizes{7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 32, 40};
const char* const kAppTitle = "Quorvan Logo Workbench";

// Logo text is one byte a character; a character the engine cannot hold becomes '?'.
std::string ToLogoText(const QString& text) {
    std::string out;
    out.reserve(size_t(text.size()));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        out += u == 0x2029 ? '\n' : u <= 0xFF ? char(u) : '?';
    }
    return out;
}

QString StateName(RunState s) {
    switch (s) {
        case RunState::Idle: return QObject::tr("Idle");
        case RunState::Running: return QObject::tr("Running");
        case RunState::Reading: return QObject::tr("Waiting for input (READLIST / READCHAR)");
        case RunState::Held:
        case RunState::Paused: return QObject::tr("Paused");
    }
    return {};
}

QString StateColour(RunState s) {
    switch (s) {
        case RunState::Idle: return QStringLiteral("#dfe3e8");
        case RunState::Running: return QStringLiteral("#c8f0c8");
        case RunState::Reading: return QStringLiteral("#cfe3ff");
        case RunState::Held:
        case RunState::Paused: return QStringLiteral("#ffe08a");
    }
    return {};
}

}  // namespace

WorkbenchWindow::WorkbenchWindow(QWidget* parent) : QMainWindow(parent) {
    RegisterWorkbenchResources();
    setWindowIcon(QIcon(QStringLiteral(":/icons/logoicon.png")));
    setAcceptDrops(true);
    pane_ = new TurtlePane;
    session_ = new EngineSession(pane_, kTurtleWidth, kTurtleHeight);
    pane_->SetSession(session_);
    litTimer_ = new QTimer(this);
    litTimer_->setSingleShot(true);
    connect(litTimer_, &QTimer::timeout, this, &WorkbenchWindow::ApplyLitLine);
    BuildActions();
    BuildLayout();
    BuildMenus();
    BuildToolBar();
    ConnectSession();
    RestoreSettings();
    RefreshNames();
    UpdateActions();
    UpdateTitle();
    if (!session_->Ready()) listener_->ShowNotice(tr("The engine could not be started."));
    statusBar()->showMessage(
        tr("F5 runs the program, F10 steps through it, F1 shows the reference for the word at the cursor."));
}

WorkbenchWindow::~WorkbenchWindow() {
    // The engine goes first, taking its turtle window with it.
    delete session_;
    session_ = nullptr;
}

// ---- building ----

void WorkbenchWindow::BuildActions() {
    auto make = [this](const QString& text, const QKeySequence& key, auto slot) {
        auto* a = new QAction(text, this);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    actions_.newFile = make(tr("&New"), QKeySequence::New, [this] { NewFile(); });
    actions_.open = make(tr("&Open..."), QKeySequence::Open, [this] {
        const QString path = QFileDialog::getOpenFileName(this, tr("Open a Logo program"), QFileInfo(filePath_).path(),
                                                          tr("Logo programs (*.lgo *.txt);;All files (*)"));
        if (!path.isEmpty()) OpenFile(path);
    });
    actions_.save = make(tr("&Save"), QKeySequence::Save, [this] { Save(); });
    actions_.saveAs = make(tr("Save &As..."), QKeySequence::SaveAs, [this] { SaveAs(); });
    actions_.savePicture =
        make(tr("Save &Picture as PNG..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), [this] { SavePicture(); });
    actions_.run = make(tr("&Run Program"), QKeySequence(Qt::Key_F5), [this] { RunEditor(false, false); });
    actions_.runSelection =
        make(tr("Run &Selection"), QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { RunEditor(true, false); });
    actions_.pause = make(tr("&Pause"), QKeySequence(Qt::Key_F6), [this] { PauseOrContinue(); });
    actions_.step = make(tr("S&tep"), QKeySequence(Qt::Key_F10), [this] { StepAction(); });
    actions_.stop = make(tr("St&op"), QKeySequence(Qt::Key_Escape), [this] { session_->Stop(); });
    actions_.reset =
        make(tr("R&eset Engine"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), [this] { ResetEngine(); });
    actions_.find = make(tr("&Find..."), QKeySequence::Find, [this] { findBar_->Open(); });
    actions_.reference = make(tr("&Reference for the Word at the Cursor"), QKeySequence(Qt::Key_F1),
                              [this] { ShowReferenceForFocus(); });
    actions_.undo = make(tr("&Undo"), QKeySequence::Undo, [this] {
        EditFocused([](QPlainTextEdit* e) { e->undo(); }, [](QLineEdit* l) { l->undo(); });
    });
    actions_.redo = make(tr("&Redo"), QKeySequence::Redo, [this] {
        EditFocused([](QPlainTextEdit* e) { e->redo(); }, [](QLineEdit* l) { l->redo(); });
    });
    actions_.cut = make(tr("Cu&t"), QKeySequence::Cut,
                        [this] { EditFocused([](QPlainTextEdit* e) { e->cut(); }, [](QLineEdit* l) { l->cut(); }); });
    actions_.copy = make(tr("&Copy"), QKeySequence::Copy, [this] {
        EditFocused([](QPlainTextEdit* e) { e->copy(); }, [](QLineEdit* l) { l->copy(); });
    });
    actions_.paste = make(tr("&Paste"), QKeySequence::Paste, [this] {
        EditFocused([](QPlainTextEdit* e) { e->paste(); }, [](QLineEdit* l) { l->paste(); });
    });
    actions_.selectAll = make(tr("Select &All"), QKeySequence::SelectAll, [this] {
        EditFocused([](QPlainTextEdit* e) { e->selectAll(); }, [](QLineEdit* l) { l->selectAll(); });
    });
    actions_.zoomIn = make(tr("&Larger Text"), QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { ZoomBy(1); });
    actions_.zoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence::ZoomIn});
    actions_.zoomOut = make(tr("&Smaller Text"), QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { ZoomBy(-1); });
    actions_.zoomReset =
        make(tr("&Usual Text Size"), QKeySequence(Qt::CTRL | Qt::Key_0), [this] { SetTextSize(kDefaultTextSize); });
    actions_.freshEngine = new QAction(tr("Run Program in a &Fresh Engine"), this);
    actions_.freshEngine->setCheckable(true);
    actions_.freshEngine->setChecked(true);
    actions_.freshEngine->setToolTip(
        tr("Run Program and Step start with an empty workspace and a clean picture, as if the workbench had just "
           "started; unchecked, they run in the engine the listener and the last run used"));
    actions_.firstLesson = make(tr("A &First Lesson"), QKeySequence(), [this] { ShowFirstLesson(); });
    actions_.run->setToolTip(tr("Run the whole program (F5)"));
    actions_.runSelection->setToolTip(tr("Run the selected lines, or the cursor's line (Ctrl+Enter)"));
    actions_.pause->setToolTip(tr("Pause the run, or continue it (F6)"));
    actions_.step->setToolTip(tr("Run up to the start of the next line and wait there (F10)"));
    actions_.stop->setToolTip(tr("Stop the run (Esc)"));
    actions_.reset->setToolTip(tr("A new engine: an empty workspace and a clean picture"));
    for (QAction* a :
         {actions_.run, actions_.runSelection, actions_.pause, actions_.step, actions_.stop, actions_.reference})
        a->setShortcutContext(Qt::WindowShortcut);
}

void WorkbenchWindow::BuildLayout() {
    BuildEditor();
    BuildFindBar();
    auto* editorBox = new QWidget;
    auto* editorLayout = new QVBoxLayout(editorBox);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->setSpacing(2);
    editorLayout->addWidget(editor_, 1);
    editorLayout->addWidget(findBar_);
    BuildListener();
    BuildSplitters(editorBox);
    BuildReferenceDock();
}

// The editor, its colouring, and the names it colours, taken again once typing stops.
void WorkbenchWindow::BuildEditor() {
    editor_ = new CodeEditor;
    editor_->setObjectName(QStringLiteral("editor"));
    editor_->setPlaceholderText(tr("Write your Logo program here, then press F5 to run it."));
    highlighter_ = new LogoHighlighter(editor_->document());
    checkMarks_ = new CheckMarks(editor_, this);
    connect(editor_, &CodeEditor::FileDropped, this, [this](const QString& path) { OpenFile(path); });
    connect(editor_->document(), &QTextDocument::modificationChanged, this, [this] { UpdateTitle(); });
    namesTimer_ = new QTimer(this);
    namesTimer_->setSingleShot(true);
    namesTimer_->setInterval(kNamesRefreshMs);
    connect(namesTimer_, &QTimer::timeout, this, &WorkbenchWindow::RefreshNames);
    connect(editor_->document(), &QTextDocument::contentsChanged, namesTimer_, qOverload<>(&QTimer::start));
}

// The find bar and the window's Find Next and Find Previous keys.
void WorkbenchWindow::BuildFindBar() {
    findBar_ = new FindBar(editor_);
    auto* findNext = new QAction(tr("Find &Next"), this);
    findNext->setShortcut(QKeySequence::FindNext);
    connect(findNext, &QAction::triggered, this, [this] { findBar_->Find(false); });
    auto* findPrevious = new QAction(tr("Find Pre&vious"), this);
    findPrevious->setShortcut(QKeySequence::FindPrevious);
    connect(findPrevious, &QAction::triggered, this, [this] { findBar_->Find(true); });
    addAction(findNext);
    addAction(findPrevious);
}

// The listener: what it runs, how it completes names, where a read's line goes, and a click on a
// line named in the transcript.
void WorkbenchWindow::BuildListener() {
    listener_ = new ListenerPanel;
    listener_->setObjectName(QStringLiteral("listener"));
    listener_->isUnfinished = [this](const QString& text) { return session_->InputIsUnfinished(ToLogoText(text)); };
    listener_->Input()->complete = [this](const QString& before) { return CompleteInputName(before); };
    connect(listener_, &ListenerPanel::RunRequested, this, &WorkbenchWindow::RunListener);
    connect(listener_, &ListenerPanel::ReadLineEntered, this, [this](const QString& line) {
        if (!pane_->TypeLine(line))
            statusBar()->showMessage(tr("This read takes the keys typed into the turtle pane."), 4000);
    });
    connect(listener_, &ListenerPanel::EditorLineClicked, editor_, &CodeEditor::GoToLine);
}

QString WorkbenchWindow::CompleteInputName(const QString& beforeCursor) const {
    const std::string line = ToLogoText(beforeCursor);
    const std::string typed = line.substr(NameStart(line, line.size()));
    if (typed.empty()) return {};
    const NameCompletion c = CompleteName(session_->FunctionNames(), typed);
    if (c.matches.empty()) return {};
    QString rest = QString::fromLatin1(c.common.substr(typed.size()).c_str());
    if (c.matches.size() == 1) rest += QLatin1Char(' ');
    return rest;
}

// The turtle pane on the left; the editor above the listener on the right.
void WorkbenchWindow::BuildSplitters(QWidget* editorBox) {
    rightSplitter_ = new QSplitter(Qt::Vertical);
    rightSplitter_->setObjectName(QStringLiteral("rightSplitter"));
    rightSplitter_->addWidget(editorBox);
    rightSplitter_->addWidget(listener_);
    rightSplitter_->setStretchFactor(0, 3);
    rightSplitter_->setStretchFactor(1, 2);
    rightSplitter_->setChildrenCollapsible(false);

    mainSplitter_ = new QSplitter(Qt::Horizontal);
    mainSplitter_->setObjectName(QStringLiteral("mainSplitter"));
    mainSplitter_->addWidget(pane_);
    mainSplitter_->addWidget(rightSplitter_);
    mainSplitter_->setStretchFactor(0, 0);
    mainSplitter_->setStretchFactor(1, 1);
    mainSplitter_->setChildrenCollapsible(false);
    mainSplitter_->setSizes({kTurtleWidth + 16, 720});
    rightSplitter_->setSizes({400, 260});
    setCentralWidget(mainSplitter_);
}

void WorkbenchWindow::BuildReferenceDock() {
    reference_ = new ReferencePanel;
    auto* dock = new QDockWidget(tr("Language reference"), this);
    dock->setObjectName(QStringLiteral("referenceDock"));
    dock->setWidget(reference_);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    dock->setMinimumWidth(320);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
    referenceDock_ = dock;
}

void WorkbenchWindow::BuildMenus() {
    BuildFileMenu();
    BuildEditMenu();
    BuildRunMenu();
    BuildExamplesMenu();
    BuildViewMenu();
    BuildHelpMenu();
}

void WorkbenchWindow::BuildFileMenu() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(actions_.newFile);
    // A second window has an engine, a workspace and a picture of its own.
    QAction* newWindow = file->addAction(tr("New &Window"), this, [] {
        auto* w = new WorkbenchWindow;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->activateWindow();
    });
    newWindow->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    file->addAction(actions_.open);
    recentMenu_ = file->addMenu(tr("Open &Recent"));
    connect(recentMenu_, &QMenu::aboutToShow, this, &WorkbenchWindow::FillRecentMenu);
    file->addSeparator();
    file->addAction(actions_.save);
    file->addAction(actions_.saveAs);
    file->addAction(actions_.savePicture);
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
}

void WorkbenchWindow::BuildEditMenu() {
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(actions_.undo);
    edit->addAction(actions_.redo);
    edit->addSeparator();
    edit->addAction(actions_.cut);
    edit->addAction(actions_.copy);
    edit->addAction(actions_.paste);
    edit->addAction(actions_.selectAll);
    edit->addSeparator();
    edit->addAction(actions_.find);
    for (QAction* a : actions()) edit->addAction(a);  // find next and previous
}

void WorkbenchWindow::BuildRunMenu() {
    QMenu* run = menuBar()->addMenu(tr("&Run"));
    run->addAction(actions_.run);
    run->addAction(actions_.runSelection);
    run->addSeparator();
    run->addAction(actions_.pause);
    run->addAction(actions_.step);
    run->addAction(actions_.stop);
    run->addSeparator();
    run->addAction(actions_.reset);
    run->addAction(actions_.freshEngine);
}

void WorkbenchWindow::BuildExamplesMenu() {
    QMenu* examples = menuBar()->addMenu(tr("E&xamples"));
    QMenu* slides = examples->addMenu(tr("The &Demo's Slides"));
    for (const Example& e : DemoExamples())
        slides->addAction(e.title, this, [this, e] { OpenExample(e.title, ExampleText(e)); });
    for (const Example& e : WorkbenchExamples())
        examples->addAction(e.title, this, [this, e] { OpenExample(e.title, ExampleText(e)); });
}

// Where the keys go, the reference panel, the text size, the pane's scale, the checker, the transcript.
void WorkbenchWindow::BuildViewMenu() {
    QMenu* view = menuBar()->addMenu(tr("&View"));
    QAction* toEditor = view->addAction(tr("Go to the &Editor"), this, [this] { editor_->setFocus(); });
    toEditor->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    QAction* toInput = view->addAction(tr("Go to the &Input Line"), this, [this] { listener_->Input()->setFocus(); });
    toInput->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    QAction* toPane = view->addAction(tr("Go to the &Turtle Pane (while a program reads)"), this, [this] {
        if (session_->TurtleWindow() && session_->TurtleWindow()->isEnabled()) session_->TurtleWindow()->setFocus();
    });
    toPane->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_3));
    auto* dock = static_cast<QDockWidget*>(referenceDock_);
    QAction* toggle = dock->toggleViewAction();
    toggle->setText(tr("&Reference Panel"));
    toggle->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    view->addAction(toggle);
    view->addSeparator();
    view->addAction(actions_.zoomIn);
    view->addAction(actions_.zoomOut);
    view->addAction(actions_.zoomReset);
    view->addMenu(BuildPaneScaleMenu());
    view->addAction(checkMarks_->ToggleAction());
    view->addMenu(BuildLanguageMenu(this));
    view->addSeparator();
    QAction* clear = view->addAction(tr("&Clear the Transcript"), this, [this] { listener_->Transcript()->clear(); });
    clear->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
}

void WorkbenchWindow::BuildHelpMenu() {
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(actions_.reference);
    help->addAction(actions_.firstLesson);
    help->addAction(tr("&About"), this, [this] {
        QMessageBox::about(this, tr("About %1").arg(QLatin1String(kAppTitle)),
                           tr("<b>Quorvan Logo Workbench</b><p>Write, run and step through Logo programs.</p>"
                              "<p>F5 run, F6 pause and continue, F10 step, Esc stop, F1 reference.</p>"));
    });
}

QMenu* WorkbenchWindow::BuildPaneScaleMenu() {
    auto* menu = new QMenu(tr("Turtle Pane &Scale"), this);
    menu->setObjectName(QStringLiteral("paneScaleMenu"));
    auto* group = new QActionGroup(menu);
    const QString names[] = {tr("&Largest That Fits"), tr("&1\u00d7"), tr("&2\u00d7"), tr("&3\u00d7")};
    for (int choice = 0; choice < int(std::size(names)); ++choice) {
        QAction* a = menu->addAction(names[choice], this, [this, choice] { SetPaneScale(choice); });
        a->setCheckable(true);
        a->setData(choice);
        group->addAction(a);
        if (choice == 0) menu->addSeparator();
    }
    connect(menu, &QMenu::aboutToShow, this, [this, group] {
        for (QAction* a : group->actions()) a->setChecked(a->data().toInt() == pane_->ScaleChoice());
    });
    return menu;
}

void WorkbenchWindow::BuildToolBar() {
    QToolBar* bar = addToolBar(tr("Run"));
    bar->setObjectName(QStringLiteral("runToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* a : {actions_.run, actions_.runSelection, actions_.step, actions_.pause, actions_.stop})
        bar->addAction(a);
    // Pause becomes Continue: the button keeps the wider caption's width, so nothing beside it moves.
    if (QWidget* pause = bar->widgetForAction(actions_.pause))
        pause->setMinimumWidth(pause->fontMetrics().horizontalAdvance(tr("Continue")) + 24);
    bar->addSeparator();
    auto* delayLabel = new QLabel(tr(" Delay per line: "));
    speed_ = new QSlider(Qt::Horizontal);
    speed_->setObjectName(QStringLiteral("lineDelay"));
    speed_->setRange(0, int(kLineDelays.size()) - 1);
    speed_->setPageStep(1);
    speed_->setFixedWidth(120);
    speed_->setToolTip(tr("Slow the run down: each line of the program waits this long before it runs"));
    delayLabel->setBuddy(speed_);
    speedLabel_ = new QLabel;
    speedLabel_->setMinimumWidth(QFontMetrics(speedLabel_->font()).horizontalAdvance(QStringLiteral(" 2000 ms ")));
    connect(speed_, &QSlider::valueChanged, this, [this](int i) {
        const int ms = kLineDelays[size_t(std::clamp(i, 0, int(kLineDelays.size()) - 1))];
        session_->SetLineDelay(ms);
        speedLabel_->setText(ms == 0 ? tr(" none") : tr(" %1 ms").arg(ms));
    });
    speedLabel_->setText(tr(" none"));
    bar->addWidget(delayLabel);
    bar->addWidget(speed_);
    bar->addWidget(speedLabel_);
    bar->addSeparator();
    bar->addAction(actions_.reset);
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    stateLabel_ = new QLabel;
    stateLabel_->setObjectName(QStringLiteral("engineState"));
    stateLabel_->setAlignment(Qt::AlignCenter);
    stateLabel_->setMinimumWidth(160);
    bar->addWidget(stateLabel_);
}

void WorkbenchWindow::ConnectSession() {
    connect(session_, &EngineSession::ConsoleText, listener_, &ListenerPanel::ShowConsole);
    connect(session_, &EngineSession::Notice, this, &WorkbenchWindow::ShowRunNotice);
    connect(session_, &EngineSession::ValueLine, listener_, &ListenerPanel::ShowValue);
    connect(session_, &EngineSession::Defined, listener_, &ListenerPanel::ShowInfo);
    connect(session_, &EngineSession::LineReached, this, [this] {
        if (session_->State() != RunState::Running) ApplyLitLine();
        else if (!litTimer_->isActive()) litTimer_->start(kLitRefreshMs);
    });
    connect(session_, &EngineSession::StateChanged, this, [this](RunState s) {
        ApplyLitLine();
        UpdateActions();
        if (s == RunState::Idle) {
            RefreshNames();
            if (closeWhenIdle_) QTimer::singleShot(0, this, &QWidget::close);
        }
    });
    connect(session_, &EngineSession::ReadStarted, this, [this] {
        listener_->SetWaitingForRead(true);
        listener_->ShowInfo(
            tr("The program waits for input: type it in the input line and press Enter, "
               "or click the turtle pane and type there."));
        listener_->Input()->setFocus();
    });
    connect(session_, &EngineSession::ReadEnded, this, [this] { listener_->SetWaitingForRead(false); });
    connect(session_, &EngineSession::Stopped, this, [this] { listener_->ShowInfo(tr("Stopped.")); });
    connect(session_, &EngineSession::EngineRemade, this, [this] { pane_->SetSession(session_); });
}

void WorkbenchWindow::RestoreSettings() {
    QSettings settings;
    const QRect available = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    if (!restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray())) {
        resize(std::min(1240, available.width() - 20), std::min(760, available.height() - 20));
        move(available.center() - rect().center());
    }
    restoreState(settings.value(QStringLiteral("window/state")).toByteArray());
    const bool splitterKept =
        mainSplitter_->restoreState(settings.value(QStringLiteral("window/mainSplitter")).toByteArray());
    rightSplitter_->restoreState(settings.value(QStringLiteral("window/rightSplitter")).toByteArray());
    speed_->setValue(settings.value(QStringLiteral("run/lineDelayStep"), 0).toInt());
    actions_.freshEngine->setChecked(settings.value(QStringLiteral("run/freshEngine"), true).toBool());
    SetTextSize(settings.value(QStringLiteral("view/textSize"), kDefaultTextSize).toInt());
    pane_->SetScaleChoice(settings.value(QStringLiteral("view/paneScale"), 0).toInt());
    // Once the window has its size, a fixed scale the splitters do not remember yet gets its room.
    if (!splitterKept && pane_->ScaleChoice() > 0) QTimer::singleShot(0, this, [this] { GivePaneRoomForItsScale(); });
}

void WorkbenchWindow::SaveSettings() const {
    QSettings settings;
    settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("window/state"), saveState());
    settings.setValue(QStringLiteral("window/mainSplitter"), mainSplitter_->saveState());
    settings.setValue(QStringLiteral("window/rightSplitter"), rightSplitter_->saveState());
    settings.setValue(QStringLiteral("run/lineDelayStep"), speed_->value());
    settings.setValue(QStringLiteral("run/freshEngine"), actions_.freshEngine->isChecked());
    settings.setValue(QStringLiteral("view/textSize"), textSize_);
    settings.setValue(QStringLiteral("view/paneScale"), pane_->ScaleChoice());
}

// ---- files ----

void WorkbenchWindow::UpdateTitle() {
    const QString name = !filePath_.isEmpty()      ? QFileInfo(filePath_).fileName()
                         : untitledName_.isEmpty() ? tr("Untitled")
                                                   : tr("Untitled (%1)").arg(untitledName_);
    setWindowTitle(QStringLiteral("%1[*] \u2014 %2").arg(name, QLatin1String(kAppTitle)));
    setWindowModified(editor_->document()->isModified());
}

bool WorkbenchWindow::MaybeSave() {
    if (!editor_->document()->isModified()) return true;
    const QString name = filePath_.isEmpty() ? tr("The untitled program") : QFileInfo(filePath_).fileName();
    QMessageBox box(QMessageBox::Warning, QLatin1String(kAppTitle), tr("%1 has changes that are not saved.").arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("unsavedChanges"));
    box.setInformativeText(tr("Save them first?"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Save: return Save();
        case QMessageBox::Discard: return true;
        default: return false;
    }
}

bool WorkbenchWindow::LoadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        listener_->ShowNotice(tr("Cannot open %1: %2").arg(path, file.errorString()));
        return false;
    }
    const QString text = QString::fromLatin1(file.readAll()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    editor_->setPlainText(text);
    editor_->document()->setModified(false);
    filePath_ = QFileInfo(path).absoluteFilePath();
    untitledName_.clear();
    RememberRecent(filePath_);
    UpdateTitle();
    statusBar()->showMessage(tr("Opened %1").arg(filePath_), 4000);
    return true;
}

bool WorkbenchWindow::OpenFile(const QString& path) {
    if (session_->State() != RunState::Idle) {
        statusBar()->showMessage(tr("Stop the run before opening another program."), 4000);
        return false;
    }
    return MaybeSave() && LoadFile(path);
}

bool WorkbenchWindow::SaveTo(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(QByteArray::fromStdString(ToLogoText(editor_->toPlainText()))) < 0 || !file.flush()) {
        QMessageBox::warning(this, QLatin1String(kAppTitle), tr("Cannot save %1: %2").arg(path, file.errorString()));
        return false;
    }
    filePath_ = QFileInfo(path).absoluteFilePath();
    untitledName_.clear();
    editor_->document()->setModified(false);
    RememberRecent(filePath_);
    UpdateTitle();
    statusBar()->showMessage(tr("Saved %1").arg(filePath_), 4000);
    return true;
}

bool WorkbenchWindow::Save() { return filePath_.isEmpty() ? SaveAs() : SaveTo(filePath_); }

bool WorkbenchWindow::SaveAs() {
    QString path = QFileDialog::getSaveFileName(this, tr("Save the program"),
                                                filePath_.isEmpty() ? QStringLiteral("program.lgo") : filePath_,
                                                tr("Logo programs (*.lgo *.txt);;All files (*)"));
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".lgo");
    return SaveTo(path);
}

void WorkbenchWindow::NewFile() {
    if (session_->State() != RunState::Idle || !MaybeSave()) return;
    editor_->clear();
    editor_->document()->setModified(false);
    filePath_.clear();
    untitledName_.clear();
    UpdateTitle();
}

void WorkbenchWindow::OpenExample(const QString& title, const QString& text) {
    if (session_->State() != RunState::Idle || !MaybeSave()) return;
    editor_->setPlainText(text);
    editor_->document()->setModified(false);
    filePath_.clear();
    untitledName_ = title;
    UpdateTitle();
}

void WorkbenchWindow::RememberRecent(const QString& path) {
    QSettings settings;
    QStringList recent = settings.value(QStringLiteral("recentFiles")).toStringList();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kRecentFiles) recent.removeLast();
    settings.setValue(QStringLiteral("recentFiles"), recent);
}

void WorkbenchWindow::FillRecentMenu() {
    recentMenu_->clear();
    const QStringList recent = QSettings().value(QStringLiteral("recentFiles")).toStringList();
    int n = 0;
    for (const QString& path : recent)
        recentMenu_->addAction(QStringLiteral("&%1 %2").arg(++n).arg(path), this, [this, path] { OpenFile(path); });
    if (recent.isEmpty()) recentMenu_->addAction(tr("(none yet)"))->setEnabled(false);
}

void WorkbenchWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void WorkbenchWindow::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            OpenFile(url.toLocalFile());
            return;
        }
}

void WorkbenchWindow::closeEvent(QCloseEvent* event) {
    const RunState s = session_->State();
    if (s == RunState::Running || s == RunState::Reading || s == RunState::Held) {
        // The run is inside our own handlers: stop it and close once it has returned.
        closeWhenIdle_ = true;
        session_->Stop();
        event->ignore();
        return;
    }
    closeWhenIdle_ = false;
    if (!MaybeSave()) {
        event->ignore();
        return;
    }
    SaveSettings();
    event->accept();
}

// ---- running ----

void WorkbenchWindow::RunEditor(bool selectionOnly, bool step) {
    if (session_->State() != RunState::Idle) return;
    QTextCursor c = editor_->textCursor();
    QString text;
    int firstLine = 1;
    if (selectionOnly) {
        if (!c.hasSelection()) c.select(QTextCursor::LineUnderCursor);
        text = c.selection().toPlainText();
        firstLine = editor_->document()->findBlock(c.selectionStart()).blockNumber() + 1;
    } else {
        text = editor_->toPlainText();
    }
    const std::string logo = ToLogoText(text);
    if (RefusedWhole(logo, firstLine)) return;
    SetCodeLinesFromEditor();
    // The whole program starts where a learner's editor starts it: nothing of an earlier run or
    // example (procedures, variables, a hidden turtle, a pen colour) is left behind.
    if (!selectionOnly && actions_.freshEngine->isChecked()) {
        session_->Reset();
        RefreshNames();
    }
    editor_->SetErrorLine(0);
    const QString name = !filePath_.isEmpty() ? QFileInfo(filePath_).fileName() : tr("the untitled program");
    listener_->ShowInfo(selectionOnly ? tr("Run: lines %1 to %2 of %3")
                                            .arg(firstLine)
                                            .arg(firstLine + int(std::count(logo.begin(), logo.end(), '\n')))
                                            .arg(name)
                                      : (step ? tr("Step: %1") : tr("Run: %1")).arg(name));
    if (!selectionOnly) checkMarks_->ListInTranscript(listener_->Transcript());  // the run still runs
    session_->Run(logo, RunSource::Editor, firstLine, step);
}

void WorkbenchWindow::RunListener(const QString& text) {
    if (session_->State() != RunState::Idle) return;
    const std::string logo = ToLogoText(text);
    if (RefusedWhole(logo, 0)) return;
    SetCodeLinesFromEditor();  // procedures from the editor are held at their lines
    session_->Run(logo, RunSource::Listener, kListenerFirstLine, false);
}

// A text longer than the input buffer runs in pieces; only one definition or line longer than it
// is refused, whole, with where it starts (firstLine: the editor's line of the text's first line, 0
// for a text that is not the editor's) and why.
bool WorkbenchWindow::RefusedWhole(const std::string& logo, int firstLine) {
    const ProgramSplit split = session_->Split(logo);
    if (!split.pieces.empty()) return false;
    const QString why =
        tr("Nothing was run: %1").arg(QString::fromStdString(RefusedPieceReason(split, session_->Capacity())));
    const int line = firstLine > 0 ? firstLine + split.refusedLine - 1 : 0;  // 0: not the editor's text
    listener_->ShowRunNotice(why, line, {}, QString());
    if (line > 0) editor_->SetErrorLine(line);
    statusBar()->showMessage(why, 8000);
    return true;
}

// Which editor lines have something to run: holds happen only there.
void WorkbenchWindow::SetCodeLinesFromEditor() {
    std::vector<bool> codeLines;
    for (QTextBlock b = editor_->document()->begin(); b.isValid(); b = b.next())
        codeLines.push_back(LineHasCode(ToLogoText(b.text())));
    session_->SetCodeLines(std::move(codeLines));
}

void WorkbenchWindow::PauseOrContinue() {
    const RunState s = session_->State();
    if (s == RunState::Running) session_->Pause();
    else if (s == RunState::Held || s == RunState::Paused) session_->Continue();
}

void WorkbenchWindow::StepAction() {
    if (session_->State() == RunState::Idle) RunEditor(false, true);
    else session_->Step();
}

void WorkbenchWindow::ResetEngine() {
    const RunState s = session_->State();
    if (s != RunState::Idle && s != RunState::Paused) return;
    if (session_->Reset()) listener_->ShowInfo(tr("A new engine: the workspace is empty and the picture clean."));
    RefreshNames();
}

void WorkbenchWindow::SavePicture() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save the picture"), QStringLiteral("picture.png"),
                                                      tr("PNG pictures (*.png)"));
    if (path.isEmpty()) return;
    if (!session_->SavePicture(path))
        QMessageBox::warning(this, QLatin1String(kAppTitle), tr("Cannot write the picture to %1.").arg(path));
    else statusBar()->showMessage(tr("Saved the picture as %1").arg(path), 4000);
}

void WorkbenchWindow::ApplyLitLine() {
    const RunState s = session_->State();
    const int line = s == RunState::Idle ? 0 : session_->CurrentLine();
    editor_->SetLitLine(line);
    QString text = StateName(s);
    if (line > 0 && s != RunState::Reading) text += tr(" at line %1").arg(line);
    stateLabel_->setText(text);
    stateLabel_->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid #9aa0a6; border-radius: 4px; "
                                              "padding: 3px 10px; font-weight: bold; }")
                                   .arg(StateColour(s)));
}

QString WorkbenchWindow::StateText() const { return stateLabel_->text(); }

void WorkbenchWindow::UpdateActions() {
    const RunState s = session_->State();
    const bool idle = s == RunState::Idle;
    const bool stopped = s == RunState::Held || s == RunState::Paused;
    actions_.run->setEnabled(idle);
    actions_.runSelection->setEnabled(idle);
    actions_.step->setEnabled(idle || s == RunState::Running || stopped);
    actions_.pause->setEnabled(s == RunState::Running || stopped);
    actions_.pause->setText(stopped ? tr("&Continue") : tr("&Pause"));
    actions_.stop->setEnabled(!idle);
    actions_.reset->setEnabled(idle || s == RunState::Paused);
    actions_.newFile->setEnabled(idle);
    actions_.open->setEnabled(idle);
    for (QAction* a : {actions_.undo, actions_.redo, actions_.cut, actions_.paste}) a->setEnabled(idle);
    editor_->setReadOnly(!idle);
    listener_->SetRunning(!idle && s != RunState::Reading, stopped);
    ApplyLitLine();
}

// A notice names the editor line it happened at: that line is marked and brought into view.
void WorkbenchWindow::ShowRunNotice(const RunNotice& notice) {
    const int line = notice.line <= editor_->blockCount() ? notice.line : 0;
    std::vector<int> callers;
    for (const int c : notice.callerLines)
        if (c >= 1 && c <= editor_->blockCount()) callers.push_back(c);
    listener_->ShowRunNotice(notice.text, line, callers, notice.hint);
    if (line > 0) editor_->SetErrorLine(line);
}

// ---- text size and the turtle pane's scale ----

void WorkbenchWindow::SetTextSize(int points) {
    textSize_ = std::clamp(points, kTextSizes.front(), kTextSizes.back());
    editor_->SetPointSize(textSize_);
    listener_->SetPointSize(textSize_);
    reference_->SetPointSize(textSize_);
    if (lesson_) lesson_->SetPointSize(textSize_);
    actions_.zoomIn->setEnabled(textSize_ < kTextSizes.back());
    actions_.zoomOut->setEnabled(textSize_ > kTextSizes.front());
}

void WorkbenchWindow::ZoomBy(int steps) {
    // The next size in the list each way, from wherever the size is now.
    const auto next = std::upper_bound(kTextSizes.begin(), kTextSizes.end(), textSize_);
    const auto previous = std::lower_bound(kTextSizes.begin(), kTextSizes.end(), textSize_);
    if (steps > 0 && next != kTextSizes.end()) SetTextSize(*next);
    if (steps < 0 && previous != kTextSizes.begin()) SetTextSize(*(previous - 1));
}

void WorkbenchWindow::SetPaneScale(int choice) {
    pane_->SetScaleChoice(choice);
    if (choice > 0) GivePaneRoomForItsScale();
}

// A fixed scale asks the splitter for the width that shows the window whole at it: no wider than
// the pane's height shows of it, and leaving the editor a width to work in.
void WorkbenchWindow::GivePaneRoomForItsScale() {
    constexpr int kEditorWidth = 480;
    const QList<int> sizes = mainSplitter_->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int wanted = std::min({pane_->sizeHint().width(), pane_->height() + 16, total - kEditorWidth});
    if (wanted > sizes.value(0)) mainSplitter_->setSizes({wanted, total - wanted});
}

// ---- editing and the lesson ----

// Edit's actions work on the text that has the keys: the editor, the input line, the transcript or
// the reference; the editor when none of them has.
void WorkbenchWindow::EditFocused(void (*plainText)(QPlainTextEdit*), void (*line)(QLineEdit*)) {
    QWidget* focus = QApplication::focusWidget();
    if (auto* l = qobject_cast<QLineEdit*>(focus)) line(l);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(focus)) plainText(e);
    else plainText(editor_);
}

LessonWindow* WorkbenchWindow::Lesson() const { return lesson_; }

void WorkbenchWindow::ShowFirstLesson() {
    if (!lesson_) {
        lesson_ = new LessonWindow(this);
        lesson_->setAttribute(Qt::WA_DeleteOnClose);
        lesson_->SetPointSize(textSize_);
    }
    lesson_->show();
    lesson_->raise();
    lesson_->activateWindow();
}

// ---- names and the reference ----

void WorkbenchWindow::RefreshNames() {
    // TO and END are the reader's, not primitives; procedures count as soon as the text defines them.
    QSet<QString> primitives{QStringLiteral("TO"), QStringLiteral("END")}, procedures;
    for (const CompletionName& n : session_->FunctionNames())
        (n.primitive ? primitives : procedures).insert(QString::fromLatin1(n.name.c_str()));
    for (QTextBlock b = editor_->document()->begin(); b.isValid(); b = b.next()) {
        const std::string name = DefinedName(ToLogoText(b.text()));
        if (!name.empty()) procedures.insert(QString::fromLatin1(name.c_str()).toUpper());
    }
    highlighter_->SetNames(std::move(primitives), std::move(procedures));
}

void WorkbenchWindow::ShowReferenceForFocus() {
    QString word;
    QWidget* focus = QApplication::focusWidget();
    if (focus == listener_->Input()) {
        const QLineEdit* input = listener_->Input();
        word = QString::fromLatin1(WordAt(ToLogoText(input->text()), size_t(input->cursorPosition())).c_str());
    } else if (focus == editor_) {
        word = editor_->WordAtCursor();
    } else if (focus && referenceDock_->isAncestorOf(focus)) {
        return;
    }
    referenceDock_->show();
    referenceDock_->raise();
    if (word.isEmpty()) {
        reference_->Search()->setFocus();
        return;
    }
    reference_->ShowEntryFor(word);
}

}  // namespace workbench
