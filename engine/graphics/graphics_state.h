#pragma once
// The graphics group of the interpreter state: turtles, pens, colours, fonts, the window and its console.
// Owned by engine/graphics; plain C++ so the core can embed it.
struct GraphicsState {
};
