// The text console on the turtle window's surface: output (a fast path for text that fits on the
// current line, byte by byte otherwise), scrolling, the layout of the text area, and line and
// character input with echo, backspace, the caret and the parent's notifications.
#include "engine/graphics/console.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>

#include "engine/graphics/graphics_handlers.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/turtle_window.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace {

constexpr int kBandColumns = 80;
constexpr int kMinimumRows = 2;
constexpr int kCaretWidth = 2;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kTab = 9;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kEscape = 27;
constexpr int kInputStarts = 2;
constexpr int kInputEnds = 3;
// An empty pass of the pump is followed by this short nap, so a read that waits for the user
// does not keep a processor busy; a key is still taken within a millisecond or so.
constexpr auto kIdleNap = std::chrono::milliseconds(1);

bool RequestPending(const Interp& I) { return I.host.stopRequest || I.host.pauseRequest; }

void LayOut(TurtleWindowRecord& w);

int CharWidth(TurtleWindowRecord& w) {
    ConsoleCell(w);
    return std::max<int>(w.charWidth, 1);
}
int LineHeight(TurtleWindowRecord& w) {
    ConsoleCell(w);
    return std::max<int>(w.lineHeight, 1);
}

platform::Point CursorInWindow(const TurtleWindowRecord& w) {
    return {w.consoleX - w.visibleOffsetX, w.consoleY - w.visibleOffsetY};
}

void MoveCaretToCursor(TurtleWindowRecord& w) {
    if (w.caretShown) platform::SetCaretPosition(w.window, CursorInWindow(w));
}

// Fills box (surface coordinates) with the background colour as a pen-less rectangle does: the box
// less its right column and bottom row.
void FillWithBackground(TurtleWindowRecord& w, platform::Rect box) {
    platform::BackingSurface& s = *w.surface;
    const platform::Brush previousBrush = s.SelectedBrush();
    s.SelectPen(platform::Pen::None());
    s.SelectBrush(platform::Brush::Solid(platform::RgbFromColorRef(w.backgroundColor)));
    s.Rectangle(box);
    s.SelectBrush(previousBrush);
    s.SelectPen(w.defaultPen);
}

// Draws count characters with the top-left of their cells at the surface point (x, y), in the
// console colour over whatever is there, and repaints them. Advancing moves the cursor past them,
// never beyond the band's right edge.
void DrawRun(TurtleWindowRecord& w, int x, int y, const char* text, int count, bool advance) {
    if (advance) platform::HideCaret(w.window);
    Interp& I = *w.owner;
    HideSprites(I, nullptr);
    w.surface->TextOut({x, y}, std::string_view(text, size_t(count)), w.consoleFont,
                       platform::RgbFromColorRef(w.consoleTextColor));
    RepaintBox(w, {x, y, x + count * CharWidth(w), y + LineHeight(w)});
    RestoreSprites(I);
    if (advance) {
        platform::ShowCaret(w.window);
        w.consoleX = int16_t(std::min<int>(w.bandRight, x + count * CharWidth(w)));
    }
}

// Moves the whole picture up by whole lines until the cursor's line is the last row of the text
// area; everything from the cursor's line down is cleared to the background colour.
void ScrollToCursor(TurtleWindowRecord& w) {
    const int ch = LineHeight(w);
    const int lines = (w.consoleY - w.textTop) / ch - w.consoleRows + 1;
    w.consoleY = int16_t(w.consoleY - lines * ch);
    Interp& I = *w.owner;
    HideSprites(I, nullptr);
    platform::BackingSurface& s = *w.surface;
    const int top = lines * ch;
    s.Blit({0, 0}, s, {0, top, w.surfaceWidth, top + w.consoleY});
    FillWithBackground(w, {0, w.consoleY, w.surfaceWidth, w.surfaceHeight});
    RepaintWholeWindow(w);
    RestoreSprites(I);
    w.consoleX = w.textLeft;
}

// Brings the cursor into the text area: onto the next line past the band's edge, and scrolling
// when it is below the last row.
void NormaliseCursor(TurtleWindowRecord& w) {
    if (w.consoleX < w.textLeft) w.consoleX = w.textLeft;
    if (w.consoleX >= w.bandRight) {
        w.consoleX = w.textLeft;
        w.consoleY = int16_t(w.consoleY + LineHeight(w));
    }
    if (w.consoleY < w.textTop) w.consoleY = w.textTop;
    if (w.consoleY >= w.textBottom) ScrollToCursor(w);
}

// ---- input ----

// A read dispatches the host's events (the pump, the parent's notifications), and a host may delete
// the turtle window's parent there: the record then goes with the window (I.graphics.window is
// cleared first), and the read must not touch it again. The record's address, kept by the caller,
// is only compared, never followed.
bool WindowGone(const Interp& I, const TurtleWindowRecord* w) { return I.graphics.window != w; }

