#pragma once
// The window module: the Qt side of platform/ as a shared library of its own, which a program built
// on the Qt-free stand-ins of the platform (the runner) loads the first time it needs Qt: to put a
// window on screen, to draw what only Qt's painter draws (wide lines, polygon fills, text), to
// measure a font or to write a PNG. The module gives one table of plain functions; everything in it
// works on the stand-ins' own values (rows of pixels, the module's window handles, frames).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/pixel_rows.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "platform/window_messages.h"

namespace platform {

// Raised whenever the table changes, so that a module left from another build is refused.
constexpr int kWindowModuleVersion = 1;
// The one symbol the module exports: `const WindowModule* QuorvanWindowModule()`.
constexpr const char* kWindowModuleEntry = "QuorvanWindowModule";

// What a frame (the runner's top-level window, the turtle window's parent) tells its owner: a window
// message the turtle window sent or posted to it, and that it was closed on screen.
struct FrameCallbacks {
    void* context = nullptr;
    void (*message)(void* context, const WindowMessage& message) = nullptr;
    void (*closed)(void* context) = nullptr;
};

struct WindowModule {
    int version;
    // Makes the application on the platform QT_QPA_PLATFORM names; once, before anything else here.
    void (*startApplication)();
    // Destroys it, at the end, after everything made here is gone.
    void (*endApplication)();

    // Drawing on rows of pixels (surface_painter.h).
    void (*wideLine)(PixelRows& rows, Point start, Point end);
    void (*fillWinding)(PixelRows& rows, const Point* vertices, int count);
    void (*wideOutline)(PixelRows& rows, const Point* vertices, int count);
    Rect (*textOut)(PixelRows& rows, Point topLeft, std::string_view text, const FontSpec& font, Rgb textColor,
                    bool opaque, Rgb background);
    bool (*encodePng)(const PixelRows& rows, Rect box, std::string& png);

    // Fonts, the screen, the desktop's beep, a notice box (fonts.h, screen.h, beep.h, notice.h).
    FontMetrics (*measureFont)(const FontSpec& font);
    TextExtent (*measureText)(const FontSpec& font, std::string_view text);
    ScreenInfo (*queryScreen)();
    void (*beep)();
    void (*showNotice)(const char* text, void* owner);

    // Turtle windows on screen (window.h; the parent is a frame's widget, the pixels a surface's rows).
    TurtleWindow* (*createWindow)(const TurtleWindowParams& params);
    void (*destroyWindow)(TurtleWindow* window);
    void* (*windowWidget)(TurtleWindow* window);
    void (*setCallbacks)(TurtleWindow* window, const TurtleWindowCallbacks& callbacks);
    void (*setPixels)(TurtleWindow* window, const uint32_t* firstRow, int bytesPerLine, int width, int height);
    int (*visibleWidth)(const TurtleWindow* window);
    int (*visibleHeight)(const TurtleWindow* window);
    void (*repaintBox)(TurtleWindow* window, Rect surfaceBox);
    void (*repaintWindow)(TurtleWindow* window);
    void (*invalidateWindow)(TurtleWindow* window);
    void (*setReadingMode)(TurtleWindow* window, bool reading);
    void (*enableWindow)(TurtleWindow* window, bool enabled);
    void (*focusWindow)(TurtleWindow* window);
    void (*createCaret)(TurtleWindow* window, int width, int height);
    void (*setCaretPosition)(TurtleWindow* window, Point windowPoint);
    void (*showCaret)(TurtleWindow* window);
    void (*hideCaret)(TurtleWindow* window);
    void (*destroyCaret)(TurtleWindow* window);
    void (*sendToParent)(TurtleWindow* window, const WindowMessage& message);
    void (*sendMessage)(void* target, const WindowMessage& message);
    void (*postMessage)(void* target, const WindowMessage& message);
    // A character typed into a window's widget as its key would type it, and a watch that calls
    // pressed(context) for every other key pressed there (true: the key is kept from the window).
    void (*typeCharacter)(void* widget, int ch);
    void (*watchKeys)(void* widget, bool (*pressed)(void* context), void* context);

    // The pump (pump.h). The delivery hook is called once before the first event delivered after it
    // is set; a null hook takes it back.
    bool (*dispatchOneEvent)();
    void (*deliverPostedEvents)();
    bool (*postedEventsMayWait)();
    bool (*watchDeliveries)();
    void (*setDeliveryHook)(void (*hook)(void* context), void* context);
    // Dispatches events until one of the descriptors can be read, timeoutMs have passed (negative:
    // no limit) or something asked the waiting to end (endWait, a frame closed).
    void (*waitReadable)(const int* descriptors, int count, int timeoutMs);
    void (*endWait)();

    // Frames: top-level windows of the given size and title, the parents of turtle windows.
    void* (*createFrame)(int width, int height, const char* title, const FrameCallbacks& callbacks);
    void (*showFrame)(void* frame);
    void (*destroyFrame)(void* frame);

    // The language reference built into the module (empty when the build had none).
    std::string (*referenceText)();
};

}  // namespace platform
