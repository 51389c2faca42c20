// What the page shows around a notice and does with a long program: the place of the last error
// (its line, procedure and the calls that led there), the learner's hint beneath it, and the
// pieces a program longer than the input buffer is run in. Rows of tab-separated fields, one a
// line, which web/page/notes.js reads.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/host/engine_extras.h"
#include "engine/host/learner_hints.h"
#include "engine/host/program_pieces.h"
#include "web/page_host.h"

namespace {

std::string& Reply() {
    static std::string reply;
    return reply;
}

}  // namespace

extern "C" {

// The last notice's place: "LINE\tPROCEDURE" for the failing instruction, then one such row per
// call that led there, innermost first. The line is -1 when the notice had no place.
EMSCRIPTEN_KEEPALIVE const char* qw_error_place() {
    const ErrorPlace place = EngineLastErrorPlace(PageEngine());
    std::string& out = Reply();
    out = std::to_string(place.line) + "\t" + place.procedure + "\n";
    for (size_t i = 0; i < place.callerLines.size(); ++i)
        out += std::to_string(place.callerLines[i]) + "\t" +
               (i < place.callerProcedures.size() ? place.callerProcedures[i] : std::string()) + "\n";
    return out.c_str();
}

// The hint for notice raised by failingLine, from the workspace as it stands; "" when none.
EMSCRIPTEN_KEEPALIVE const char* qw_hint(const char* notice, const char* failingLine) {
    Reply() = LearnerHint(notice, failingLine, EngineHintWorkspace(PageEngine()));
    return Reply().c_str();
}

// The pieces of the n bytes at text, for the input buffer's capacity: "BEGIN\tEND\tFIRSTLINE" rows,
// or one row "refused\tLINE\tREASON" when a definition or line is too long to run at all.
EMSCRIPTEN_KEEPALIVE const char* qw_split(const char* text, int n) {
    EngineHandle engine = PageEngine();
    const size_t capacity = size_t(EngineExecute(engine, QUORVAN_CMD_INPUT_CAPACITY, 0));
    const ProgramSplit split = SplitProgram(engine, std::string_view(text, size_t(n)), capacity);
    std::string& out = Reply();
    out.clear();
    if (split.refusedLine >= 0) {
        out = "refused\t" + std::to_string(split.refusedLine) + "\t" + RefusedPieceReason(split, capacity) + "\n";
        return out.c_str();
    }
    for (const ProgramPiece& piece : split.pieces)
        out += std::to_string(piece.begin) + "\t" + std::to_string(piece.end) + "\t" + std::to_string(piece.firstLine) +
               "\n";
    return out.c_str();
}

}  // extern "C"
