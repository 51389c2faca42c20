#pragma once
// The turtle window: a child widget that shows the visible part of a BackingSurface, centred on it.
// Plain C++ handle; the widget itself is a QWidget inside window.cpp.
//  - Size: limited to its creation size (the maximum); a smaller client area shows the middle of the
//    surface at offset ((surface w - visible w) / 2, (surface h - visible h) / 2).
//  - Painting: one block copy of the visible part; then the caret (if shown) and, when the window is
//    enabled and has the keyboard focus, a 1-pixel black focus frame around the client area.
//  - Input: while not in reading mode, key presses and releases are sent on to the parent; while in
//    reading mode, typed characters go to the callbacks and keys are not passed on. Mouse moves and
//    left, right and middle button presses (and right double clicks) always go to the parent.
//  - Window messages posted or sent to the widget (platform/window_messages.h) go to the callbacks.
#include <cstdint>

#include "platform/geometry.h"
#include "platform/window_messages.h"

namespace platform {

class BackingSurface;
struct TurtleWindow;  // opaque; owned by whoever created it

enum class KeyAction { Press, Release };
enum class MouseAction { Move, LeftPress, RightPress, RightDoubleClick, MiddlePress };

// The engine's side of the window. Every member may be null. context is passed back unchanged.
struct TurtleWindowCallbacks {
    void* context = nullptr;
    void (*character)(void* context, int ch) = nullptr;  // a typed character (0..255), in reading mode only
    void (*key)(void* context, KeyAction action, int qtKey) = nullptr;  // every key the window receives
    void (*mouse)(void* context, MouseAction action, Point windowPoint) = nullptr;
    void (*resized)(void* context, int visibleWidth, int visibleHeight) = nullptr;
    void (*focusChanged)(void* context, bool hasFocus) = nullptr;
    void (*message)(void* context, const WindowMessage& message) = nullptr;  // e.g. kTwmEndInput
    void (*destroyed)(void* context) = nullptr;  // the widget is going (also when its parent deletes it)
};

struct TurtleWindowParams {
    void* parent = nullptr;  // QWidget*; null makes a top-level window
    int width = 0;           // creation size = maximum size (the surface should be one pixel larger)
    int height = 0;
    bool arrowCursor = true;  // false: no cursor over the window
    bool visible = true;      // shown at creation (it appears when its parent does)
    TurtleWindowCallbacks callbacks;
};

// nullptr when the window cannot be made (no QApplication, or a size below 1).
TurtleWindow* CreateTurtleWindow(const TurtleWindowParams& params);
void DestroyTurtleWindow(TurtleWindow* window);
void* TurtleWindowWidget(TurtleWindow* window);  // the QWidget*
void SetTurtleWindowCallbacks(TurtleWindow* window, const TurtleWindowCallbacks& callbacks);

// The surface to show (not owned; it must outlive the window or be replaced first). May be null.
void SetTurtleWindowSurface(TurtleWindow* window, const BackingSurface* surface);

// Sizes: the creation (maximum) size, the visible size (client size limited to the maximum), and the
// surface point shown at the client area's top-left corner.
int MaximumWidth(const TurtleWindow* window);
int MaximumHeight(const TurtleWindow* window);
int VisibleWidth(const TurtleWindow* window);
int VisibleHeight(const TurtleWindow* window);
Point VisibleOffset(const TurtleWindow* window);
void ResizeTurtleWindow(TurtleWindow* window, int width, int height);  // limited to the maximum
void MoveTurtleWindow(TurtleWindow* window, int x, int y);             // in the parent's coordinates

// Repaint at once (before returning) the part of the window that shows surfaceBox (surface
// coordinates); nothing when the window is hidden. RepaintWindow repaints the whole client area;
// InvalidateWindow only schedules that for the next event loop pass.
void RepaintSurfaceBox(TurtleWindow* window, Rect surfaceBox);
void RepaintWindow(TurtleWindow* window);
void InvalidateWindow(TurtleWindow* window);

// Shows every window pixel as a square of scale x scale screen pixels (nearest neighbour), for a
// picture that must be seen from afar. The window's sizes, points and boxes stay in window pixels:
// the widget's client area is scale times the visible size, and mouse points are divided by it.
void SetTurtleWindowScale(TurtleWindow* window, int scale);
int TurtleWindowScale(const TurtleWindow* window);
// The handle of a turtle window's widget (the QWidget* a host was given), or null for another widget.
TurtleWindow* TurtleWindowOfWidget(void* widget);

// Reading mode: characters go to the engine and keys are not passed on to the parent.
void SetReadingMode(TurtleWindow* window, bool reading);

void EnableTurtleWindow(TurtleWindow* window, bool enabled);
bool TurtleWindowEnabled(const TurtleWindow* window);
void FocusTurtleWindow(TurtleWindow* window);
bool TurtleWindowHasFocus(const TurtleWindow* window);
void ShowTurtleWindow(TurtleWindow* window, bool shown);

// The caret: a solid block drawn by the window over the picture (inverting it), in window coordinates.
void CreateCaret(TurtleWindow* window, int width, int height);  // created hidden
void SetCaretPosition(TurtleWindow* window, Point windowPoint);
void ShowCaret(TurtleWindow* window);
void HideCaret(TurtleWindow* window);
void DestroyCaret(TurtleWindow* window);
bool CaretVisible(const TurtleWindow* window);

// Window messages to the parent widget (e.g. kTwmInputState).
void SendToParent(TurtleWindow* window, const WindowMessage& message);
void PostToParent(TurtleWindow* window, const WindowMessage& message);

}  // namespace platform
