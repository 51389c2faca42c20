// libFuzzer target: ReadProgram and ReadLineList on arbitrary bytes.
#include <cstring>

#include "engine/core/errors.h"
#include "engine/core/nodes.h"
#include "engine/core/reader.h"
#include "tests/fuzz/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Interp& I = FuzzInterp();
    static char buffer[10001];
    if (size > 10000) size = 10000;
    std::memcpy(buffer, data, size);
    buffer[size] = '\0';
    const size_t length = std::strlen(buffer);
    I.host.lineCounter = 0;
    ReadProgram(I, buffer, buffer + length);
    try {
        ReadLineList(I, buffer, buffer + length);
    } catch (const LogoUnwind&) {
        // Errors other than read errors (the store running out) unwind to the evaluator, as in READLIST.
    }
    CollectGarbage(I);
    return 0;
}
