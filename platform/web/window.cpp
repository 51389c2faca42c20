// The turtle window in the browser: a record the page's canvas shows. Repaints only collect the box
// to copy; the page copies it from the surface after each time slice of the engine.
#include "platform/web/window.h"

#include <algorithm>

#include "platform/surface.h"
#include "platform/web/message_target.h"

namespace platform {

struct TurtleWindow {
    WindowMessageTarget target;  // first: messages to the window arrive here
    void* parent = nullptr;      // a WindowMessageTarget of the page's host, or null
    int maxWidth = 0;
    int maxHeight = 0;
    int width = 0;
    int height = 0;
    TurtleWindowCallbacks callbacks;
    const BackingSurface* surface = nullptr;
    Rect dirty;
    bool reading = false;
    bool enabled = true;
    bool focused = false;
    bool shown = true;
    bool caretExists = false;
    bool caretShown = false;
    Rect caret;  // window coordinates

    int SurfaceW() const { return surface != nullptr ? surface->Width() : maxWidth + 1; }
    int SurfaceH() const { return surface != nullptr ? surface->Height() : maxHeight + 1; }
    Point Offset() const { return {(SurfaceW() - width) / 2, (SurfaceH() - height) / 2}; }
    void Dirty(Rect box) { dirty = United(dirty, Intersected(box, {0, 0, SurfaceW(), SurfaceH()})); }
    void DirtyAll() { Dirty({0, 0, SurfaceW(), SurfaceH()}); }
};

namespace {

void ReceiveMessage(WindowMessageTarget* self, const WindowMessage& message) {
    auto* w = reinterpret_cast<TurtleWindow*>(self);
    if (w->callbacks.message != nullptr) w->callbacks.message(w->callbacks.context, message);
}

}  // namespace

TurtleWindow* CreateTurtleWindow(const TurtleWindowParams& params) {
    if (params.width < 1 || params.height < 1) return nullptr;
    auto* w = new TurtleWindow;
    w->target.receive = ReceiveMessage;
    w->parent = params.parent;
    w->maxWidth = w->width = params.width;
    w->maxHeight = w->height = params.height;
    w->callbacks = params.callbacks;
    w->shown = params.visible;
    return w;
}

void DestroyTurtleWindow(TurtleWindow* window) {
    if (window == nullptr) return;
    if (window->callbacks.destroyed != nullptr) window->callbacks.destroyed(window->callbacks.context);
    delete window;
}

void* TurtleWindowWidget(TurtleWindow* window) { return window; }
void SetTurtleWindowCallbacks(TurtleWindow* window, const TurtleWindowCallbacks& callbacks) {
    if (window != nullptr) window->callbacks = callbacks;
}

void SetTurtleWindowSurface(TurtleWindow* window, const BackingSurface* surface) {
    if (window == nullptr) return;
    window->surface = surface;
    window->DirtyAll();
}
const BackingSurface* TurtleWindowSurface(const TurtleWindow* window) { return window ? window->surface : nullptr; }

int MaximumWidth(const TurtleWindow* window) { return window ? window->maxWidth : 0; }
int MaximumHeight(const TurtleWindow* window) { return window ? window->maxHeight : 0; }
int VisibleWidth(const TurtleWindow* window) { return window ? window->width : 0; }
int VisibleHeight(const TurtleWindow* window) { return window ? window->height : 0; }
Point VisibleOffset(const TurtleWindow* window) { return window ? window->Offset() : Point{}; }

void ResizeTurtleWindow(TurtleWindow* window, int width, int height) {
    if (window == nullptr) return;
    window->width = std::clamp(width, 1, window->maxWidth);
    window->height = std::clamp(height, 1, window->maxHeight);
    window->DirtyAll();
    if (window->callbacks.resized != nullptr)
        window->callbacks.resized(window->callbacks.context, window->width, window->height);
}
void MoveTurtleWindow(TurtleWindow*, int, int) {}

void RepaintSurfaceBox(TurtleWindow* window, Rect surfaceBox) {
    if (window != nullptr) window->Dirty(surfaceBox);
}
void RepaintWindow(TurtleWindow* window) {
    if (window != nullptr) window->DirtyAll();
}
void InvalidateWindow(TurtleWindow* window) { RepaintWindow(window); }

Rect TakeRepaintBox(TurtleWindow* window) {
    if (window == nullptr) return {};
    const Rect box = window->dirty;
    window->dirty = {};
    return box;
}

void SetReadingMode(TurtleWindow* window, bool reading) {
    if (window != nullptr) window->reading = reading;
}

void TypeCharacter(TurtleWindow* window, int ch) {
    if (window == nullptr) return;
    if (window->reading && window->callbacks.character != nullptr)
        window->callbacks.character(window->callbacks.context, ch & 0xFF);
}

void EnableTurtleWindow(TurtleWindow* window, bool enabled) {
    if (window != nullptr) window->enabled = enabled;
}
bool TurtleWindowEnabled(const TurtleWindow* window) { return window != nullptr && window->enabled; }
void FocusTurtleWindow(TurtleWindow* window) {
    if (window == nullptr || window->focused) return;
    window->focused = true;
    if (window->callbacks.focusChanged != nullptr) window->callbacks.focusChanged(window->callbacks.context, true);
}
bool TurtleWindowHasFocus(const TurtleWindow* window) { return window != nullptr && window->focused; }
void ShowTurtleWindow(TurtleWindow* window, bool shown) {
    if (window != nullptr) window->shown = shown;
}

void CreateCaret(TurtleWindow* window, int width, int height) {
    if (window == nullptr) return;
    window->caretExists = true;
    window->caretShown = false;
    window->caret = {window->caret.left, window->caret.top, window->caret.left + width, window->caret.top + height};
}
void SetCaretPosition(TurtleWindow* window, Point p) {
    if (window == nullptr) return;
    window->caret = {p.x, p.y, p.x + window->caret.Width(), p.y + window->caret.Height()};
}
void ShowCaret(TurtleWindow* window) {
    if (window != nullptr && window->caretExists) window->caretShown = true;
}
void HideCaret(TurtleWindow* window) {
    if (window != nullptr) window->caretShown = false;
}
void DestroyCaret(TurtleWindow* window) {
    if (window == nullptr) return;
    window->caretExists = false;
    window->caretShown = false;
}
bool CaretVisible(const TurtleWindow* window) { return window != nullptr && window->caretShown; }
Rect CaretBox(const TurtleWindow* window) { return CaretVisible(window) ? window->caret : Rect{}; }

void SendToParent(TurtleWindow* window, const WindowMessage& message) {
    if (window != nullptr) SendWindowMessage(window->parent, message);
}
void PostToParent(TurtleWindow* window, const WindowMessage& message) {
    if (window != nullptr) PostWindowMessage(window->parent, message);
}

}  // namespace platform
