#pragma once
// The page's one engine, for the page's other exports (web/page_notes.cpp).
#include <quorvan/engine.h>

EngineHandle PageEngine();
