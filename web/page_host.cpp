// The page's host: one engine on a canvas, driven by the page's script (web/page/*.js).
//
// The page runs the engine on its own thread, in time slices. A run is a sequence of slices: the
// pump hook asks the engine to pause once a slice has used its time, the run command returns, the
// page repaints, handles its events (Stop, Pause, keys) and then resumes the run where it stopped.
// The engine already pauses and resumes between any two steps, and a pause keeps the rest of a
// timed wait, so slicing changes neither results nor timing. A Web Worker would not help: without
// SharedArrayBuffer (which needs special response headers) a worker sees the page's Stop only
// when it returns to its own event loop, so it would need the same slices, and its canvas and
// keys would all go through messages.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <quorvan/engine.h>

#include "engine/host/engine.h"
#include "engine/host/engine_extras.h"
#include "engine/host/learner_hints.h"
#include "engine/host/listener.h"
#include "engine/primitives/sound.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "platform/web/message_target.h"
#include "platform/web/pump.h"
#include "platform/web/window.h"
#include "platform/window_messages.h"
#include "web/page_host.h"

// clang-format off
EM_JS(void, quorvan_page_console, (const char* text, int n), {
    const p = globalThis.quorvanPage;
    if (p && p.console) p.console(UTF8ToString(text, n));
});
EM_JS(void, quorvan_page_notice, (const char* text), {
    const p = globalThis.quorvanPage;
    if (p && p.notice) p.notice(UTF8ToString(text));
});
// The text a console read (READLIST, READCHAR) gets: asked for with the browser's own prompt box,
// which holds the page while it is open, as the read holds the run. Null when it was cancelled.
EM_JS(char*, quorvan_page_read_line, (), {
    const p = globalThis.quorvanPage;
    const line = p && p.readLine ? p.readLine() : null;
    if (line === null || line === undefined) return 0;
    const n = lengthBytesUTF8(line) + 1;
    const out = _malloc(n);
    stringToUTF8(line, out, n);
    return out;
});
EM_JS(void, quorvan_page_input_state, (int reading), {
    const p = globalThis.quorvanPage;
    if (p && p.inputState) p.inputState(reading);
});
// clang-format on