// Enables the window, gives it the focus (which brings the caret) and tells the parent a read starts.
// False when the parent's handler of that notice took the window away.
bool BeginRead(TurtleWindowRecord& w) {
    ConsoleCell(w);
    NormaliseCursor(w);
    w.reading = true;
    w.typedCount = 0;
    w.inputLength = 0;
    w.lastCharacter = 0;
    platform::SetReadingMode(w.window, true);
    platform::EnableTurtleWindow(w.window, true);
    platform::FocusTurtleWindow(w.window);
    Interp& I = *w.owner;
    const TurtleWindowRecord* self = &w;
    platform::SendToParent(w.window, {platform::kTwmInputState, kInputStarts, 0});
    return !WindowGone(I, self);
}

// Leaves reading mode and tells the parent; false when the parent's handler took the window away.
bool EndRead(TurtleWindowRecord& w) {
    w.reading = false;
    w.waiting = false;
    w.typedCount = 0;
    platform::SetReadingMode(w.window, false);
    platform::EnableTurtleWindow(w.window, false);
    Interp& I = *w.owner;
    const TurtleWindowRecord* self = &w;
    platform::SendToParent(w.window, {platform::kTwmInputState, kInputEnds, 0});
    return !WindowGone(I, self);
}

void QueueTyped(TurtleWindowRecord& w, uint8_t c) {
    if (w.typedCount < kConsoleTypeAhead) w.typedAhead[w.typedCount++] = c;
    w.waiting = false;
}

bool Echoed(uint8_t c) {
    return c != kBackspace && c != kTab && c != kLineFeed && c != kCarriageReturn && c != kEscape;
}

// Waits for the next typed character and makes it the last character, echoing it when printable.
// False when a stop or pause request ended the wait first (or nothing can ever arrive), and when the
// window went away during the wait (then w is gone: see WindowGone).
bool TakeCharacter(TurtleWindowRecord& w, Interp& I) {
    if (w.typedCount == 0) {
        const TurtleWindowRecord* self = &w;
        w.waiting = true;
        while (w.waiting && !RequestPending(I) && I.host.services.pumpMessages) {
            I.host.services.pumpMessages(I);
            if (WindowGone(I, self)) return false;
            if (w.waiting && !RequestPending(I)) std::this_thread::sleep_for(kIdleNap);
        }
        w.waiting = false;
        if (w.typedCount == 0) return false;
    }
    const uint8_t c = w.typedAhead[0];
    std::memmove(w.typedAhead, w.typedAhead + 1, size_t(w.typedCount - 1));
    --w.typedCount;
    w.lastCharacter = c;
    if (Echoed(c)) {
        // The echo does not normalise the cursor: keys typed past the band's edge all land on it.
        const char glyph = char(c);
        DrawRun(w, w.consoleX, w.consoleY, &glyph, 1, true);
        MoveCaretToCursor(w);
    }
    return true;
}

// Backspace: takes the last stored character back and clears its cell, unless the line is empty
// or the cursor is at the start of the line.
void EraseLastCharacter(TurtleWindowRecord& w) {
    if (w.inputLength <= 0 || w.consoleX <= w.textLeft) return;
    --w.inputLength;
    w.inputLine[w.inputLength] = '\0';
    w.consoleX = int16_t(w.consoleX - CharWidth(w));
    Interp& I = *w.owner;
    HideSprites(I, nullptr);
    const platform::Rect cell{w.consoleX, w.consoleY, w.consoleX + CharWidth(w), w.consoleY + LineHeight(w)};
    FillWithBackground(w, {cell.left, cell.top, cell.right + 1, cell.bottom + 1});
    RepaintBox(w, cell);
    RestoreSprites(I);
}

// ---- the engine's console services ----

void WriteConsoleService(Interp& I, const char* text, size_t n) {
    if (I.graphics.window) ConsoleWrite(*I.graphics.window, text, n);
}

bool ReadConsoleLineService(Interp& I, char* buffer, int capacity, int* length) {
    *length = 0;
    TurtleWindowRecord* w = I.graphics.window;
    if (!w) return false;
    const char* line = ConsoleReadLine(*w, I);
    if (!line) return false;  // the window went away: the read ended with nothing
    *length = std::min<int>(w->inputLength, capacity);
    std::memcpy(buffer, line, size_t(*length));
    return !RequestPending(I);
}

bool ReadConsoleCharService(Interp& I, int* ch) {
    *ch = 0;
    TurtleWindowRecord* w = I.graphics.window;
    if (!w) return false;
    *ch = ConsoleReadChar(*w, I);
    return *ch != 0;
}

}  // namespace

void ConsoleWrite(TurtleWindowRecord& w, const char* text, size_t n) {
    if (n == 0) return;
    const int cw = CharWidth(w);  // measures the console first
    const bool lineFeed = std::memchr(text, kLineFeed, n) != nullptr;
    if (!lineFeed && w.textLeft <= w.consoleX && w.consoleX + int(n) * cw < w.bandRight && w.textTop <= w.consoleY &&
        w.consoleY < w.textBottom) {
        DrawRun(w, w.consoleX, w.consoleY, text, int(n), true);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == char(kLineFeed)) {
            w.consoleY = int16_t(w.consoleY + LineHeight(w));
            w.consoleX = w.textLeft;
        }
        if (w.consoleX >= w.bandRight) continue;  // past the band's edge: dropped up to the next line feed
        NormaliseCursor(w);
        if (c != char(kLineFeed)) DrawRun(w, w.consoleX, w.consoleY, &c, 1, true);
    }
}

