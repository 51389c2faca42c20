// libFuzzer target: whole runs of arbitrary program text, bounded in steps.
#include "tests/fuzz/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRun(data, size);
    return 0;
}
