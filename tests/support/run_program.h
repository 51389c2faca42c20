#pragma once
// Runs Logo program text through the engine core without a host: the way every core and
// primitives test drives the interpreter.
//
// A LogoSession is one interpreter built as an engine builds it (node store, core table, any extra
// tables, permanent nodes) with capturing services: notices and console text are collected, and
// there is no message pump. Run() reads and evaluates a text as the run command does (line counter
// at 0, a collection after every run that was read). State lives on from run to run.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/interp.h"

struct RunResult {
    std::string console;               // text written to the console during the run
    std::vector<std::string> notices;  // every notice shown, in order ("Read error: ..." included)
    std::string value;                 // SHOW form of the value left; empty when the run left none

    // The notices joined by line feeds; empty when none was shown.
    std::string Notices() const;
};

class LogoSession {
public:
    // `extraTables` registers further primitives after the core table, before the nodes made so
    // far become permanent (the way the turtle tables follow the core table).
    explicit LogoSession(void (*extraTables)(Interp&) = nullptr);
    ~LogoSession();
    LogoSession(const LogoSession&) = delete;
    LogoSession& operator=(const LogoSession&) = delete;

    RunResult Run(const std::string& text);
    Interp& interp() { return *interp_; }

    // Filled by the capturing services while a run is under way.
    std::string console;
    std::vector<std::string> notices;

private:
    std::unique_ptr<Interp> interp_;
};

// Runs one text in a fresh session.
RunResult RunProgram(const std::string& text);
