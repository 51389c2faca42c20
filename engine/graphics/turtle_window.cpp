#include "engine/graphics/turtle_window.h"

#include <algorithm>
#include <new>

#include "engine/core/errors.h"
#include "engine/graphics/graphics_handlers.h"
#include "engine/graphics/sprite.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace {

TurtleWindowRecord& RecordOf(void* context) { return *static_cast<TurtleWindowRecord*>(context); }

// ---- what the window passes on to the engine ----
// Keys and mouse clicks go to the parent inside the platform window itself; characters reach the
// callbacks only in reading mode, and are taken only while a console read is in progress.
void OnCharacter(void* context, int ch) {
    TurtleWindowRecord& w = RecordOf(context);
    if (w.reading) ConsoleCharacterArrived(w, ch);
}
void OnResized(void* context, int width, int height) { TurtleWindowResized(RecordOf(context), width, height); }
void OnFocusChanged(void* context, bool hasFocus) {
    TurtleWindowRecord& w = RecordOf(context);
    if (hasFocus && w.reading) ConsoleFocusGained(w);
    if (!hasFocus && w.caretShown) ConsoleFocusLost(w);
}
void OnMessage(void* context, const platform::WindowMessage& message) {
    TurtleWindowRecord& w = RecordOf(context);
    if (message.id == platform::kTwmEndInput && w.reading) ConsoleEndInput(w);
}

// The widget is going with its parent: the record and everything it holds go with it, and the
// engine draws nothing from then on.
void OnDestroyed(void* context) {
    TurtleWindowRecord* w = static_cast<TurtleWindowRecord*>(context);
    Interp& I = *w->owner;
    if (I.graphics.window == w) {
        I.graphics.window = nullptr;
        I.host.turtleWindow = nullptr;
    }
    delete w;
}

platform::TurtleWindowCallbacks CallbacksFor(TurtleWindowRecord& w) {
    platform::TurtleWindowCallbacks c;
    c.context = &w;
    c.character = OnCharacter;
    c.resized = OnResized;
    c.focusChanged = OnFocusChanged;
    c.message = OnMessage;
    c.destroyed = OnDestroyed;
    return c;
}

// Sets the record up in the order the window is built: surface, console font, units, sprites and
// pen, then the first clear in firstClearColor. False (after reporting) when the surface cannot be had.
bool SetUpRecord(TurtleWindowRecord& w, int width, int height, uint32_t firstClearColor) {
    // No palette: every display is true colour.
    w.maximumWidth = int16_t(width);
    w.maximumHeight = int16_t(height);
    w.surfaceWidth = int16_t(width + 1);
    w.surfaceHeight = int16_t(height + 1);
    try {
        w.surface = std::make_unique<platform::BackingSurface>(w.surfaceWidth, w.surfaceHeight);
    } catch (const std::bad_alloc&) {
        ShowMessage(*w.owner, "Not enough memory for turtle graphics");
        return false;
    }
    w.reading = w.waiting = w.caretShown = false;

    const platform::ScreenInfo screen = platform::QueryScreen();
    w.consoleFont = platform::MakeFontSpec("Courier", 10, 0, screen.logicalDpiY);  // measured when first needed
    w.consoleMeasured = false;
    w.verticalUnit = int16_t(screen.logicalDpiY / 24);
    w.horizontalUnit = int16_t(screen.logicalDpiX / 24);
    w.consoleX = w.consoleY = 0;  // the first layout places the console
    w.bandLeft = w.bandRight = w.textLeft = w.textTop = w.textBottom = w.consoleRows = 0;

    w.spriteSheet = MakeSpriteSheet();
    w.spriteScratch = std::make_unique<platform::BackingSurface>(kSpriteSize, kSpriteSize);
    w.defaultPen = platform::Pen::Solid(1, platform::RgbFromColorRef(kPaletteBlack));
    w.surface->SelectPen(w.defaultPen);
    w.consoleTextColor = kPaletteBlack;

    platform::SetTurtleWindowSurface(w.window, w.surface.get());
    ClearSurface(w, firstClearColor);
    return true;
}

void ReleaseRecord(TurtleWindowRecord* w) {
    if (w->window) {
        platform::SetTurtleWindowCallbacks(w->window, platform::TurtleWindowCallbacks{});
        platform::SetTurtleWindowSurface(w->window, nullptr);
        platform::DestroyTurtleWindow(w->window);
    }
    delete w;  // the sprite sheet, the scratch image and the surface go with it
}

}  // namespace

TurtleWindowRecord* CreateTurtleWindowFor(Interp& I, const TurtleWindowCreation& creation) {
    if (creation.width < 1 || creation.height < 1 || creation.width > 32766 || creation.height > 32766) return nullptr;
    TurtleWindowRecord* w = new (std::nothrow) TurtleWindowRecord;
    if (!w) return nullptr;
    w->owner = &I;
    w->childId = creation.childId;
    // Any nonzero unattended field, not only the low 16 bits that set the mode, takes the cursor
    // away and makes the first clear black.
    const bool attended = creation.unattended == 0;
    w->arrowCursor = attended;

    platform::TurtleWindowParams params;
    params.parent = creation.parent;
    params.width = creation.width;
    params.height = creation.height;
    params.arrowCursor = w->arrowCursor;
    w->window = platform::CreateTurtleWindow(params);
    if (!w->window || !SetUpRecord(*w, creation.width, creation.height, attended ? kPlainWhite : 0)) {
        ReleaseRecord(w);
        return nullptr;
    }
    // The window talks to the record only once the record is complete; then the first size is laid out.
    platform::SetTurtleWindowCallbacks(w->window, CallbacksFor(*w));
    TurtleWindowResized(*w, platform::VisibleWidth(w->window), platform::VisibleHeight(w->window));

    I.graphics.window = w;
    I.host.turtleWindow = platform::TurtleWindowWidget(w->window);
    I.host.unattended = (creation.unattended & 0xFFFF) != 0;
    return w;
}

void DestroyTurtleWindowOf(Interp& I) {
    TurtleWindowRecord* w = I.graphics.window;
    if (!w) return;
    I.graphics.window = nullptr;
    I.host.turtleWindow = nullptr;
    ReleaseRecord(w);
}

void ClearSurface(TurtleWindowRecord& w, uint32_t color) {
    w.backgroundColor = color;
    w.consoleX = w.textLeft;
    w.consoleY = w.textTop;
    // Every pixel, the last row and column included: a pen-less GDI rectangle over the surface's
    // size would leave those two edges in the old colour, which a saved picture would show.
    w.surface->FillRect(w.surface->Bounds(), platform::RgbFromColorRef(color));
    RepaintWholeWindow(w);
}

void SetConsoleTextColor(TurtleWindowRecord& w, uint32_t color) { w.consoleTextColor = color; }

void TurtleWindowResized(TurtleWindowRecord& w, int clientWidth, int clientHeight) {
    w.visibleWidth = int16_t(std::min(clientWidth, int(w.maximumWidth)));
    w.visibleHeight = int16_t(std::min(clientHeight, int(w.maximumHeight)));
    w.visibleOffsetX = int16_t((w.surfaceWidth - w.visibleWidth) / 2);
    w.visibleOffsetY = int16_t((w.surfaceHeight - w.visibleHeight) / 2);
    ConsoleLayOut(w);
}

void* TurtleWindowWidgetOf(const TurtleWindowRecord& w) { return platform::TurtleWindowWidget(w.window); }
