// The services through which the interpreter reaches its host: notices, the pump, the host's
// graphics start hook, the desktop beep, and console text with its echo.
#include "engine/graphics/turtle_window.h"
#include "engine/host/engine.h"
#include "engine/host/pump_messages.h"
#include "platform/beep.h"
#include "platform/notice.h"

namespace {

void ShowEngineNotice(Interp& I, const char* text) {
    Engine& e = EngineOf(I);
    NoteErrorPlace(e);
    if (e.noticeReceiver) e.noticeReceiver(e.noticeContext, text);
    else platform::ShowNotice(text, I.host.turtleWindow);
}

void CallHostGraphicsHook(Interp& I) {
    if (EngineGraphicsStartHook hook = EngineOf(I).graphicsStartHook) hook();
}

void DesktopBeep(Interp&) { platform::DesktopBeep(); }

void WriteConsoleAndEcho(Interp& I, const char* text, size_t n) {
    Engine& e = EngineOf(I);
    if (e.consoleSink) e.consoleSink(I, text, n);
    if (e.consoleEcho) e.consoleEcho(e.consoleEchoContext, text, n);
}

}  // namespace

void NoteErrorPlace(Engine& e) {
    const Interp& I = e.interp;
    ErrorPlace& place = e.lastErrorPlace;
    if (!I.host.busy) {
        place = {};
    } else if (I.reader.reading && I.reader.programMode) {
        // A read error in the run's text, or another notice while it is read ("Out of space").
        place = {I.reader.errorLine >= 0 ? I.reader.errorLine : I.host.lineCounter, {}, {}, {}};
    } else {
        place = FindErrorPlace(I, e.programCells, e.programLastLine);
    }
}

void InstallHostServices(Engine& e) {
    HostServices& s = e.interp.host.services;
    s.context = &e;
    s.showNotice = ShowEngineNotice;
    s.pumpMessages = PumpMessages;
    s.pumpIsQuiet = PumpIsQuiet;
    s.quietPump = PumpMessages;
    s.dispatchOne = DispatchOneMessage;
    s.beep = DesktopBeep;
    InstallGraphicsHook(e);
}

void InstallGraphicsHook(Engine& e) {
    // The drawing code calls the hook service only while one is set, and leaves the
    // hook-fired flag alone while none is.
    e.interp.host.services.graphicsStart = e.graphicsStartHook ? CallHostGraphicsHook : nullptr;
}

void InstallConsoleRouting(Engine& e) {
    HostServices& s = e.interp.host.services;
    if (s.writeConsole != WriteConsoleAndEcho) e.consoleSink = s.writeConsole;
    s.writeConsole = WriteConsoleAndEcho;
}

bool ConsoleWaitsForKey(const Engine& e) {
    const TurtleWindowRecord* w = e.interp.graphics.window;
    return e.ready && w && ConsoleReading(*w);
}
