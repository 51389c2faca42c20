#pragma once
// A row of a table of programs: the text, the SHOW form of the value it must leave (empty when the
// run ends without one) and the notices it must show, joined by line feeds (empty for none).
// Used with TEST_P: each table test runs its row with RunProgram and compares both.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/run_program.h"

struct ProgramCase {
    const char* program;
    const char* value;
    const char* notice;
};

inline void PrintTo(const ProgramCase& c, std::ostream* os) { *os << '"' << c.program << '"'; }

inline void ExpectRun(const RunResult& r, const ProgramCase& c) {
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.Notices(), c.notice);
}
