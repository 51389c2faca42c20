// The hints under a notice: each recognises one notice and the trap that usually leads to it, and
// says what to write instead, with the learner's own words where the failing line gives them.
#include "engine/host/learner_hints.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "engine/host/all_primitives.h"
#include "engine/host/engine.h"

namespace {

constexpr std::string_view kInfixCharacters = "+-*/=<>";

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Edits from a to b, a swap of two neighbours counting as one (restricted Damerau-Levenshtein).
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The text between prefix and " while in" (or the end), when notice holds prefix. A place before
// the notice ("FILE:LINE: ") is passed over by the search.
bool Capture(std::string_view notice, std::string_view prefix, std::string_view& captured) {
    const size_t at = notice.find(prefix);
    if (at == std::string_view::npos) return false;
    captured = notice.substr(at + prefix.size());
    const size_t in = captured.find(" while in ");
    if (in != std::string_view::npos) captured = captured.substr(0, in);
    return true;
}

// The procedure a notice names after "while in", or "".
std::string_view WhileIn(std::string_view notice) {
    const size_t in = notice.rfind(" while in ");
    return in == std::string_view::npos ? std::string_view() : notice.substr(in + 10);
}

// The words of a line, split at blanks, with brackets and parentheses as words of their own.
std::vector<std::string> LineWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            flush();
        } else if (c == '[' || c == ']' || c == '(' || c == ')') {
            flush();
            words.emplace_back(1, c);
        } else {
            word += c;
        }
    }
    flush();
    return words;
}

// The word of line as the learner typed it that reads as name (letter case ignored), or name.
std::string AsTyped(std::string_view line, std::string_view name, std::string_view lead = "") {
    for (const std::string& w : LineWords(line)) {
        if (w.size() == lead.size() + name.size() && w.compare(0, lead.size(), lead) == 0 &&
            Upper(std::string_view(w).substr(lead.size())) == name)
            return w.substr(lead.size());
    }
    return std::string(name);
}

// An infix operator's name: + - * / = < >.
bool IsOperatorName(std::string_view name) {
    return name.size() == 1 && kInfixCharacters.find(name[0]) != std::string_view::npos;
}

std::vector<std::string> CallableNames(const HintWorkspace& ws) {
    std::vector<std::string> names = PrimitiveNames();
    names.insert(names.end(), ws.procedures.begin(), ws.procedures.end());
    return names;
}

// The input names of procedure, or none.
const std::vector<std::string>& InputsOf(const HintWorkspace& ws, std::string_view procedure) {
    static const std::vector<std::string> none;
    const auto found = ws.inputsOf.find(std::string(procedure));
    return found == ws.inputsOf.end() ? none : found->second;
}

// NAME called inside procedure, whose input it is: the input's value is no function.
std::string HintForACalledInput(std::string_view name, std::string_view procedure, const HintWorkspace& ws) {
    if (!Contains(InputsOf(ws, procedure), name)) return "";
    const std::string n(name), p(procedure);
    if (Contains(ws.procedures, name)) return InputHidesProcedureSentence(n, p) + ": give the input another name";
    return n + " is an input of " + p + ": write :" + n + " for its value";
}

std::string HintForUnknownName(std::string_view name, std::string_view line, const HintWorkspace& ws) {
    const std::string typed = AsTyped(line, name);
    char op = 0;
    const std::string spaced = WithBlanksAroundOperator(typed, op);
    if (!spaced.empty()) return std::string("Put blanks around ") + op + ": " + spaced;
    // FD100: a name that calls something, run together with the number after it.
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    if (digits > 0 && digits < name.size() && Contains(CallableNames(ws), name.substr(0, digits)))
        return "Did you mean " + std::string(name.substr(0, digits)) + " " + std::string(name.substr(digits)) + "?";
    if (Contains(ws.variables, name)) return VariableWithoutColonSentence(name);
    const std::string near = NearestName(name, CallableNames(ws));
    if (!near.empty()) return "Did you mean " + near + "?";
    return "";
}

