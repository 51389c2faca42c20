#pragma once
// A bare interpreter: node store, core table and permanent nodes, with notices and console text captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/interp.h"
#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "tests/support/run_program.h"

struct CoreFixture : ::testing::Test {
    LogoSession session;  // the interpreter as the engine builds it, notices and console captured
    Interp& I = session.interp();
    std::vector<std::string>& notices = session.notices;
    std::string& console = session.console;

    NodeRef W(const char* name) { return Intern(I, name); }
    NodeRef Int(int v) { return MakeInteger(I, int16_t(v)); }
    NodeRef ListOf(std::initializer_list<NodeRef> items) {
        std::vector<NodeRef> v(items);
        NodeRef list = kEmptyList;
        for (auto it = v.rbegin(); it != v.rend(); ++it) list = Cons(I, *it, list);
        return list;
    }
};
