#pragma once
// What a listener needs beyond EngineExecute: a host that takes Logo input a line at a time and
// answers each input at once (the runner's terminal prompt, the workbench's listener). Plain C++:
// no widgets and no terminal here, so every listener decides the same way.
#include <cstddef>
#include <string>
#include <vector>

#include <quorvan/engine.h>

// Whether the text typed so far is a whole input or waits for further lines: an open TO until its
// END, an open [ until its ], an open ( until its ). Decided by the engine's own reader, which reads
// the text without showing anything; a missing END or ] is the reader's own read error, an open (
// is counted on the words it read. Any other read error makes the input complete, so that running
// it shows the error. Call only between runs (while command 19 gives 0); during a run it answers
// false and reads nothing.
bool EngineInputIsUnfinished(EngineHandle engine, const char* text, size_t n);

// The same question with the reason: what an unfinished input waits for. A listener joins the next
// line to an input that waits for its ) with a blank rather than a line end, so that
// `print (3 + 4` and then `)` runs whole (the evaluator takes a ) only right after a value, not
// after the line's end).
enum class InputState : uint8_t { Complete, OpenDefinition, OpenBracket, OpenParenthesis };
InputState EngineInputState(EngineHandle engine, const char* text, size_t n);
// The same, and whether the reader got to the end of the text or to a read error: false when the
// node store ran out first (the answer is then Complete, as running the text will report it).
InputState EngineInputState(EngineHandle engine, const char* text, size_t n, bool* readToTheEnd);
// What to put between an unfinished input and its next line: "\n", or " " for an open (.
const char* ContinuationJoint(InputState state);

// The names that call a function right now, for completion: every primitive name and short form,
// every procedure defined with TO, and every word whose value is a function, and the reader's TO
// and END (as primitives); spelled as stored (the reader folds typed names to upper case), sorted.
struct CompletionName {
    std::string name;
    bool primitive;  // a name the engine registered, not one the program made
};
std::vector<CompletionName> EngineFunctionNames(EngineHandle engine);

// The console text of one run, as much of its end as the value rule looks at. Reset it before
// the run and hand it every text the console echo receives.
struct RunConsoleTail {
    std::string text;
};
void ResetConsoleTail(RunConsoleTail& tail);
void AddConsoleText(RunConsoleTail& tail, const char* text, size_t n);

// The line a listener shows for the value a run handed its host (the SHOW form, as the host
// callback receives it; null when the run reported none: an error or a stop). "= 7" for 3 + 4,
// marked so that it cannot be taken for printed text. Empty when the value is not worth showing:
// NOTHING; the empty list, which a line end and every command without a value of its own leave;
// and a value the run has just printed as it ended (PRINT, SHOW and TYPE output their input, so
// a line ending in one of them would otherwise show its text twice).
std::string RunValueLine(const RunConsoleTail& tail, const char* value);

// What a listener shows after a run, line by line (no line ends): "SQUARE defined." for each
// procedure the input's TO instructions defined, then the value line (RunValueLine) only when the
// value comes from an operation: a number, a quoted word, a list, a :name, an operation such as SUM
// or HEADING, a procedure that ended with OUTPUT, or IF, RUN, REPEAT passing such a value on. A
// command's value (FORWARD outputs its input, PRINT what it printed, a procedure that ended
// without OUTPUT its last instruction's) is not shown. value is as for RunValueLine; after an
// error or a stop (null) nothing is shown.
std::vector<std::string> RunAnswerLines(EngineHandle engine, const RunConsoleTail& tail, const char* value);

// The two parts of RunAnswerLines, for a host that shows them apart or only the second: the
// "SQUARE defined." lines (none after an error or a stop), and the value line, empty when the value
// comes from a command or is not worth showing. A host whose run is a whole program (the
// workbench's Run Program) shows the value line alone: the procedures it defines are no news.
std::vector<std::string> RunDefinedLines(EngineHandle engine, const char* value);
std::string RunOperationValueLine(EngineHandle engine, const RunConsoleTail& tail, const char* value);

// ---- completing a name (listener_completion.cpp) ----

// Where the name that ends at cursor starts: after the last blank, bracket, parenthesis, quote,
// colon or semicolon before it, as the reader ends a word.
size_t NameStart(const std::string& line, size_t cursor);

// The names that start with typed, letter case ignored (in the order of names), and the longest
// start they all share: typed as it was typed, then the rest in the letter case typed began with
// (lower case when it was empty or began in lower case; the reader folds names either way).
struct NameCompletion {
    std::vector<std::string> matches;
    std::string common;
};
NameCompletion CompleteName(const std::vector<CompletionName>& names, const std::string& typed);

// ---- the language reference (listener_reference.cpp) ----

// The entry of name in the reference text (the Markdown of docs/language.md): a heading of level
// three, "### FORWARD", begins the entry of the upper-case words it gives and of the short form
// on its "Short form: FD" line, and the entry runs up to the next heading of any level (lines
// inside fenced blocks are never headings). The heading line and the text under it, trailing
// blank lines left away; empty when no entry gives the name. Letter case of name is ignored.
std::string FindReferenceEntry(const std::string& reference, const std::string& name);

// An entry as a terminal shows it: the heading's text without its marks, and the lines of each
// fenced block (an example, its output, a message) indented by four blanks, the fences left away.
std::string ReferenceEntryAsText(const std::string& entry);
