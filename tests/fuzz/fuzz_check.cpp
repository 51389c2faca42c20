// libFuzzer target: the checker on arbitrary bytes, which the workbench and the page hand it as
// the person types: it must find what it finds and never fail.
#include <string_view>

#include "engine/host/checker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const CheckFinding& f : CheckProgram(text)) {
        if (f.line < 1 || f.column < 1 || f.offset > size || f.sentence.empty()) __builtin_trap();
    }
    return 0;
}
