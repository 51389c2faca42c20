#include "engine/host/program_pieces.h"

#include <string>

#include "engine/host/listener.h"

namespace {

// The end of the line that starts at start: after its line feed, or the text's end.
size_t LineEnd(std::string_view text, size_t start) {
    const size_t feed = text.find('\n', start);
    return feed == std::string_view::npos ? text.size() : feed + 1;
}

}  // namespace

ProgramSplit SplitProgram(EngineHandle engine, std::string_view text, size_t capacity) {
    ProgramSplit split;
    if (text.size() <= capacity) {
        split.pieces.push_back({0, text.size(), 1});
        return split;
    }
    ProgramPiece piece{0, 0, 1};
    int32_t line = 1;  // the number of the line at `start`
    for (size_t start = 0; start < text.size();) {
        // One input: lines from start until the reader finds them complete.
        size_t end = start;
        int32_t lines = 0;
        InputState state = InputState::Complete;
        bool decided = true;  // false while the reader runs out of nodes before the text's end
        do {
            end = LineEnd(text, end);
            ++lines;
            if (end - start > capacity) break;
            state = EngineInputState(engine, text.data() + start, end - start, &decided);
        } while ((state != InputState::Complete || !decided) && end < text.size());
        if (end - start > capacity) {
            if (state == InputState::OpenParenthesis && lines > 1) {
                // A ( the lines after it never close: the input ends with the line before.
                end = start;
                for (int32_t i = 1; i < lines; ++i) end = LineEnd(text, end);
                lines -= 1;
            } else {
                split.pieces.clear();
                split.refusedLine = line;
                split.refusedLength = end - start;
                split.refusedIsDefinition = state == InputState::OpenDefinition || !decided;
                return split;
            }
        }
        if (end - piece.begin > capacity) {
            split.pieces.push_back(piece);
            piece = {start, start, line};
        }
        piece.end = end;
        start = end;
        line += lines;
    }
    if (piece.end > piece.begin) split.pieces.push_back(piece);
    return split;
}

std::string RefusedPieceReason(const ProgramSplit& split, size_t capacity) {
    const std::string most = "the engine takes at most " + std::to_string(capacity) + " characters at a time";
    if (split.refusedIsDefinition) return "the definition that starts here is longer than " + most;
    return "this line is " + std::to_string(split.refusedLength) + " characters long; " + most;
}