// The :names of line whose names have no value, in the order written.
std::vector<std::string> UnsetColonNames(std::string_view line, const HintWorkspace& ws) {
    std::vector<std::string> names;
    for (const std::string& w : LineWords(line)) {
        if (w.size() < 2 || w[0] != ':') continue;
        const std::string name = Upper(std::string_view(w).substr(1));
        if (!Contains(ws.variables, name)) names.push_back(w.substr(1));
    }
    return names;
}

std::string HintForNothingInput(std::string_view line, const HintWorkspace& ws) {
    const std::vector<std::string> unset = UnsetColonNames(line, ws);
    if (unset.empty()) return "";
    const std::string& typed = unset.front();
    char op = 0;
    const std::string spaced = WithBlanksAroundOperator(typed, op);
    if (!spaced.empty()) return GluedOperatorSentence(":" + Upper(typed), op, ":" + spaced);
    const std::string name = Upper(typed);
    const std::string near = NearestName(name, ws.variables);
    if (!near.empty()) return name + " has no value (did you mean " + near + "?)";
    return name + " has no value: give it one with make \"" + Lower(name) + " first";
}

// How many words after position from make up one input: a word, a list or parenthesised group,
// a call of a primitive with its inputs, each followed by infix operators and their operands.
size_t OperandLength(const std::vector<std::string>& words, size_t from);

size_t GroupLength(const std::vector<std::string>& words, size_t from) {
    const char open = words[from][0];
    const char close = open == '[' ? ']' : ')';
    int depth = 0;
    for (size_t i = from; i < words.size(); ++i) {
        if (words[i].size() == 1 && words[i][0] == open) ++depth;
        if (words[i].size() == 1 && words[i][0] == close && --depth == 0) return i - from + 1;
    }
    return words.size() - from;
}

int PrimitiveInputs(std::string_view name) {
    const std::string upper = Upper(name);
    for (const PrimitiveRow& row : AllPrimitiveRows())
        if (upper == row.name || upper == row.shortForm) return row.precedence == 0 ? row.inputs : -1;
    return -1;
}

bool IsInfix(const std::string& word) {
    return word.size() == 1 && kInfixCharacters.find(word[0]) != std::string_view::npos;
}

size_t SimpleOperandLength(const std::vector<std::string>& words, size_t from) {
    if (from >= words.size()) return 0;
    const std::string& w = words[from];
    if (w == "[" || w == "(") return GroupLength(words, from);
    if (w == "-") return 1 + SimpleOperandLength(words, from + 1);
    const int inputs = PrimitiveInputs(w);
    if (inputs <= 0) return 1;
    size_t length = 1;
    for (int i = 0; i < inputs && from + length < words.size(); ++i) length += OperandLength(words, from + length);
    return length;
}

size_t OperandLength(const std::vector<std::string>& words, size_t from) {
    size_t length = SimpleOperandLength(words, from);
    while (from + length + 1 < words.size() && IsInfix(words[from + length]))
        length += 1 + SimpleOperandLength(words, from + length + 1);
    return length;
}

std::string Joined(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to; ++i) {
        if (!text.empty()) text += ' ';
        text += words[i];
    }
    return text;
}

// "if :x > 3 [print "big]" from the failing line "if :x > 3 print "big": the test, then the rest
// of the line in brackets. Empty when the line holds no IF with instructions after its test.
std::string IfWithList(std::string_view line) {
    const std::vector<std::string> words = LineWords(line);
    for (size_t i = 0; i < words.size(); ++i) {
        if (Upper(words[i]) != "IF") continue;
        const size_t test = OperandLength(words, i + 1);
        const size_t body = i + 1 + test;
        if (test == 0 || body >= words.size() || words[body] == "[") continue;
        return Joined(words, i, body) + " [" + Joined(words, body, words.size()) + "]";
    }
    return "";
}

