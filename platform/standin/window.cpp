// Turtle windows of the stand-ins. On screen each is the window module's, and these forward to it.
// Off screen none is ever shown, so a window is its state alone: its size is its creation size,
// it never has the focus, repaints do nothing, and messages to its parent go to the frame's
// callbacks, as the offscreen platform's hidden widgets behave.
#include "platform/window.h"

#include <algorithm>
#include <vector>

#include "platform/runner_windows.h"
#include "platform/standin/window_module_loader.h"
#include "platform/standin/windows.h"
#include "platform/surface.h"

namespace platform {

struct Frame {
    FrameEvents events;
    void* widget = nullptr;  // the module's, on screen
};

struct TurtleWindow {
    TurtleWindowParams params;
    TurtleWindow* real = nullptr;  // the module's window, on screen
    Frame* parent = nullptr;
    bool reading = false;
};

namespace {

using standin::Module;

// Qt's numbers of the keys the typed characters come as (Qt::Key_Return, Qt::Key_unknown).
constexpr int kQtKeyReturn = 0x01000004;
constexpr int kQtKeyUnknown = 0x01ffffff;

std::vector<TurtleWindow*> gWindows;  // every window that lives

void FrameMessage(void* context, const WindowMessage& message) {
    const Frame& frame = *static_cast<Frame*>(context);
    if (frame.events.message) frame.events.message(frame.events.context, message);
}

void FrameClosed(void* context) {
    const Frame& frame = *static_cast<Frame*>(context);
    if (frame.events.closed) frame.events.closed(frame.events.context);
}

}  // namespace

Frame* CreateFrame(int width, int height, const char* title, const FrameEvents& events) {
    auto* frame = new Frame{events, nullptr};
    if (WindowsOnScreen())
        frame->widget = Module().createFrame(width, height, title, FrameCallbacks{frame, FrameMessage, FrameClosed});
    return frame;
}

void ShowFrame(Frame* frame) {
    if (frame->widget) Module().showFrame(frame->widget);
}

void DestroyFrame(Frame* frame) {
    if (frame->widget) Module().destroyFrame(frame->widget);  // its turtle window goes with it
    for (TurtleWindow* window : gWindows)
        if (window->parent == frame) {
            window->parent = nullptr;
            window->real = nullptr;
        }
    delete frame;
}

TurtleWindow* CreateTurtleWindow(const TurtleWindowParams& params) {
    if (params.width < 1 || params.height < 1) return nullptr;
    auto* window = new TurtleWindow{params, nullptr, static_cast<Frame*>(params.parent), false};
    if (window->parent && window->parent->widget) {
        TurtleWindowParams onScreen = params;
        onScreen.parent = window->parent->widget;
        window->real = Module().createWindow(onScreen);
        if (!window->real) {
            delete window;
            return nullptr;
        }
    }
    gWindows.push_back(window);
    return window;
}

void DestroyTurtleWindow(TurtleWindow* window) {
    if (window == nullptr) return;
    gWindows.erase(std::remove(gWindows.begin(), gWindows.end(), window), gWindows.end());
    if (window->real) Module().destroyWindow(window->real);
    else if (window->params.callbacks.destroyed) window->params.callbacks.destroyed(window->params.callbacks.context);
    delete window;
}

void* TurtleWindowWidget(TurtleWindow* window) { return window; }

void SetTurtleWindowCallbacks(TurtleWindow* window, const TurtleWindowCallbacks& callbacks) {
    window->params.callbacks = callbacks;
    if (window->real) Module().setCallbacks(window->real, callbacks);
}

void SetTurtleWindowSurface(TurtleWindow* window, const BackingSurface* surface) {
    if (!window->real) return;
    if (surface == nullptr) Module().setPixels(window->real, nullptr, 0, 0, 0);
    else
        Module().setPixels(window->real, surface->ScanLine(0), surface->BytesPerLine(), surface->Width(),
                           surface->Height());
}

int VisibleWidth(const TurtleWindow* window) {
    return window->real ? Module().visibleWidth(window->real) : window->params.width;
}
int VisibleHeight(const TurtleWindow* window) {
    return window->real ? Module().visibleHeight(window->real) : window->params.height;
}

void RepaintSurfaceBox(TurtleWindow* window, Rect surfaceBox) {
    if (window->real) Module().repaintBox(window->real, surfaceBox);
}
void RepaintWindow(TurtleWindow* window) {
    if (window->real) Module().repaintWindow(window->real);
}
void InvalidateWindow(TurtleWindow* window) {
    if (window->real) Module().invalidateWindow(window->real);
}

void SetReadingMode(TurtleWindow* window, bool reading) {
    window->reading = reading;
    if (window->real) Module().setReadingMode(window->real, reading);
}
void EnableTurtleWindow(TurtleWindow* window, bool enabled) {
    if (window->real) Module().enableWindow(window->real, enabled);
}
void FocusTurtleWindow(TurtleWindow* window) {
    if (window->real) Module().focusWindow(window->real);
}

void CreateCaret(TurtleWindow* window, int width, int height) {
    if (window->real) Module().createCaret(window->real, width, height);
}
void SetCaretPosition(TurtleWindow* window, Point windowPoint) {
    if (window->real) Module().setCaretPosition(window->real, windowPoint);
}
void ShowCaret(TurtleWindow* window) {
    if (window->real) Module().showCaret(window->real);
}
void HideCaret(TurtleWindow* window) {
    if (window->real) Module().hideCaret(window->real);
}
void DestroyCaret(TurtleWindow* window) {
    if (window->real) Module().destroyCaret(window->real);
}

void SendToParent(TurtleWindow* window, const WindowMessage& message) {
    if (window->real) Module().sendToParent(window->real, message);
    else if (window->parent) FrameMessage(window->parent, message);
}

void TypeCharacter(void* turtleWindow, int ch) {
    auto* window = static_cast<TurtleWindow*>(turtleWindow);
    if (!standin::WindowLives(window)) return;
    if (window->real) {
        Module().typeCharacter(Module().windowWidget(window->real), ch);
        return;
    }
    // As the window takes a key: every key goes to the key callback; while reading, the character
    // it types goes to the console.
    const bool lineEnd = ch == '\n' || ch == '\r';
    const TurtleWindowCallbacks& c = window->params.callbacks;
    if (c.key) c.key(c.context, KeyAction::Press, lineEnd ? kQtKeyReturn : kQtKeyUnknown);
    if (window->reading && c.character) c.character(c.context, lineEnd ? 13 : (ch & 0xFF));
}

void WatchTypedKeys(void* turtleWindow, bool (*pressed)(void*), void* context) {
    auto* window = static_cast<TurtleWindow*>(turtleWindow);
    if (window->real) Module().watchKeys(Module().windowWidget(window->real), pressed, context);
}

namespace standin {

bool WindowLives(const void* turtleWindow) {
    return std::find(gWindows.begin(), gWindows.end(), turtleWindow) != gWindows.end();
}

void* ModuleWidgetOf(void* turtleWindow) {
    auto* window = static_cast<TurtleWindow*>(turtleWindow);
    return window && WindowLives(window) && window->real ? Module().windowWidget(window->real) : nullptr;
}

void DeliverToWindow(void* turtleWindow, const WindowMessage& message) {
    auto* window = static_cast<TurtleWindow*>(turtleWindow);
    if (!WindowLives(window)) return;
    const TurtleWindowCallbacks& c = window->params.callbacks;
    if (c.message) c.message(c.context, message);
}

}  // namespace standin
}  // namespace platform
