// Finding where a run failed, from the stacks as the failure left them. Only lists the reader made
// from program text hold line markers: the top-level list and the bodies of procedures defined
// with TO. Every other list a frame runs (a RUN or IF list, a REPEAT's) lies inside an instruction
// of one of those, so an error there is placed at that instruction's line.
#include "engine/host/place_cells.h"

#include "engine/core/nodes.h"

namespace {

// A procedure call whose body runs now and came from program text (the reader begins every body
// with the marker of its TO line).
bool RunsProgramBody(const Interp& I, const Frame& F) {
    if (F.kind != FrameKind::Call || F.inputsNeeded >= 0 || IsPrimitive(I, F.label)) return false;
    const NodeRef body = Rest(I, FunctionText(I, F.label));
    return TypeOf(I, First(I, body)) == NodeType::Line;
}

// The frames that read a list with line markers, the innermost first: procedure bodies and, at
// the bottom, the top-level list.
std::vector<int> ListFramesFromTop(const Interp& I) {
    std::vector<int> frames;
    const EvalState& E = I.eval;
    for (int i = E.frameTop; i >= 2; --i)
        if (RunsProgramBody(I, E.frames[i])) frames.push_back(i);
    if (E.frameTop >= 1) frames.push_back(1);
    return frames;
}

// Where the list of frames[c] is being read: the frames above it carry on from their continuation
// when they end, so the lowest of them with a list there holds the place. A call still gathering
// its inputs reads the same list (its continuation is no list yet), and when every frame above
// gathers, the current list is the place. The empty list is the list's end.
NodeRef ReadingPosition(const Interp& I, int c) {
    const EvalState& E = I.eval;
    for (int j = c + 1; j <= E.frameTop; ++j)
        if (IsList(I, E.frames[j].continuation)) return E.frames[j].continuation;
    return E.currentList;
}

struct PlaceInList {
    int32_t line = -1;
    int32_t unclosedParenLine = -1;  // the innermost ( before the place that no ) has closed
};

PlaceInList FindPosition(const std::vector<PlacedCell>& cells, NodeRef position) {
    PlaceInList place;
    std::vector<int32_t> open;
    int32_t lastTokenLine = -1;
    int32_t lastMarkerLine = -1;
    for (const PlacedCell& c : cells) {
        if (c.cell == position) {
            place.line = c.line;
            break;
        }
        if (c.kind == CellKind::OpenParen) open.push_back(c.line);
        if (c.kind == CellKind::CloseParen && !open.empty()) open.pop_back();
        if (c.kind != CellKind::LineMarker) lastTokenLine = c.line;
        else lastMarkerLine = c.line;
    }
    // The list's end: the last line with a token on it (a body of markers alone, its TO line).
    if (place.line < 0) place.line = lastTokenLine >= 0 ? lastTokenLine : lastMarkerLine;
    if (!open.empty()) place.unclosedParenLine = open.back();
    return place;
}

}  // namespace

void PlaceCells(const Interp& I, NodeRef list, int32_t firstLine, std::vector<PlacedCell>& cells) {
    const ConstantWords& k = I.words.k;
    cells.clear();
    int32_t line = firstLine;
    int dataCells = 0;  // cells ahead that hold data, not instructions: after a quote or colon, TO's three
    for (NodeRef cell = list; cell != kEmptyList; cell = Rest(I, cell)) {
        const NodeRef element = First(I, cell);
        if (TypeOf(I, element) == NodeType::Line) {
            // A body's first marker is its TO line's own: the line it stands on.
            cells.push_back({cell, line < 0 ? LineValue(I, element) : line, CellKind::LineMarker});
            line = LineValue(I, element);
            continue;
        }
        CellKind kind = CellKind::Token;
        if (dataCells > 0) {
            --dataCells;
        } else if (element == k.quote || element == k.colon) {
            dataCells = 1;
        } else if (element == k.to) {
            dataCells = 3;
        } else if (element == k.openParen) {
            kind = CellKind::OpenParen;
        } else if (element == k.closeParen) {
            kind = CellKind::CloseParen;
        }
        cells.push_back({cell, line, kind});
    }
}

ErrorPlace FindErrorPlace(const Interp& I, const std::vector<PlacedCell>& program, int32_t lastLine) {
    ErrorPlace place;
    const EvalState& E = I.eval;
    std::vector<PlacedCell> body;
    bool innermost = true;
    for (const int c : ListFramesFromTop(I)) {
        const NodeRef position = ReadingPosition(I, c);
        const std::vector<PlacedCell>* cells = &program;
        if (c != 1) {
            PlaceCells(I, Rest(I, FunctionText(I, E.frames[c].label)), -1, body);
            cells = &body;
        }
        PlaceInList found = FindPosition(*cells, position);
        if (found.line < 0) found.line = lastLine;
        const std::string procedure = c != 1 ? WordName(I, FunctionName(I, E.frames[c].label)) : "";
        if (!innermost) {
            place.callerLines.push_back(found.line);
            place.callerProcedures.push_back(procedure);
            continue;
        }
        innermost = false;
        place.line = found.line;
        // "Missing )": the list of the top frame ended with a parenthesis open; it was opened there.
        const Frame& top = E.frames[E.frameTop];
        if (c == E.frameTop && top.openParens != 0 && E.currentList == kEmptyList && found.unclosedParenLine >= 0)
            place.line = found.unclosedParenLine;
        place.procedure = procedure;
    }
    return place;
}
