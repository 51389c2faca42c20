#include "shell/demo_dialog.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <utility>

#include "shell/about_box.h"
#include "shell/dialog_layout.h"
#include "shell/gdi_paint.h"
#include "shell/shell_fonts.h"
#include "shell/shell_resources.h"
#include "shell/wrapped_text.h"

namespace shell {

namespace {

const QColor kButtonFace(0xC0, 0xC0, 0xC0);

// The script that makes the engine ready for a slide: collect garbage, hide the turtle, white
// background, clear the screen.
constexpr const char* kResetScript = "recycle ht setbg :white cs";

// A command posted to the dialog, as the original posted WM_COMMAND and WM_CLOSE to itself.
class CommandEvent : public QEvent {
public:
    static QEvent::Type EventType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    explicit CommandEvent(int command) : QEvent(EventType()), command_(command) {}
    int Command() const { return command_; }

private:
    int command_;
};

// The engine hands the text of each run's value to this; the demo has no use for it.
int16_t IgnoreRunValue(const char*) { return 1; }

QString SlideString(const char* text) {
    // Slide texts keep CR LF line ends; a line break is one line feed for the painter.
    return QString::fromUtf8(text != nullptr ? text : "").replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

}  // namespace

DemoDialog::DemoDialog(DemoDialogOptions options) : QWidget(nullptr), options_(std::move(options)) {
    count_ = options_.slideCount;
    if (!options_.loadResource) options_.loadResource = [](const std::string& name) { return LoadResourceBytes(name); };
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromLatin1(kDialogCaption));
    setWindowIcon(QIcon(QPixmap::fromImage(LoadLogoIcon())));
    setAttribute(Qt::WA_OpaquePaintEvent);
    const int dpi = LogicalDpiY();
    titleFont_ = MakeShellFont("Arial", 14, 700, dpi);
    bodyFont_ = MakeShellFont("Arial", 12, 400, dpi);

