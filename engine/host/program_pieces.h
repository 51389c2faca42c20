#pragma once
// Programs longer than the input buffer: the text is cut at top-level boundaries (a whole TO ... END,
// a whole line with its brackets closed) into pieces that each fit, run in order in one engine, each
// with its first line's number, so that notices keep the line numbers of the whole text. Plain C++,
// shared by the runner, the workbench and the page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <quorvan/engine.h>

struct ProgramPiece {
    size_t begin = 0;  // the piece is text[begin, end)
    size_t end = 0;
    int32_t firstLine = 1;  // its first line's number, the text's first line being 1
};

struct ProgramSplit {
    std::vector<ProgramPiece> pieces;  // empty when the text is refused
    // When one definition or one line is longer than the capacity: the line it starts on (from 1),
    // the length read of it (a definition's up to the line that went past the capacity) and whether
    // it is a definition; the text is then refused whole, never cut.
    int32_t refusedLine = -1;
    size_t refusedLength = 0;
    bool refusedIsDefinition = false;
};

// A text of at most capacity characters (an empty one too) is one piece, as it always was. A longer one is cut between
// the inputs the engine's own reader finds complete (EngineInputState): a TO stays with its END, a
// [ with its ], a ( with its ) while the piece has room. Call between runs, with a ready engine.
ProgramSplit SplitProgram(EngineHandle engine, std::string_view text, size_t capacity);

// The sentence a host shows for a refused text, after its name and refusedLine: "this line is 10234
// characters long; the engine takes at most 10000 characters at a time".
std::string RefusedPieceReason(const ProgramSplit& split, size_t capacity);