// "ifelse :x > 3 [print "big] [print "small]" from "ifelse :x > 3 print "big print "small": each
// of the two instructions put in brackets where it has none. Empty when the line holds no IFELSE
// with both after its test.
std::string IfelseWithLists(std::string_view line) {
    const std::vector<std::string> words = LineWords(line);
    for (size_t i = 0; i < words.size(); ++i) {
        if (Upper(words[i]) != "IFELSE") continue;
        const size_t test = OperandLength(words, i + 1);
        const size_t first = i + 1 + test;
        const size_t firstLength = OperandLength(words, first);
        const size_t second = first + firstLength;
        const size_t secondLength = OperandLength(words, second);
        if (test == 0 || firstLength == 0 || secondLength == 0) continue;
        auto bracketed = [&](size_t from, size_t length) {
            const std::string text = Joined(words, from, from + length);
            return words[from] == "[" ? text : "[" + text + "]";
        };
        return Joined(words, i, first) + " " + bracketed(first, firstLength) + " " + bracketed(second, secondLength);
    }
    return "";
}

std::string HintForBadInput(std::string_view complaint, std::string_view line, const HintWorkspace& ws) {
    const size_t split = complaint.find(" doesn't like ");
    std::string_view primitive = complaint.substr(0, split);
    if (const size_t blank = primitive.rfind(' '); blank != std::string_view::npos) primitive.remove_prefix(blank + 1);
    std::string_view input = complaint.substr(split + 14);
    if (input.size() >= 9 && input.substr(input.size() - 9) == " as input") input.remove_suffix(9);
    if (primitive == "IF") {
        const std::string fixed = IfWithList(line);
        return fixed.empty() ? "IF takes a list of instructions: if test [instructions]"
                             : "IF takes a list of instructions: " + fixed;
    }
    if (primitive == "IFELSE") {
        const std::string fixed = IfelseWithLists(line);
        return "IFELSE takes two lists of instructions: " +
               (fixed.empty() ? std::string("ifelse test [instructions] [instructions]") : fixed);
    }
    if (input == "NOTHING") return HintForNothingInput(line, ws);
    const std::vector<std::string>& colours = ColourWordNames();
    if (std::find(colours.begin(), colours.end(), input) != colours.end()) return ColourWordSentence(input);
    if (Contains(ws.variables, input) && line.find('"') != std::string_view::npos)
        return VariableWithoutColonSentence(input);
    return "";
}

// "to box :size" from "to box size": every input after the name given its colon.
std::string HintForMissingColon(std::string_view line) {
    std::vector<std::string> words = LineWords(line);
    if (words.size() < 3 || Upper(words[0]) != "TO") return "Inputs are written with a colon: to name :input";
    for (size_t i = 2; i < words.size(); ++i)
        if (words[i][0] != ':') words[i] = ":" + words[i];
    return "Inputs are written with a colon: " + Joined(words, 0, words.size());
}

// The first input of procedure's definition on line ("to deep :n" gives n), or "n".
std::string FirstInputName(std::string_view line, std::string_view procedure) {
    const std::vector<std::string> words = LineWords(line);
    for (size_t i = 0; i + 2 < words.size(); ++i)
        if (Upper(words[i]) == "TO" && Upper(words[i + 1]) == procedure && words[i + 2].size() > 1 &&
            words[i + 2][0] == ':')
            return words[i + 2].substr(1);
    return "n";
}

}  // namespace

std::string WithBlanksAroundOperator(std::string_view word, char& op) {
    for (size_t i = 1; i + 1 < word.size(); ++i) {
        if (kInfixCharacters.find(word[i]) == std::string_view::npos) continue;
        op = word[i];
        return std::string(word.substr(0, i)) + " " + word[i] + " " + std::string(word.substr(i + 1));
    }
    return "";
}

std::string VariableWithoutColonSentence(std::string_view name) {
    const std::string n(name);
    return n + " is a variable: write :" + n + " for its value";
}

std::string GluedOperatorSentence(std::string_view word, char op, std::string_view spaced) {
    return std::string(word) + " is one word; put blanks around " + op + ": " + std::string(spaced);
}

std::string ColourWordSentence(std::string_view word) {
    return "Colour words are variables: write :" + std::string(word);
}

std::string InputHidesProcedureSentence(std::string_view input, std::string_view procedure) {
    const std::string n(input);
    return "the input " + n + " hides the procedure " + n + " inside " + std::string(procedure);
}

