// The checker for the page's editor: the findings on a text as JSON, which web/page/lint.js hands
// to CodeMirror's lint extension. The text comes one byte a character, so that the offsets are
// the editor's positions.
#include <emscripten.h>

#include <string>

#include "engine/host/checker.h"

namespace {

void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

extern "C" {

// [{"from":F,"to":T,"line":L,"column":C,"severity":"warning"|"error","message":"..."}, ...]; the
// text lives until the next call. Runs nothing and leaves the page's engine alone.
EMSCRIPTEN_KEEPALIVE const char* qw_check(const char* text) {
    static std::string json;
    json = "[";
    for (const CheckFinding& f : CheckProgram(text)) {
        if (json.size() > 1) json += ',';
        json += "{\"from\":" + std::to_string(f.offset) + ",\"to\":" + std::to_string(f.offset + f.length) +
                ",\"line\":" + std::to_string(f.line) + ",\"column\":" + std::to_string(f.column) + ",\"severity\":\"" +
                (f.level == CheckLevel::Error ? "error" : "warning") + "\",\"message\":";
        AppendJsonString(json, f.sentence);
        json += '}';
    }
    json += ']';
    return json.c_str();
}

}  // extern "C"
