#pragma once
// The line a listener shows under a notice for the mistakes learners make most: what to write
// instead. Plain C++, shared by the runner, the prompt, the workbench and the page. The hint is
// worked out from the notice, the line that failed and the names the engine knows after the
// error; it never changes the notice, and a notice it has nothing to add to gets no hint.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <quorvan/engine.h>

// The names of a workspace that a hint may point to, upper case as stored.
struct HintWorkspace {
    std::vector<std::string> procedures;                       // defined by TO
    std::vector<std::string> variables;                        // words that have a value (colour words among them)
    std::map<std::string, std::vector<std::string>> inputsOf;  // a procedure's input names, when known
};

// The workspace of engine as it stands, after a run. Empty for a null or unready engine.
HintWorkspace EngineHintWorkspace(EngineHandle engine);

// The hint for notice (the engine's text, as shown; a "FILE:LINE: " before it is allowed) raised
// by failingLine (the text of the line the error is placed on; may be empty). "" when there is no
// hint; the text carries no "hint: " of its own.
std::string LearnerHint(std::string_view notice, std::string_view failingLine, const HintWorkspace& ws);

// The candidate nearest to name within a few edits (a letter added, dropped, changed, or two
// neighbours swapped): one edit for names of three or four letters, two for longer ones, none
// for shorter; of two as near, one with the same first letter. Letter case is ignored; "" when
// none is near enough or name is itself a candidate.
std::string NearestName(std::string_view name, const std::vector<std::string>& candidates);

// The word with blanks put around its first infix operator that has something on both sides ("3+4"
// gives "3 + 4"), that operator in op; "" when there is none.
std::string WithBlanksAroundOperator(std::string_view word, char& op);

// The sixteen words that hold colours (:RED), upper case.
const std::vector<std::string>& ColourWordNames();

// The sentences the hints and the checker both say, so the two (and the catalogues that translate
// them) never drift apart: "X is a variable: write :X for its value"; ":X-2 is one word; put blanks
// around -: :x - 2" (word and spaced as they are to be shown); "Colour words are variables: write
// :BLUE"; "the input SQ hides the procedure SQ inside H".
std::string VariableWithoutColonSentence(std::string_view name);
std::string GluedOperatorSentence(std::string_view word, char op, std::string_view spaced);
std::string ColourWordSentence(std::string_view word);
std::string InputHidesProcedureSentence(std::string_view input, std::string_view procedure);

// Every primitive name and short form, upper case, in the order of the rows.
const std::vector<std::string>& PrimitiveNames();