const char* ConsoleReadLine(TurtleWindowRecord& w, Interp& I) {
    const TurtleWindowRecord* self = &w;
    if (!BeginRead(w)) return nullptr;
    while (w.lastCharacter != kCarriageReturn && w.inputLength < kConsoleInputCapacity && !RequestPending(I)) {
        // A wait ended by a request stores nothing: the line is what was typed before it.
        if (!TakeCharacter(w, I)) {
            if (WindowGone(I, self)) return nullptr;
            break;
        }
        if (w.lastCharacter == kBackspace) {
            EraseLastCharacter(w);
            MoveCaretToCursor(w);
        } else {
            w.inputLine[w.inputLength++] = char(w.lastCharacter);
        }
        if (w.lastCharacter == kLineFeed) break;
    }
    w.inputLine[w.inputLength] = '\0';
    if (!EndRead(w)) return nullptr;
    if (!RequestPending(I)) ConsoleWrite(w, "\n", 1);
    return w.inputLine;
}

int ConsoleReadChar(TurtleWindowRecord& w, Interp& I) {
    const TurtleWindowRecord* self = &w;
    if (!BeginRead(w)) return 0;
    if (!TakeCharacter(w, I) && WindowGone(I, self)) return 0;
    const int ch = w.lastCharacter;
    return EndRead(w) ? ch : 0;
}

void ConsoleLayOut(TurtleWindowRecord& w) {
    if (w.consoleMeasured) LayOut(w);  // otherwise ConsoleCell lays it out when it measures
}

namespace {

void LayOut(TurtleWindowRecord& w) {
    const bool atTopLeft = w.consoleX == w.textLeft && w.consoleY == w.textTop;
    const bool atLineStart = w.consoleX == w.textLeft;
    const int cw = CharWidth(w);
    const int ch = LineHeight(w);
    w.bandLeft = int16_t((w.surfaceWidth - kBandColumns * cw) / 2);
    w.bandRight = int16_t(w.bandLeft + kBandColumns * cw);
    w.textLeft = int16_t(std::max(int(w.bandLeft), (w.visibleOffsetX + cw - 1) / cw * cw));
    w.textTop = int16_t((w.visibleOffsetY + ch - 1) / ch * ch);
    w.consoleRows = int16_t(std::max(kMinimumRows, (w.visibleOffsetY + w.visibleHeight - w.textTop) / ch));
    w.textBottom = int16_t(w.textTop + w.consoleRows * ch);
    if (atTopLeft) {
        w.consoleX = w.textLeft;
        w.consoleY = w.textTop;
    } else if (atLineStart) {
        w.consoleX = w.textLeft;
    }
    MoveCaretToCursor(w);
}

}  // namespace

// The console font is measured the first time the console needs its cell, and the console is laid
// out then as the latest ConsoleLayOut asked for (the window's size then is its size now). Until
// then the cursor stands at (0, 0), the top left of a layout of all zeros, and the layout moves it to
// the top left of the real one, as the first layout would have.
void ConsoleCell(TurtleWindowRecord& w) {
    if (w.consoleMeasured) return;
    const platform::FontMetrics metrics = platform::MeasureFont(w.consoleFont);
    w.charWidth = int16_t(metrics.averageCharWidth);
    w.lineHeight = int16_t(metrics.height);
    w.consoleMeasured = true;
    LayOut(w);
}

void ConsoleCharacterArrived(TurtleWindowRecord& w, int ch) { QueueTyped(w, uint8_t(ch)); }

void ConsoleEndInput(TurtleWindowRecord& w) {
    // The read ends as if a line feed had been typed after what is already on its way.
    if (w.typedCount == kConsoleTypeAhead) --w.typedCount;
    QueueTyped(w, kLineFeed);
    w.reading = false;
}

void ConsoleFocusGained(TurtleWindowRecord& w) {
    ConsoleCell(w);
    platform::CreateCaret(w.window, kCaretWidth, LineHeight(w));
    w.caretShown = true;
    MoveCaretToCursor(w);
    platform::ShowCaret(w.window);
    platform::InvalidateWindow(w.window);
}

void ConsoleFocusLost(TurtleWindowRecord& w) {
    w.caretShown = false;
    platform::HideCaret(w.window);
    platform::DestroyCaret(w.window);
    platform::InvalidateWindow(w.window);
}

void InstallConsoleServices(Interp& I) {
    HostServices& s = I.host.services;
    s.writeConsole = WriteConsoleService;
    s.readConsoleLine = ReadConsoleLineService;
    s.readConsoleChar = ReadConsoleCharService;
}