    BuildControls();
    if (QScreen* s = screen()) move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    LoadSlide(0);
    EnableButton(kPrevId, false);
    StartEngine();
    RunResetScript();
}

DemoDialog::~DemoDialog() {
    // The turtle window is one of our children and goes with us, after the engine.
    if (!destroyed_ && engine_ != nullptr) EngineExecute(engine_, QUORVAN_CMD_DESTROY, 0);
    engine_ = nullptr;
}

void DemoDialog::BuildControls() {
    const ShellFont dialogFont = MakeShellFont(kDialogFontFace, kDialogFontPoints, 400, LogicalDpiY());
    const DialogBaseUnits base = MeasureDialogBaseUnits(dialogFont);
    setFixedSize(DialogUnitsToPixelsX(kTemplateWidth, base), DialogUnitsToPixelsY(kTemplateHeight, base));
    int button = 0;
    for (const ControlTemplate& control : kControls) {
        const QRect box = ToQRect(ControlRectPixels(control, base));
        if (control.caption == nullptr) {
            // The panes are hidden frames: only their rectangles are used.
            auto* frame = new QFrame(this);
            frame->setObjectName(QStringLiteral("pane%1").arg(control.id));
            frame->setGeometry(box);
            frame->hide();
            (control.id == kTextPaneId ? textPaneFrame_ : graphicsPaneFrame_) = frame;
            continue;
        }
        auto* b = new BitmapButton(this);
        b->setObjectName(QString::fromLatin1(control.caption));
        b->move(box.topLeft());
        b->LoadFaces(QString::fromLatin1(control.caption));  // resizes the button to its faces
        const int id = control.id;
        connect(b, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        buttons_[button++] = b;
    }
    const QRect text = textPaneFrame_->geometry();
    const QRect graphics = graphicsPaneFrame_->geometry();
    textPane_ = {text.left(), text.top(), text.left() + text.width(), text.top() + text.height()};
    graphicsPane_ = {graphics.left(), graphics.top(), graphics.left() + graphics.width(),
                     graphics.top() + graphics.height()};
}

void DemoDialog::StartEngine() {
    engine_ = reinterpret_cast<EngineHandle>(EngineExecute(nullptr, QUORVAN_CMD_CREATE, 1));
    if (engine_ == nullptr) return;
    EngineExecute(engine_, QUORVAN_CMD_SET_HOST_CALLBACK, reinterpret_cast<intptr_t>(&IgnoreRunValue));
    EngineWindowParams params{};
    params.parent = this;
    params.childId = kTurtleWindowId;
    params.width = uint32_t(graphicsPane_.Width());
    params.height = uint32_t(graphicsPane_.Height());
    params.unattended = 0;
    turtleWindow_ = reinterpret_cast<QWidget*>(
        EngineExecute(engine_, QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(&params)));
    if (turtleWindow_ != nullptr) {
        turtleWindow_->setGeometry(ToQRect(graphicsPane_));
        turtleWindow_->show();
    }
    EngineExecute(engine_, QUORVAN_CMD_SET_GRAPHICS_HOOK, 0);
    EngineExecute(engine_, QUORVAN_CMD_SET_HOOK_FIRED, 1);
    EngineSeedRandom(uint32_t(std::time(nullptr)) & 0xFFFFu);
}

BitmapButton* DemoDialog::Button(int id) const {
    const int index = id - kRunId;
    return index >= 0 && index < int(buttons_.size()) ? buttons_[size_t(index)] : nullptr;
}

// Qt hands the focus of a widget being disabled to its neighbour, so a Space that reached the
// last slide through NEXT would press EXIT next. Here the focus stays where it was, as a
// disabled button keeps it on the desktop the demo was made for: the dialog takes it, ignores
// keys, and gives it back when that button is enabled again.
void DemoDialog::EnableButton(int id, bool enabled) {
    BitmapButton* button = Button(id);
    if (!enabled && button->hasFocus()) {
        heldFocus_ = button;
        setFocus(Qt::OtherFocusReason);
    }
    button->setEnabled(enabled);
    if (enabled && heldFocus_ == button && focusWidget() == this) {
        heldFocus_ = nullptr;
        button->setFocus(Qt::OtherFocusReason);
    }
}

// Tab and Shift+Tab while the dialog holds the focus of a disabled button move on from that
// button, to its next or previous enabled neighbour.
bool DemoDialog::focusNextPrevChild(bool next) {
    QWidget* from = heldFocus_;
    heldFocus_ = nullptr;
    if (from == nullptr || focusWidget() != this) return QWidget::focusNextPrevChild(next);
    for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w->window() == this && w != this && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void DemoDialog::PostCommand(int command) { QCoreApplication::postEvent(this, new CommandEvent(command)); }

void DemoDialog::customEvent(QEvent* event) {
    if (event->type() == CommandEvent::EventType()) OnCommand(static_cast<CommandEvent*>(event)->Command());
}

void DemoDialog::OnCommand(int command) {
    if (destroyed_) return;
    if (running_) {
        StopFirst(command);
        return;
    }
    switch (command) {
        case kRunId: RunProgram(); break;
        case kPrevId:
            if (current_ > 0) GoToSlide(current_ - 1);
            break;
        case kNextId:
            if (current_ < count_ - 1) GoToSlide(current_ + 1);
            break;
        case kExitId:
        case kCloseCommand: Destroy(); break;
        default: break;
    }
}

// A command that arrives while a program runs stops the program and is carried out afresh once
// the run command has returned. It is queued again only then, once per stop: the engine can keep
// dispatching events after the stop (an error box runs its own loop), and re-posting at once
// would hand the same command straight back to this handler, round and round, until the box
// closed.
void DemoDialog::StopFirst(int command) {
    if (!stopRequested_) {
        EngineExecute(engine_, QUORVAN_CMD_STOP, 0);
        stopRequested_ = true;
    }
    if (!afterStop_.contains(command)) afterStop_.append(command);
}

void DemoDialog::LoadSlide(int i) {
    const std::string text = options_.loadResource(SlideTextResourceName(i + 1));
    CopySlideResource(text.data(), text.size(), textBuffer_.data(), textBuffer_.size());
    slideText_ = SplitSlideText(textBuffer_.data());
    const std::string demo = options_.loadResource(SlideDemoResourceName(i + 1));
    CopySlideResource(demo.data(), demo.size(), demoBuffer_.data(), demoBuffer_.size());
}

void DemoDialog::GoToSlide(int i) {
    if (i == current_) return;
    EnableButton(kPrevId, i > 0);
    EnableButton(kNextId, i < count_ - 1);
    current_ = i;
    LoadSlide(i);
    repaint();  // the new text is on the screen before anything runs
    RunResetScript();
    RunProgram();
}

void DemoDialog::PresentSlide(int i) {
    if (i != current_) {
        GoToSlide(i);
        return;
    }
    repaint();
    RunResetScript();
    RunProgram();
}

void DemoDialog::RunText(const char* text) {
    if (engine_ == nullptr) return;
    char* buffer = reinterpret_cast<char*>(EngineExecute(engine_, QUORVAN_CMD_INPUT_BUFFER, 0));
    const auto capacity = size_t(EngineExecute(engine_, QUORVAN_CMD_INPUT_CAPACITY, 0));
    if (buffer == nullptr) return;
    const size_t length = std::min(std::strlen(text), capacity);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    EngineExecute(engine_, QUORVAN_CMD_RUN, 0);
}

void DemoDialog::RunResetScript() { RunText(kResetScript); }

void DemoDialog::RunProgram() {
    running_ = true;
    stopRequested_ = false;
    EnableButton(kRunId, false);
    if (beforeProgramRun) beforeProgramRun();
    RunText(demoBuffer_.data());
    running_ = false;
    stopRequested_ = false;
    if (destroyed_) return;
    EnableButton(kRunId, true);
    const QList<int> commands = std::exchange(afterStop_, {});
    for (int command : commands) PostCommand(command);
}

void DemoDialog::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    hide();
    if (engine_ != nullptr) EngineExecute(engine_, QUORVAN_CMD_DESTROY, 0);
    engine_ = nullptr;
    emit finished();
}

void DemoDialog::closeEvent(QCloseEvent* event) {
    if (destroyed_) {
        event->accept();
        return;
    }
    // Closing is a command like the others: a running program is stopped first.
    event->ignore();
    OnCommand(kCloseCommand);
}

void DemoDialog::keyPressEvent(QKeyEvent* event) {
    // F1 stands in for the window menu's "About Logo Demo..." item, which a Linux window manager's
    // menu cannot carry. Keys the turtle window does not use reach us here as well.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        OpenAboutBox();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DemoDialog::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* about = menu.addAction(tr("About Logo Demo..."));
    about->setShortcut(QKeySequence(Qt::Key_F1));
    about->setShortcutVisibleInContextMenu(true);
    if (menu.exec(event->globalPos()) == about) OpenAboutBox();
}

// While the box is up its own loop dispatches events; a program that was running stays
// suspended in the engine's pump until the box closes.
void DemoDialog::OpenAboutBox() { ShowAboutBox(this); }

void DemoDialog::AfterFirstPaint() {
    if (destroyed_) return;
    if (options_.splashOnFirstPaint) ShowSplash(this);
    if (options_.runOnFirstPaint) PostCommand(kRunId);
}

void DemoDialog::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), kButtonFace);
    if (firstPaint_) {
        // The splash waits in a loop of its own, which must not run inside a paint: it follows
        // as soon as this paint is done.
        firstPaint_ = false;
        QMetaObject::invokeMethod(
            this, [this] { AfterFirstPaint(); }, Qt::QueuedConnection);
    }

    QRect pane = ToQRect(textPane_);
    p.setPen(Qt::black);
    const int titleHeight = DrawWrappedText(p, titleFont_, pane, SlideString(slideText_.title));
    paintedTitle_ = slideText_.title != nullptr ? slideText_.title : "";
    pane.setTop(pane.top() + titleHeight + bodyFont_.metrics.height / 2);
    DrawWrappedText(p, bodyFont_, pane, SlideString(slideText_.body));
}

}  // namespace shell
