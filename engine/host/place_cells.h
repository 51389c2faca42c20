#pragma once
// The cells of a list of instructions with the line each stands on, for finding where a run
// failed: the top-level program list is placed when it has been read (its first cells may be
// collected while it runs), a procedure body when an error asks for it.
#include <cstdint>
#include <vector>

#include "engine/core/interp.h"
#include "engine/host/error_place.h"

enum class CellKind : uint8_t { Token, OpenParen, CloseParen, LineMarker };
struct PlacedCell {
    NodeRef cell;
    int32_t line;  // the line the cell's element stands on (a line marker: the line it ends)
    CellKind kind;
};

// The top-level cells of list. Lines start at firstLine and follow the line markers the list holds;
// a firstLine of -1 takes the first marker's line (a procedure body begins with its TO line's).
void PlaceCells(const Interp& I, NodeRef list, int32_t firstLine, std::vector<PlacedCell>& cells);

// The place of the error the interpreter's stacks hold right now (they stay as the failure left
// them): program holds the placed cells of the run's top-level list, lastLine the line its text
// ends on.
ErrorPlace FindErrorPlace(const Interp& I, const std::vector<PlacedCell>& program, int32_t lastLine);
