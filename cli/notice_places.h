#pragma once
// Notices placed in the program texts they come from, in the form compilers and editors use:
// "square.lgo:3: FORWARD doesn't like TEN as input", then the lines of the calls that led there,
// then a hint when the mistake is a common one. A notice with no place in a named text (the
// prompt's own input) keeps its "Logo: ".
#include <string>
#include <vector>

#include <quorvan/engine.h>

#include "engine/host/error_place.h"

class NoticePlaces {
public:
    // The run about to start: the name its notices are placed in ("" for the prompt's input) and
    // its text, whose first line is line 1. Both must live until EndRun.
    void BeginRun(const std::string& name, const std::string& text);
    // The run is over: the procedures its text defines are placed in it from now on.
    void EndRun();
    // Writes the notice engine has just shown, with its place, its callers and its hint.
    void WriteNotice(EngineHandle engine, const char* notice);

    // What goes before a notice with that place: "square.lgo:3: ", or "Logo: " where it has none.
    std::string NoticePrefix(const ErrorPlace& place) const;
    // The lines under it (no line ends): the calls that led there, the hint.
    std::vector<std::string> NoteLines(const ErrorPlace& place, const std::string& hint) const;
    // The text of line `line` (from 1) of the text a procedure ("" the top level) is placed in;
    // empty when unknown.
    std::string LineText(const std::string& procedure, int32_t line) const;

private:
    struct Source {
        std::string name;
        std::string text;
    };
    // Where a procedure's lines are: the source of the text that defined it last; -1 for the
    // current run's.
    int SourceOf(const std::string& procedure) const;
    std::string Prefix(int source, int32_t line) const;

    std::vector<Source> sources_;
    int current_ = -1;
    std::vector<std::pair<std::string, int>> definedIn_;  // procedure, index into sources_
};
