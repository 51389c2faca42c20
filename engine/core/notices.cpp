// Notices and unwinding: load a message from the string table, show it under "Logo", unwind.
#include "engine/core/notices.h"

#include <cstdio>

#include "resources/string_table.h"

void ShowMessage(Interp& I, const char* text) {
    if (I.host.services.showNotice) I.host.services.showNotice(I, text);
    else std::fprintf(stderr, "Logo: %s\n", text);
}

// The table's texts are constant and shared by every engine; none is longer than a message buffer.
const char* LoadMessage(Message id) {
    const char* text = LoadStringResource(int(id));
    return text ? text : "";
}

void RaiseMessage(Interp& I, Message id) {
    ShowMessage(I, LoadMessage(id));
    throw LogoUnwind{};
}

void SystemError(Interp& I, SystemFault fault) {
    char text[kMessageBufferSize + 32];
    char message[kMessageBufferSize];
    const bool noMemory = fault == SystemFault::NoMemory;
    std::snprintf(message, sizeof message, "%s", LoadMessage(noMemory ? Message::OutOfMemory : Message::LogoIsSick));
    if (noMemory) std::snprintf(text, sizeof text, "System error: %s", message);
    else std::snprintf(text, sizeof text, "System error: %s (%d)", message, int(fault));
    ShowMessage(I, text);
    throw LogoUnwind{};
}

void ReadError(Interp& I, Message message) { ReadErrorAt(I, message, I.host.lineCounter); }

void ReadErrorAt(Interp& I, Message message, int32_t line) {
    I.reader.errorLine = line;
    char text[80];
    std::snprintf(text, sizeof text, "Read error: %s", LoadMessage(message));
    ShowMessage(I, text);
    if (I.reader.reading) throw ReadFailure{message};
    // No read is under way (Intern on behalf of a word primitive): the evaluator recovers.
    throw LogoUnwind{};
}

void Unwind() { throw LogoUnwind{}; }