namespace {

// What a run is doing, as the page sees it between slices.
enum RunState : int {
    kIdle = 0,    // no run, or the last one ended
    kSliced = 1,  // the run gave the page its turn and wants to be resumed
    kPaused = 2,  // paused by the user or by a step; resumed by the user
};

struct Page {
    platform::WindowMessageTarget parent;  // stands in for the turtle window's parent widget
    EngineHandle engine = nullptr;
    platform::TurtleWindow* window = nullptr;
    RunState state = kIdle;
    uint32_t sliceMs = 8;
    uint32_t sliceStart = 0;
    bool slicePause = false;     // the pause request in force was the slice's, not the user's
    bool stepping = false;       // pause as soon as the run reaches another line
    int32_t line = -1;           // the line the run is on
    bool finishingWait = false;  // the run has ended but for the rest of its last wait
    bool hasValue = false;
    bool noticeShown = false;  // an error notice ends a run, whatever requests are still set
    std::string value;
    RunConsoleTail tail;
    bool listenerRun = false;  // typed into the listener, which says what a TO defined
    std::string valueLine;     // what the listener shows after the run, lines ended by line feeds
};
Page page;

// A console read cannot wait for the page's keys (the page has no turn while the engine runs,
// and ending the slice would end the read): the line comes from a prompt box, typed into the
// console character by character and ended with Enter. A cancelled box ends the read empty.
void TypeLineForRead() {
    char* line = quorvan_page_read_line();
    for (const char* c = line; c != nullptr && *c != '\0'; ++c) platform::TypeCharacter(page.window, uint8_t(*c));
    platform::TypeCharacter(page.window, '\r');
    std::free(line);
}

void EndSliceWhenDue(void*) {
    if (page.engine == nullptr || !page.engine->interp.host.busy || page.engine->interp.host.pauseRequest) return;
    if (EngineConsoleWaitsForCharacter(page.engine)) {
        TypeLineForRead();
        return;
    }
    if (platform::TicksSinceMs(page.sliceStart) < page.sliceMs) return;
    page.slicePause = true;
    EngineExecute(page.engine, QUORVAN_CMD_PAUSE, 0);
}

// Stepping (the Step button, the slow speeds) pauses the run at every line it reaches, before
// anything of that line has run; resuming goes on from there and reaches the next line.
void NoteLine(int32_t line) {
    page.line = line;
    if (page.stepping && !page.engine->interp.host.pauseRequest) {
        page.slicePause = false;
        EngineEndRunAtLine(page.engine);
    }
}

int16_t ReceiveValue(const char* text) {
    page.value = text;
    page.hasValue = true;
    return 1;
}

void ReceiveNotice(void*, const char* text) {
    page.noticeShown = true;
    quorvan_page_notice(text);
}

void EchoConsole(void*, const char* text, size_t n) {
    AddConsoleText(page.tail, text, n);
    quorvan_page_console(text, int(n));
}

void ReceiveParentMessage(platform::WindowMessageTarget*, const platform::WindowMessage& message) {
    if (message.id == platform::kTwmInputState) quorvan_page_input_state(message.wparam == 2 ? 1 : 0);
}

// After RUN or RESUME returned: which way the run ended. A run that reached its end (its value
// went to the host) or failed (it showed a notice) is over even when a pause request came too late
// to pause it; only a run that stopped for the request is resumed.
int Settle() {
    Interp& I = page.engine->interp;
    const HostState& host = I.host;
    // A run whose last step was a wait that the slice cut short ends before the evaluator sees the
    // pause: the page waits out the rest, in slices of its own, before it calls the run finished.
    page.finishingWait = page.hasValue && host.pauseRequest && !host.stopRequest && I.sound.cutWait.restMs > 0;
    if (page.finishingWait) {
        page.state = kSliced;
    } else if (!host.pauseRequest || page.hasValue || page.noticeShown) {
        page.state = kIdle;
        // A value only where an operation gave it, as the other listeners answer.
        const char* value = page.hasValue ? page.value.c_str() : nullptr;
        page.valueLine.clear();
        if (page.listenerRun) {
            for (const std::string& line : RunAnswerLines(page.engine, page.tail, value)) page.valueLine += line + "\n";
        } else {
            const std::string line = RunOperationValueLine(page.engine, page.tail, value);
            if (!line.empty()) page.valueLine = line + "\n";
        }
    } else {
        page.state = page.slicePause ? kSliced : kPaused;
    }
    return page.state;
}

int Slice(uint32_t command, intptr_t argument) {
    page.sliceStart = platform::TickCountMs();
    page.slicePause = false;
    if (page.finishingWait) {
        HostState& host = page.engine->interp.host;
        host.pauseRequest = false;
        host.busy = true;  // the pump ends the slice only while the engine is busy
        ResumeCutWait(page.engine->interp);
        host.busy = false;
    } else {
        EngineExecute(page.engine, command, argument);
    }
    return Settle();
}

}  // namespace

EngineHandle PageEngine() { return page.engine; }

