// The runner's window module: the Qt side of platform/ and the runner's own Qt pieces (its frame,
// typing into a window, waiting on descriptors while Qt's events are dispatched), given to the
// runner as one table (platform/window_module.h) when it first needs Qt.
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

#include "cli/window_module/quiet_qt.h"
#include "platform/beep.h"
#include "platform/notice.h"
#include "platform/pump.h"
#include "platform/surface_painter.h"
#include "platform/window_module.h"
#include "platform/window_pixels.h"

namespace {

// Destroyed by EndApplication only: a process that ends inside Qt (the display lost) must not
// destroy it on its way out.
QApplication* gApplication = nullptr;

void StartApplication() {
    KeepQtQuiet();
    // Qt sees no argument of the runner's: a FILE named like a Qt option stays a FILE.
    static int argc = 1;
    static char programName[] = "quorvan-logo";
    static char* argv[] = {programName, nullptr};
    gApplication = new QApplication(argc, argv);
    // Closing the turtle window stops a run; what follows is the runner's to decide.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    WatchForALostDisplay();
}

void EndApplication() {
    delete gApplication;
    gApplication = nullptr;
}

// The runner's top-level window: the turtle window's parent, which hands the window messages it
// receives and its closing to the runner.
class Frame : public QWidget {
public:
    Frame(int width, int height, const char* title, const platform::FrameCallbacks& callbacks) : callbacks_(callbacks) {
        setWindowTitle(QString::fromUtf8(title));
        setFixedSize(width, height);
    }

protected:
    bool event(QEvent* event) override {
        platform::WindowMessage message;
        if (platform::DecodeWindowMessage(event, message)) {
            if (callbacks_.message) callbacks_.message(callbacks_.context, message);
            return true;
        }
        return QWidget::event(event);
    }
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        if (callbacks_.closed) callbacks_.closed(callbacks_.context);
        EndWait();
    }

private:
    platform::FrameCallbacks callbacks_;

public:
    static void EndWait();
};

// The loop of the wait in progress, if any.
QEventLoop* gWaiting = nullptr;

void Frame::EndWait() {
    if (gWaiting) gWaiting->quit();
}

void WaitReadable(const int* descriptors, int count, int timeoutMs) {
    QEventLoop loop;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers;
    for (int i = 0; i < count; ++i) {
        notifiers.push_back(std::make_unique<QSocketNotifier>(descriptors[i], QSocketNotifier::Read));
        QObject::connect(notifiers.back().get(), &QSocketNotifier::activated, &loop, [&loop, &notifiers] {
            for (auto& n : notifiers) n->setEnabled(false);  // level-triggered: once is enough
            loop.quit();
        });
    }
    QTimer timer;
    if (timeoutMs >= 0) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(timeoutMs);
    }
    QEventLoop* outer = gWaiting;
    gWaiting = &loop;
    loop.exec();
    gWaiting = outer;
}

// Typed characters: a key press sent to the window, marked as ours so that the key watch lets it by.
bool gTyping = false;

void TypeCharacter(void* widget, int ch) {
    const bool lineEnd = ch == '\n' || ch == '\r';
    const int key = lineEnd ? Qt::Key_Return : Qt::Key_unknown;
    const QString text = lineEnd ? QStringLiteral("\r") : QString(QChar(char16_t(ch)));
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    gTyping = true;
    QCoreApplication::sendEvent(static_cast<QObject*>(widget), &press);
    gTyping = false;
}

class KeyWatch : public QObject {
public:
    KeyWatch(QObject* watched, bool (*pressed)(void*), void* context)
        : QObject(watched), pressed_(pressed), context_(context) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress && !gTyping && pressed_(context_);
    }

private:
    bool (*pressed_)(void*);
    void* context_;
};

void WatchKeys(void* widget, bool (*pressed)(void*), void* context) {
    new KeyWatch(static_cast<QObject*>(widget), pressed, context);  // goes with the widget
}

// The delivery hook the runner set, held by a BeforeFirstDelivery of the Qt side.
std::unique_ptr<platform::BeforeFirstDelivery> gDeliveryHook;

void SetDeliveryHook(void (*hook)(void*), void* context) {
    gDeliveryHook.reset();
    if (hook) gDeliveryHook = std::make_unique<platform::BeforeFirstDelivery>(hook, context);
}

std::string ReferenceText() {
    QFile file(QStringLiteral(":/reference/language.md"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

const platform::WindowModule kModule = {
    platform::kWindowModuleVersion,
    StartApplication,
    EndApplication,
    platform::painter::WideLine,
    platform::painter::FillWinding,
    platform::painter::WideOutline,
    platform::painter::TextOut,
    platform::painter::EncodePng,
    platform::MeasureFont,
    platform::MeasureText,
    platform::QueryScreen,
    platform::DesktopBeep,
    platform::ShowNotice,
    platform::CreateTurtleWindow,
    platform::DestroyTurtleWindow,
    platform::TurtleWindowWidget,
    platform::SetTurtleWindowCallbacks,
    platform::SetTurtleWindowPixels,
    platform::VisibleWidth,
    platform::VisibleHeight,
    platform::RepaintSurfaceBox,
    platform::RepaintWindow,
    platform::InvalidateWindow,
    platform::SetReadingMode,
    platform::EnableTurtleWindow,
    platform::FocusTurtleWindow,
    platform::CreateCaret,
    platform::SetCaretPosition,
    platform::ShowCaret,
    platform::HideCaret,
    platform::DestroyCaret,
    platform::SendToParent,
    platform::SendWindowMessage,
    platform::PostWindowMessage,
    TypeCharacter,
    WatchKeys,
    platform::DispatchOneEvent,
    platform::DeliverPostedEvents,
    platform::PostedEventsMayWait,
    platform::WatchDeliveries,
    SetDeliveryHook,
    WaitReadable,
    Frame::EndWait,
    [](int width, int height, const char* title, const platform::FrameCallbacks& callbacks) -> void* {
        return static_cast<QWidget*>(new Frame(width, height, title, callbacks));
    },
    [](void* frame) { static_cast<QWidget*>(frame)->show(); },
    [](void* frame) { delete static_cast<QWidget*>(frame); },
    ReferenceText,
};

}  // namespace

extern "C" [[gnu::visibility("default")]] const platform::WindowModule* QuorvanWindowModule() { return &kModule; }
