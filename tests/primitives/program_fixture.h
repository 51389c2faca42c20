#pragma once
// Runs Logo program text in one engine core and reports what a table of cases checks:
// the SHOW form of the value left, its node, and the notices shown.
// Several runs of one test share the engine, so globals, procedures and properties carry over.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/evaluator.h"
#include "engine/core/interp.h"
#include "engine/core/nodes.h"
#include "engine/core/printer.h"
#include "engine/core/reader.h"
#include "engine/core/words.h"
#include "engine/primitives/registry.h"

struct ProgramFixture : ::testing::Test {
    std::unique_ptr<Interp> interp = std::make_unique<Interp>();
    Interp& I = *interp;
    std::vector<std::string> notices;

    void SetUp() override {
        ASSERT_TRUE(NodeStoreCreate(I));
        I.host.services.context = this;
        I.host.services.showNotice = [](Interp& in, const char* text) {
            static_cast<ProgramFixture*>(in.host.services.context)->notices.push_back(text);
        };
        I.host.services.writeConsole = [](Interp&, const char*, size_t) {};
        BuildCoreTable(I);
        MarkPermanent(I);
    }
    void TearDown() override {
        SymbolTableDestroy(I);
        NodeStoreDestroy(I);
    }

    // The value left by the run, or 0 after an error; the notices of this run only.
    NodeRef RunValue(const std::string& program) {
        notices.clear();
        ReadResult read = ReadProgram(I, program.data(), program.data() + program.size());
        if (!read.ok) return kNoNode;
        return StartEvaluation(I, read.list);
    }
    std::string Shown(NodeRef value) {
        if (value == kNoNode) return "<no value>";
        char buffer[kPrintBufferSize];
        FormatValue(I, value, buffer, sizeof buffer, PrintForm::Show);
        return buffer;
    }
    // The SHOW form of the value left, or the notice when the run failed.
    std::string Run(const std::string& program) {
        NodeRef v = RunValue(program);
        if (!notices.empty()) return "notice: " + notices.front();
        return Shown(v);
    }
    NodeRef Global(const char* name) { return WordValue(I, Intern(I, name)); }
};

// A case of a table: the program, then the SHOW form of its value or "notice: " and the notice.
struct ProgramCase {
    const char* program;
    const char* expected;
};

inline void ExpectRuns(ProgramFixture& f, std::initializer_list<ProgramCase> cases) {
    for (const ProgramCase& c : cases) EXPECT_EQ(f.Run(c.program), c.expected) << "program: " << c.program;
}
