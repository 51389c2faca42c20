#pragma once
// Primitive tables as data. Each group of primitives keeps its table as a constexpr array of rows,
// the way Lua keeps luaL_Reg arrays: engine/primitives/core_table.cpp, engine/graphics/turtle_table.cpp
// and engine/graphics/graphics_table.cpp. RegisterPrimitives makes the rows' words and FUNCTIONs in
// row order, so the tables, registered one after another, give the primitive indices 1, 2, 3, ...
#include <cstdint>
#include <span>

#include "engine/core/interp.h"

struct PrimitiveRow {
    const char* name;
    const char* shortForm;  // a second name for the same FUNCTION; "" for none
    int8_t inputs;
    uint8_t precedence;  // 0 prefix; infix 1 (= < >), 2 (+ -), 3 (* /): higher binds tighter
    PrimitiveHandler handler;
    bool startsGraphics = false;  // the host's graphics start hook fires before the handler runs
    // What the value a call leaves is, for a listener that shows only the values worth showing.
    enum class Value : uint8_t {
        Output,      // what the primitive is for: SUM, FIRST, HEADING, READLIST
        Incidental,  // a command's: FORWARD outputs its input, PRINT what it printed, MAKE []
        PassedOn,    // the value of the list it ran: RUN, IF, IFELSE, REPEAT, CATCH
    } value = Value::Output;
};
constexpr bool kStartsGraphics = true;  // the graphics column of a row that draws
constexpr bool kDrawsNothing = false;   // the graphics column of a row that does not
constexpr PrimitiveRow::Value kValueIncidental = PrimitiveRow::Value::Incidental;
constexpr PrimitiveRow::Value kValuePassedOn = PrimitiveRow::Value::PassedOn;

// Registers the rows in order. A table lives as long as the program: the interpreter keeps a
// pointer to each row it registered.
void RegisterPrimitives(Interp& I, std::span<const PrimitiveRow> rows);

// The row a primitive FUNCTION was registered from.
const PrimitiveRow& RowOfPrimitive(const Interp& I, NodeRef f);

// The host's graphics start hook is called once per engine, before the first drawing, when one is
// installed; the rows that start graphics call it, and so may anything else that draws first.
void CallGraphicsStartHook(Interp& I);
