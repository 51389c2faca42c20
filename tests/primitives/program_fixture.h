#pragma once
// Tables of Logo programs run in one session of the engine core, so globals, procedures and
// properties carry over from run to run. A case expects the SHOW form of the value left, or
// "notice: " followed by the first notice shown.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/interp.h"
#include "engine/core/nodes.h"
#include "engine/core/printer.h"
#include "engine/core/words.h"
#include "tests/support/run_program.h"

struct ProgramFixture : ::testing::Test {
    LogoSession session;
    Interp& I = session.interp();

    std::string Run(const std::string& program) {
        RunResult r = session.Run(program);
        if (!r.notices.empty()) return "notice: " + r.notices.front();
        return r.value;
    }
    NodeRef Global(const char* name) { return WordValue(I, Intern(I, name)); }
    // The node an expression outputs, kept alive across the collection that ends each run by
    // naming it R. Fails the test when the expression raises an error.
    NodeRef ValueOf(const std::string& expression) {
        RunResult r = session.Run("make \"r " + expression);
        EXPECT_TRUE(r.notices.empty()) << expression << ": " << r.Notices();
        return Global("R");
    }
    std::string Shown(NodeRef value) {
        char buffer[kPrintBufferSize];
        FormatValue(I, value, buffer, sizeof buffer, PrintForm::Show);
        return buffer;
    }
};

// Named apart from tests/support/program_case.h's ProgramCase: two layouts under one name in one
// test program break the vector code both share (the sanitizer build aborted at start-up).
struct ValueCase {
    const char* program;
    const char* expected;
};

inline void ExpectRuns(ProgramFixture& f, std::initializer_list<ValueCase> cases) {
    for (const ValueCase& c : cases) EXPECT_EQ(f.Run(c.program), c.expected) << "program: " << c.program;
}

// Expressions whose value must have a given SHOW form and node type (INTEGER versus FLOATNUM).
struct TypedCase {
    const char* expression;
    const char* shown;
    NodeType type;
};

inline void ExpectTypedValues(ProgramFixture& f, std::initializer_list<TypedCase> cases) {
    for (const TypedCase& c : cases) {
        NodeRef v = f.ValueOf(c.expression);
        EXPECT_EQ(f.Shown(v), c.shown) << c.expression;
        EXPECT_EQ(TypeOf(f.I, v), c.type) << c.expression;
    }
}