const std::vector<std::string>& ColourWordNames() {
    static const std::vector<std::string> names = {"BLACK",    "RED",   "YELLOW",   "GREEN",     "CYAN",     "BLUE",
                                                   "MAGENTA",  "WHITE", "DARKBLUE", "DARKGREEN", "DARKCYAN", "DARKRED",
                                                   "DARKPINK", "BROWN", "GRAY",     "DARKGRAY"};
    return names;
}

std::string NearestName(std::string_view name, const std::vector<std::string>& candidates) {
    const std::string upper = Upper(name);
    const size_t allowed = upper.size() < 3 ? 0 : upper.size() < 5 ? 1 : 2;
    std::string best;
    size_t bestDistance = allowed + 1;
    for (const std::string& candidate : candidates) {
        const std::string c = Upper(candidate);
        if (c == upper) return "";
        if (c.size() + allowed < upper.size() || upper.size() + allowed < c.size()) continue;
        const size_t d = EditDistance(upper, c);
        // Of two as near, the one that starts as name does: a learner seldom mistypes the first letter.
        const bool better =
            d < bestDistance || (d == bestDistance && !best.empty() && best[0] != upper[0] && c[0] == upper[0]);
        if (better) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

const std::vector<std::string>& PrimitiveNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const PrimitiveRow& row : AllPrimitiveRows()) {
            all.emplace_back(row.name);
            if (*row.shortForm) all.emplace_back(row.shortForm);
        }
        return all;
    }();
    return names;
}

HintWorkspace EngineHintWorkspace(EngineHandle engine) {
    HintWorkspace ws;
    if (!engine || !engine->ready) return ws;
    const Interp& I = engine->interp;
    for (const SymbolCell* head : I.words.buckets) {
        for (const SymbolCell* c = head; c; c = c->next) {
            const NodeRef value = WordValue(I, c->word);
            if (value == I.words.k.nothing || value == c->word) continue;  // no value, or a constant
            if (TypeOf(I, value) == NodeType::Function) {
                if (IsPrimitive(I, value)) continue;
                ws.procedures.emplace_back(WordName(I, c->word));
                // A procedure's text is its input list, then its body.
                std::vector<std::string>& inputs = ws.inputsOf[ws.procedures.back()];
                for (NodeRef in = First(I, FunctionText(I, value)); in != kEmptyList; in = Rest(I, in))
                    if (TypeOf(I, First(I, in)) == NodeType::Word) inputs.emplace_back(WordName(I, First(I, in)));
            } else {
                ws.variables.emplace_back(WordName(I, c->word));
            }
        }
    }
    std::sort(ws.procedures.begin(), ws.procedures.end());
    std::sort(ws.variables.begin(), ws.variables.end());
    return ws;
}

std::string LearnerHint(std::string_view notice, std::string_view failingLine, const HintWorkspace& ws) {
    std::string_view captured;
    if (Capture(notice, "I don't know how to ", captured)) {
        const std::string called = HintForACalledInput(captured, WhileIn(notice), ws);
        return called.empty() ? HintForUnknownName(captured, failingLine, ws) : called;
    }
    if (notice.find(" doesn't like ") != std::string_view::npos && Capture(notice, "", captured))
        return HintForBadInput(captured, failingLine, ws);
    if (notice.find("Not a valid function input - : expected") != std::string_view::npos)
        return HintForMissingColon(failingLine);
    if (notice.find("Out of stack space while in ") != std::string_view::npos) {
        const std::string procedure(WhileIn(notice));
        if (procedure.empty() || procedure == "TOPLEVEL") return "";
        const std::vector<std::string>& inputs = InputsOf(ws, procedure);
        const std::string input = Lower(inputs.empty() ? FirstInputName(failingLine, procedure) : inputs.front());
        const bool primitive = Contains(PrimitiveNames(), procedure) || IsOperatorName(procedure);
        return (primitive ? std::string("A procedure") : procedure) +
               " calls itself with no way to stop: add a test such as if :" + input + " < 1 [stop]";
    }
    return "";
}