extern "C" {

// Makes the engine and its turtle window of width x height; 1 when done.
EMSCRIPTEN_KEEPALIVE int qw_start(int width, int height) {
    if (page.engine != nullptr) return 1;
    page.engine = reinterpret_cast<EngineHandle>(EngineExecute(nullptr, QUORVAN_CMD_CREATE, 0));
    if (page.engine == nullptr) return 0;
    page.parent.receive = ReceiveParentMessage;
    EngineSetNoticeReceiver(page.engine, ReceiveNotice, nullptr);
    EngineKeepWaitsAcrossPauses(page.engine, true);  // the page pauses at every slice
    EngineExecute(page.engine, QUORVAN_CMD_SET_HOST_CALLBACK, reinterpret_cast<intptr_t>(&ReceiveValue));
    EngineWindowParams params{&page.parent, 99, uint32_t(width), uint32_t(height), 0};
    page.window = reinterpret_cast<platform::TurtleWindow*>(
        EngineExecute(page.engine, QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(&params)));
    if (page.window == nullptr) return 0;
    EngineExecute(page.engine, QUORVAN_CMD_SET_GRAPHICS_HOOK, 0);
    EngineExecute(page.engine, QUORVAN_CMD_SET_HOOK_FIRED, 1);
    EngineExecute(page.engine, QUORVAN_CMD_SET_LINE_CALLBACK, reinterpret_cast<intptr_t>(&NoteLine));
    EngineSetConsoleEcho(page.engine, EchoConsole, nullptr);
    platform::SetPumpHook(EndSliceWhenDue, nullptr);
    EngineSeedRandom(uint32_t(emscripten_get_now()) & 0xFFFF);
    return 1;
}

EMSCRIPTEN_KEEPALIVE char* qw_input_buffer() {
    return reinterpret_cast<char*>(EngineExecute(page.engine, QUORVAN_CMD_INPUT_BUFFER, 0));
}
EMSCRIPTEN_KEEPALIVE int qw_input_capacity() { return int(EngineExecute(page.engine, QUORVAN_CMD_INPUT_CAPACITY, 0)); }

// Runs the text in the input buffer, its first line numbered firstLine, typed into the listener or
// not; the run's state after its first slice.
EMSCRIPTEN_KEEPALIVE int qw_run(int firstLine, int stepping, int fromListener) {
    page.listenerRun = fromListener != 0;
    page.hasValue = false;
    page.noticeShown = false;
    page.finishingWait = false;
    page.valueLine.clear();
    ResetConsoleTail(page.tail);
    page.line = firstLine;
    page.stepping = stepping != 0;
    return Slice(QUORVAN_CMD_RUN, firstLine);
}

// Resumes a sliced or paused run; stepping pauses it again at the next line.
EMSCRIPTEN_KEEPALIVE int qw_resume(int stepping) {
    if (page.state == kIdle) return kIdle;
    page.stepping = stepping != 0;
    return Slice(QUORVAN_CMD_RESUME, 0);
}

// Abandons the run: a sliced or paused run is never resumed, and the engine's stop request ends
// whatever would still look at it.
EMSCRIPTEN_KEEPALIVE int qw_stop() {
    EngineExecute(page.engine, QUORVAN_CMD_STOP, 0);
    page.finishingWait = false;
    page.state = kIdle;
    page.valueLine.clear();
    return kIdle;
}

// A sliced run becomes a paused one (the user's Pause between two slices).
EMSCRIPTEN_KEEPALIVE int qw_pause() {
    if (page.state == kSliced) page.state = kPaused;
    return page.state;
}

EMSCRIPTEN_KEEPALIVE int qw_state() { return page.state; }
// Whether the last run showed a notice (and so ended with it).
EMSCRIPTEN_KEEPALIVE int qw_notice_shown() { return page.noticeShown ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int qw_line() { return page.line; }
EMSCRIPTEN_KEEPALIVE void qw_set_slice_ms(int ms) { page.sliceMs = uint32_t(ms < 1 ? 1 : ms); }
EMSCRIPTEN_KEEPALIVE const char* qw_value_line() { return page.valueLine.c_str(); }

// Every primitive name and short form, one a line, for the editor's colours.
EMSCRIPTEN_KEEPALIVE const char* qw_primitive_names() {
    static const std::string names = [] {
        std::string all;
        for (const std::string& name : PrimitiveNames()) all += name + "\n";
        return all;
    }();
    return names.c_str();
}

// Whether the listener's text so far waits for more lines (an open TO, [ or ().
EMSCRIPTEN_KEEPALIVE int qw_unfinished(const char* text) {
    return EngineInputIsUnfinished(page.engine, text, std::strlen(text)) ? 1 : 0;
}

// The whole surface (0xFFRRGGBB rows), its size, and the box painted since the last look.
EMSCRIPTEN_KEEPALIVE const uint32_t* qw_pixels() {
    const platform::BackingSurface* s = platform::TurtleWindowSurface(page.window);
    return s != nullptr ? s->ScanLine(0) : nullptr;
}
EMSCRIPTEN_KEEPALIVE int qw_surface_width() {
    const platform::BackingSurface* s = platform::TurtleWindowSurface(page.window);
    return s != nullptr ? s->Width() : 0;
}
EMSCRIPTEN_KEEPALIVE int qw_surface_height() {
    const platform::BackingSurface* s = platform::TurtleWindowSurface(page.window);
    return s != nullptr ? s->Height() : 0;
}
EMSCRIPTEN_KEEPALIVE int qw_take_repaint(int* box) {
    const platform::Rect r = platform::TakeRepaintBox(page.window);
    box[0] = r.left, box[1] = r.top, box[2] = r.right, box[3] = r.bottom;
    return r.Empty() ? 0 : 1;
}
EMSCRIPTEN_KEEPALIVE int qw_caret(int* box) {
    const platform::Rect r = platform::CaretBox(page.window);
    box[0] = r.left, box[1] = r.top, box[2] = r.right, box[3] = r.bottom;
    return r.Empty() ? 0 : 1;
}

}  // extern "C"
