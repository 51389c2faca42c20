#pragma once
// A host of one engine for the host interface tests: its own parent widget, the host callback
// and the notices captured, and helpers to run a text through the input buffer.
#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include <quorvan/engine.h>

#include "engine/host/engine.h"

// The QApplication every test shares (offscreen), made on first use.
void EnsureApplication();

class HostTest : public ::testing::Test {
public:
    // What the engine handed over since SetUp.
    static std::vector<std::string> values;
    static std::vector<std::string> notices;

protected:
    void SetUp() override;
    void TearDown() override;

    intptr_t Execute(uint32_t command, intptr_t argument = 0) { return EngineExecute(engine_, command, argument); }
    // Makes the turtle window (command 2); the result of the command.
    intptr_t CreateWindow(int width = 200, int height = 200, uint32_t unattended = 0);
    // Copies text into the input buffer and runs it (command 6); the command's result.
    intptr_t Run(const std::string& text, int32_t firstLine = 0);
    Interp& Interpreter() { return engine_->interp; }
    // The global value of a word as an integer (the word must hold an INTEGER).
    int IntegerOf(const char* name);

    EngineHandle engine_ = nullptr;
    std::unique_ptr<QWidget> parent_;
};
