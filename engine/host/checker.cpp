// The checker's walk over a read program: it gathers the names the program defines and gives
// values to, then parses every instruction list as the evaluator will take it (inputs by the
// primitive rows and the TO lines, infix operators by their precedence) and notes the traps.
// A list it cannot follow (a call of a name it does not know) is left at that point: what comes
// after depends on inputs nobody knows.
#include "engine/host/checker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/host/all_primitives.h"
#include "engine/host/checker_read.h"
#include "engine/host/learner_hints.h"

namespace {

using Kind = SourceItem::Kind;

constexpr std::string_view kOperatorCharacters = "+-*/=<>";

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool In(std::initializer_list<std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

const char* Ordinal(size_t n) {
    static const char* const kOrdinals[] = {"first", "second", "third", "fourth"};
    return n < 4 ? kOrdinals[n] : "next";
}

// What a value is known to be without running: only what no input can change.
enum class ValueKind { Unknown, Number, Word, List };

struct Expr {
    enum class Type { Missing, Abandoned, Literal, Variable, List, Call, Infix, Group };
    Type type = Type::Missing;
    std::string name;  // a call's or an infix operator's name, upper case
    size_t begin = 0;  // the bytes it spans
    size_t end = 0;
    const SourceItem* first = nullptr;
    ValueKind kind = ValueKind::Unknown;
    bool constant = false;  // a number computed from numbers alone
    double number = 0;
    double divisor = 0;                // for a constant A / N: N
    std::string passedOn;              // a call that outputs its input: that input's text, when literal
    bool plainValue = false;           // a value no instruction made: a literal, :name, their arithmetic
    const SourceItem* list = nullptr;  // a List literal's item
};

bool Failed(const Expr& e) { return e.type == Expr::Type::Missing || e.type == Expr::Type::Abandoned; }

// The inputs that are lists of instructions, and whether they are run as expressions (LIST, ALL,
// ANY keep every value) or as instructions; the error for a given value that is no list.
struct ListInput {
    std::string_view primitive;
    size_t input;
    bool expressions;
    bool mustBeList;  // a word or number given here is an error
};
constexpr ListInput kListInputs[] = {
    {"RUN", 0, false, false},   {"IF", 1, false, true},    {"IFELSE", 1, false, true},    {"IFELSE", 2, false, true},
    {"IFTRUE", 0, false, true}, {"IFT", 0, false, true},   {"IFFALSE", 0, false, true},   {"IFF", 0, false, true},
    {"REPEAT", 1, false, true}, {"CATCH", 1, false, true}, {"FUNCTION", 1, false, false}, {"LIST", 0, true, false},
    {"ALL", 0, true, false},    {"ANY", 0, true, false},
};

const ListInput* ListInputOf(std::string_view primitive, size_t input) {
    for (const ListInput& l : kListInputs)
        if (l.primitive == primitive && l.input == input) return &l;
    return nullptr;
}

// Primitives that output their input (so PRINT "big gives the word BIG).
bool PassesInputOn(std::string_view name) {
    return In({"PRINT", "PR", "SHOW", "TYPE", "FORWARD", "FD", "BACK", "BK", "RIGHT", "RT", "LEFT", "LT"}, name);
}

ValueKind KindOfPrimitive(std::string_view name) {
    if (In({"SUM",   "DIFFERENCE", "PRODUCT", "QUOTIENT", "DIV",  "REMAINDER", "RANDOM", "RAND", "ABS",
            "INT",   "ROUND",      "SIN",     "COS",      "TAN",  "PI",        "ATAN",   "EXP",  "LOG",
            "LOG10", "SQRT",       "COUNT",   "ASCII",    "XCOR", "YCOR",      "HEADING"},
           name))
        return ValueKind::Number;
    if (In({"EQUAL", "NOT", "LESS", "GREATER", "EMPTY", "ISWORD", "ISLIST", "ISNUMBER", "ISFUNCTION", "ISPRIMITIVE"},
           name))
        return ValueKind::Word;
    return ValueKind::Unknown;
}

// Operations whose value is all they give: a call of one whose value is dropped did nothing.
bool OnlyGivesAValue(std::string_view name) {
    return KindOfPrimitive(name) != ValueKind::Unknown ||
           In({"FIRST",    "BUTFIRST",   "BF",   "LAST",      "BUTLAST", "BL",       "FPUT", "LPUT",
               "SENTENCE", "SE",         "WORD", "NTH",       "CHAR",    "MEMBER",   "POS",  "PENCOLOR",
               "PC",       "BACKGROUND", "BG",   "FILLCOLOR", "FC",      "PENWIDTH", "PW"},
              name);
}

// Words whose presence in a body means it can end other than by running out of stack.
bool EndsAProcedure(std::string_view name) {
    return In({"STOP", "OUTPUT", "OP", "IF", "IFELSE", "IFTRUE", "IFT", "IFFALSE", "IFF", "THROW"}, name);
}

struct Procedure {
    size_t inputs;
    const SourceItem* item;
};

// What a list is run as.
enum class Role { TopLevel, Body, Instructions, Expressions };

struct ListContext {
    Role role;
    const SourceItem* procedure;  // the definition the list is part of, or null at top level
};

class Checker {
public:
    explicit Checker(std::string_view text) : text_(text) {
        lineStarts_.push_back(0);
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') lineStarts_.push_back(i + 1);
        for (const PrimitiveRow& row : AllPrimitiveRows()) {
            primitives_[row.name] = &row;
            if (*row.shortForm) primitives_[row.shortForm] = &row;
        }
        // Colour words hold colours, and every primitive's name holds its function (:SIN).
        for (const std::string& c : ColourWordNames()) given_.insert(c);
        given_.insert("");  // the empty word is a constant: its value is itself
        for (const auto& [name, row] : primitives_) given_.insert(name);
    }

    std::vector<CheckFinding> Run() {
        const SourceRead read = ReadSource(text_);
        if (!read.ok && !read.notice.empty()) {
            ReadErrorFinding(read);
        } else if (read.placed) {
            Gather(read.items, /*inList=*/false);
            // :SQUARE or :SIN hands on a procedure's or primitive's function.
            for (const std::string& name : colonNames_)
                if (procedures_.count(name) || Primitive(name)) functionValues_ = true;
            SplitWords(read.items);
            AnalyzeList(read.items, {Role::TopLevel, nullptr});
        }
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const CheckFinding& a, const CheckFinding& b) { return a.offset < b.offset; });
        return findings_;
    }

private:
    // ---- findings ----

    void Add(size_t offset, size_t length, CheckLevel level, std::string sentence) {
        for (const CheckFinding& f : findings_)
            if (f.offset == offset && f.sentence == sentence) return;
        const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
        const size_t line = size_t(after - lineStarts_.begin());
        CheckFinding f;
        f.line = int(line);
        f.column = int(offset - lineStarts_[line - 1] + 1);
        f.offset = offset;
        f.length = length;
        f.level = level;
        f.sentence = std::move(sentence);
        findings_.push_back(std::move(f));
    }
    void Add(const SourcePlace& place, CheckLevel level, std::string sentence) {
        Add(place.offset, place.length, level, std::move(sentence));
    }
    void Add(const Expr& e, CheckLevel level, std::string sentence) {
        Add(e.begin, e.end - e.begin, level, std::move(sentence));
    }

    std::string Typed(size_t begin, size_t end) const { return std::string(text_.substr(begin, end - begin)); }
    std::string Typed(const Expr& e) const { return Typed(e.begin, e.end); }
    std::string LineText(int line) const {
        const size_t start = lineStarts_[size_t(line) - 1];
        const size_t end = size_t(line) < lineStarts_.size() ? lineStarts_[size_t(line)] - 1 : text_.size();
        return std::string(text_.substr(start, end - start));
    }

    void ReadErrorFinding(const SourceRead& read) {
        std::string message = read.notice;
        if (message.rfind("Read error: ", 0) == 0) message.erase(0, 12);
        std::string sentence = message;
        if (message == "Missing ]") sentence = "Missing ]: this [ is not closed";
        if (message == "Missing END") sentence = "Missing END: this TO has no END";
        if (message == "Unexpected ]") sentence = "Unexpected ]: no [ opens it";
        const std::string hint = LearnerHint(read.notice, LineText(read.errorPlace.line), {});
        if (!hint.empty()) sentence = hint;
        Add(read.errorPlace, CheckLevel::Error, sentence);
    }

    // ---- the names a program defines and gives values to ----

    void Gather(const std::vector<SourceItem>& items, bool inList) {
        for (size_t i = 0; i < items.size(); ++i) {
            const SourceItem& item = items[i];
            const SourceItem* next = i + 1 < items.size() ? &items[i + 1] : nullptr;
            if (item.kind == Kind::Definition) {
                procedures_[item.text] = {item.inputs.size(), &item};
                given_.insert(item.text);  // the name holds the procedure's function
                for (const std::string& input : item.inputs) {
                    given_.insert(input);
                    inputs_.insert(input);
                }
                Gather(item.items, false);
            } else if (item.kind == Kind::List) {
                Gather(item.items, true);
            } else if ((item.kind == Kind::Quoted || (item.kind == Kind::Word && inList)) && item.text == "TO") {
                codeAsData_ = true;  // a definition built as data: names may come from it
            } else if (item.kind == Kind::Word && (item.text == "MAKE" || item.text == "LOCAL") && next) {
                if (next->kind == Kind::Quoted) {
                    given_.insert(next->text);
                    const SourceItem* value = i + 2 < items.size() ? &items[i + 2] : nullptr;
                    const bool literal = value && (value->kind == Kind::Number || value->kind == Kind::Quoted ||
                                                   value->kind == Kind::List);
                    if (item.text == "MAKE" && !literal) mayCall_.insert(next->text);
                } else if (next->kind == Kind::List) {
                    for (const SourceItem& w : next->items) given_.insert(w.text);
                } else {
                    namesUnknown_ = true;  // a name computed while running
                }
            } else if (item.kind == Kind::Colon) {
                colonNames_.insert(item.text);
            } else if (item.kind == Kind::Word && (item.text == "FUNCTION" || item.text == "THING")) {
                functionValues_ = true;
                if (item.text == "FUNCTION" && next && next->kind == Kind::List)
                    for (const SourceItem& w : next->items) given_.insert(w.text);
            }
            if (item.kind == Kind::Word && item.text == "THING" && next && next->kind != Kind::Quoted)
                namesUnknown_ = true;
        }
    }

    // ---- parsing instruction lists ----

    struct Cursor {
        const std::vector<SourceItem>& items;
        size_t i;
        ListContext context;
        int valuesBefore;      // values on the stack before the current token (for a prefix minus)
        const Expr* leftOver;  // the instruction before, whose value is still there
    };

    static void SkipLines(Cursor& c) {
        while (c.i < c.items.size() && c.items[c.i].kind == Kind::Line) ++c.i;
    }

    const PrimitiveRow* Primitive(const std::string& name) const {
        const auto found = primitives_.find(name);
        return found == primitives_.end() ? nullptr : found->second;
    }

    static int InfixPrecedence(const SourceItem& item, const std::map<std::string, const PrimitiveRow*>& rows) {
        if (item.kind != Kind::Word) return 0;
        const auto found = rows.find(item.text);
        return found == rows.end() ? 0 : found->second->precedence;
    }

    void AnalyzeList(const std::vector<SourceItem>& items, ListContext context) {
        Cursor c{items, 0, context, 0, nullptr};
        Expr previous;
        bool hadInstruction = false;
        int previousLine = 0;
        while (true) {
            SkipLines(c);
            if (c.i >= items.size()) return;
            const SourceItem& item = items[c.i];
            if (item.kind == Kind::Definition) {
                AnalyzeDefinition(item);
                ++c.i;
                continue;
            }
            if (item.kind == Kind::CloseParen) {
                Add(item.place, CheckLevel::Error, "Unexpected ): no ( opens it");
                ++c.i;
                continue;
            }
            c.valuesBefore = hadInstruction ? 1 : 0;
            c.leftOver = hadInstruction ? &previous : nullptr;
            const size_t instructionStart = c.i;
            Expr e = ParseExpression(c, 1);
            if (e.type == Expr::Type::Abandoned) {
                // What follows depends on inputs nobody knows; a later line that starts with a
                // call is taken as a new instruction, with no value before it.
                if (!ResumeAtALineThatCalls(c, instructionStart)) return;
                hadInstruction = false;
                continue;
            }
            if (e.type == Expr::Type::Missing) {
                ++c.i;
                continue;
            }
            const int line = e.first->place.line;
            if (e.plainValue && context.role != Role::Expressions) {
                Cursor after = c;
                SkipLines(after);
                const SourceItem* next = after.i < items.size() ? &items[after.i] : nullptr;
                // IFTRUE and IFFALSE test the value the instruction before them left.
                const bool tested =
                    next && next->kind == Kind::Word && In({"IFTRUE", "IFT", "IFFALSE", "IFF"}, next->text);
                const bool followed = next && next->kind != Kind::Definition && !tested;
                const bool afterOnItsLine = hadInstruction && previousLine == line && context.role == Role::TopLevel;
                if (followed || (afterOnItsLine && !tested)) Add(e, CheckLevel::Warning, ValueText(e) + " is not used");
            }
            previous = e;
            hadInstruction = true;
            previousLine = line;
        }
    }

    // Moves c to the first line after it whose first element calls a primitive or procedure and
    // that no ( since the abandoned instruction's start still holds open.
    bool ResumeAtALineThatCalls(Cursor& c, size_t instructionStart) const {
        int open = 0;
        for (size_t i = instructionStart; i < c.items.size(); ++i) {
            const Kind kind = c.items[i].kind;
            if (kind == Kind::OpenParen) ++open;
            if (kind == Kind::CloseParen) --open;
            if (kind != Kind::Line || i < c.i || open > 0 || i + 1 >= c.items.size()) continue;
            const SourceItem& first = c.items[i + 1];
            if (first.kind == Kind::Definition) break;
            const bool calls = first.kind == Kind::Word && InfixPrecedence(first, primitives_) == 0 &&
                               (Primitive(first.text) || procedures_.count(first.text));
            if (!calls) continue;
            c.i = i + 1;
            return true;
        }
        // A definition ends the list's instructions that depend on the abandoned one.
        for (size_t i = c.i; i < c.items.size(); ++i) {
            if (c.items[i].kind != Kind::Definition) continue;
            c.i = i;
            return true;
        }
        return false;
    }

    std::string ValueText(const Expr& e) const {
        const std::string typed = Typed(e);
        return typed.size() <= 24 && typed.find('\n') == std::string::npos ? typed : "this value";
    }

    // The value an instruction left, as the sentence about a minus after it names it.
    std::string LeftOverText(const Expr& e) const {
        if (e.type == Expr::Type::Call && !e.passedOn.empty()) return "the " + e.passedOn + " left by " + e.name;
        if (e.type == Expr::Type::Call) return "the value left by " + e.name;
        return "the " + ValueText(e) + " before it";
    }

    Expr ParseExpression(Cursor& c, int minPrecedence) { return ParseInfix(c, ParseOperand(c), minPrecedence); }

    // The infix operators after left, each taking as its second input what binds tighter than it.
    Expr ParseInfix(Cursor& c, Expr left, int minPrecedence) {
        if (Failed(left)) return left;
        while (c.i < c.items.size()) {
            const SourceItem& op = c.items[c.i];
            const int precedence = InfixPrecedence(op, primitives_);
            if (precedence == 0 || precedence < minPrecedence) break;
            ++c.i;
            Cursor right = c;
            right.valuesBefore = c.valuesBefore + 1;
            right.leftOver = nullptr;
            Expr r = ParseExpression(right, precedence + 1);
            c.i = right.i;
            if (r.type == Expr::Type::Abandoned) return r;
            if (r.type == Expr::Type::Missing) {
                Add(op.place, CheckLevel::Error, op.text + " needs 2 inputs");
                return Abandon();
            }
            left = Infix(op.text, left, r);
        }
        return left;
    }

    static Expr Abandon() {
        Expr e;
        e.type = Expr::Type::Abandoned;
        return e;
    }

    static Expr Infix(const std::string& op, const Expr& a, const Expr& b) {
        Expr e;
        e.type = Expr::Type::Infix;
        e.name = op;
        e.begin = a.begin;
        e.end = b.end;
        e.first = a.first;
        e.kind = In({"=", "<", ">"}, op) ? ValueKind::Word : ValueKind::Number;
        e.plainValue = a.plainValue && b.plainValue;
        if (a.constant && b.constant && e.kind == ValueKind::Number && !(op == "/" && b.number == 0)) {
            e.constant = true;
            e.number = op == "+"   ? a.number + b.number
                       : op == "-" ? a.number - b.number
                       : op == "*" ? a.number * b.number
                                   : a.number / b.number;
            if (op == "/") e.divisor = b.number;
        }
        return e;
    }

    Expr Single(const SourceItem& item, Expr::Type type) {
        Expr e;
        e.type = type;
        e.first = &item;
        e.begin = item.place.offset;
        e.end = item.place.offset + item.place.length;
        e.plainValue = true;
        return e;
    }

    // How deep operands nest (a call's inputs, parentheses, the lists run inside them). The evaluator
    // holds 250 frames, so an expression nested deeper fails when it runs; the checker leaves it
    // there rather than go down one C++ call a level.
    static constexpr int kDeepestOperand = 200;
    int operandDepth_ = 0;
    struct OperandLevel {
        explicit OperandLevel(int& depth) : depth_(depth) { ++depth_; }
        ~OperandLevel() { --depth_; }
        OperandLevel(const OperandLevel&) = delete;
        OperandLevel& operator=(const OperandLevel&) = delete;
        int& depth_;
    };

    Expr ParseOperand(Cursor& c) {
        const OperandLevel level(operandDepth_);
        if (operandDepth_ > kDeepestOperand) return Abandon();
        SkipLines(c);
        if (c.i >= c.items.size()) return Expr{};
        const SourceItem& item = c.items[c.i];
        switch (item.kind) {
            case Kind::Number: {
                ++c.i;
                Expr e = Single(item, Expr::Type::Literal);
                e.kind = ValueKind::Number;
                e.constant = true;
                e.number = item.number;
                return e;
            }
            case Kind::Quoted: {
                ++c.i;
                Expr e = Single(item, Expr::Type::Literal);
                e.kind = ValueKind::Word;
                return e;
            }
            case Kind::Colon: {
                ++c.i;
                Expr e = Single(item, Expr::Type::Variable);
                // The :B of "A:B is said once, with its quoted word.
                if (splitColons_.count(item.place.offset)) {
                    e.plainValue = false;
                } else {
                    CheckColonName(item);
                }
                return e;
            }
            case Kind::List: {
                ++c.i;
                Expr e = Single(item, Expr::Type::List);
                e.kind = ValueKind::List;
                e.list = &item;
                return e;
            }
            case Kind::OpenParen: return ParseGroup(c);
            case Kind::Word: break;
            default: return Expr{};  // a ) ends the inputs
        }
        if (item.text == "-") {
            const size_t at = c.i++;
            if (c.valuesBefore > 0) {
                const std::string what = c.leftOver ? LeftOverText(*c.leftOver) : "the value before it";
                Add(item.place, CheckLevel::Warning, "- takes " + what + " as its first input");
            }
            Cursor operand = c;
            Expr e = ParseOperand(operand);
            c.i = operand.i;
            if (Failed(e)) return e;
            e.begin = c.items[at].place.offset;
            e.first = &c.items[at];
            e.number = -e.number;
            return e;
        }
        if (InfixPrecedence(item, primitives_) > 0) return Abandon();
        return ParseCall(c);
    }

    // ( NAME inputs... ) or ( expression ).
    Expr ParseGroup(Cursor& c) {
        const SourceItem& open = c.items[c.i++];
        Cursor inside = c;
        inside.valuesBefore = c.valuesBefore;
        SkipLines(inside);
        Expr e;
        const bool call = inside.i < c.items.size() && c.items[inside.i].kind == Kind::Word &&
                          InfixPrecedence(c.items[inside.i], primitives_) == 0 && c.items[inside.i].text != "-";
        e = call ? ParseInfix(inside, ParseCall(inside), 1) : ParseExpression(inside, 1);
        if (e.type == Expr::Type::Abandoned) return e;
        bool extraSeen = false;
        for (;;) {
            SkipLines(inside);
            if (inside.i >= c.items.size()) {
                Add(open.place, CheckLevel::Error, "Missing ): this ( is not closed");
                return Abandon();
            }
            if (c.items[inside.i].kind == Kind::CloseParen) break;
            Cursor extraCursor = inside;
            extraCursor.leftOver = nullptr;
            Expr extra = ParseExpression(extraCursor, 1);
            inside.i = extraCursor.i;
            if (extra.type == Expr::Type::Abandoned) return extra;
            if (extra.type == Expr::Type::Missing) return Abandon();
            if (!extraSeen && call && e.type == Expr::Type::Call) {
                const size_t inputs = InputsOf(e.name);
                Add(extra, CheckLevel::Warning,
                    e.name + " takes " + std::to_string(inputs) + (inputs == 1 ? " input; " : " inputs; ") +
                        ValueText(extra) + " is not used");
            }
            extraSeen = true;
        }
        const SourceItem& close = c.items[inside.i];
        c.i = inside.i + 1;
        if (e.type == Expr::Type::Missing) return Abandon();
        Expr group = e;
        group.type = e.type == Expr::Type::Call ? Expr::Type::Call : Expr::Type::Group;
        group.begin = open.place.offset;
        group.end = close.place.offset + close.place.length;
        group.first = &open;
        return group;
    }

    size_t InputsOf(const std::string& name) const {
        if (const PrimitiveRow* row = Primitive(name)) return size_t(row->inputs);
        const auto found = procedures_.find(name);
        return found == procedures_.end() ? 0 : found->second.inputs;
    }

    bool Hidden(const std::string& name, const ListContext& context) const {
        if (!context.procedure || Primitive(name) || !procedures_.count(name)) return false;
        const std::vector<std::string>& inputs = context.procedure->inputs;
        return std::find(inputs.begin(), inputs.end(), name) != inputs.end();
    }

    // A call of a name nobody defines: what it most likely is, said once at the word.
    void UnknownName(const SourceItem& item) {
        const std::string& name = item.text;
        const std::string typed = Typed(item.place.offset, item.place.offset + item.place.length);
        char op = 0;
        if (const std::string spaced = WithBlanksAroundOperator(typed, op); !spaced.empty()) {
            Add(item.place, CheckLevel::Warning, GluedOperatorSentence(typed, op, spaced));
            return;
        }
        size_t digits = name.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
        const std::string stem = name.substr(0, digits);
        if (digits > 0 && digits < name.size() && (Primitive(stem) || procedures_.count(stem))) {
            Add(item.place, CheckLevel::Error,
                name + " is not defined (did you mean " + stem + " " + name.substr(digits) + "?)");
            return;
        }
        if (given_.count(name)) {
            Add(item.place, CheckLevel::Error, VariableWithoutColonSentence(name));
            return;
        }
        if (name == "END") {
            Add(item.place, CheckLevel::Error, "END here ends no TO");
            return;
        }
        std::vector<std::string> callable = PrimitiveNames();
        for (const auto& [procedure, unused] : procedures_) callable.push_back(procedure);
        const std::string near = NearestName(name, callable);
        Add(item.place, CheckLevel::Error,
            name + " is not defined" + (near.empty() ? "" : " (did you mean " + near + "?)"));
    }

    Expr ParseCall(Cursor& c) {
        const SourceItem& item = c.items[c.i++];
        const std::string& name = item.text;
        const PrimitiveRow* row = Primitive(name);
        const auto procedure = procedures_.find(name);
        if (Hidden(name, c.context)) {
            Add(item.place, CheckLevel::Warning, InputHidesProcedureSentence(name, c.context.procedure->text));
            return Abandon();
        }
        if (!row && procedure == procedures_.end()) {
            if (In({"TRUE", "FALSE", "NOTHING"}, name)) {  // a constant is its own value
                Expr e = Single(item, Expr::Type::Literal);
                e.kind = ValueKind::Word;
                return e;
            }
            // An input holds a function only in a program that makes function values.
            const bool mayCall = mayCall_.count(name) || (functionValues_ && inputs_.count(name));
            if (!mayCall && !codeAsData_) UnknownName(item);
            return Abandon();
        }
        if (c.context.procedure && name == c.context.procedure->text && !selfCall_) selfCall_ = &item;
        Expr e = Single(item, Expr::Type::Call);
        e.name = name;
        e.plainValue =
            row && row->value == PrimitiveRow::Value::Output && OnlyGivesAValue(name) && !In({"RANDOM", "RAND"}, name);
        e.kind = row ? KindOfPrimitive(name) : ValueKind::Unknown;
        const size_t inputs = row ? size_t(row->inputs) : procedure->second.inputs;
        std::vector<Expr> given;
        for (size_t k = 0; k < inputs; ++k) {
            Cursor input = c;
            input.valuesBefore = c.valuesBefore + int(k);
            if (k > 0) input.leftOver = nullptr;
            Expr value = ParseExpression(input, 1);
            c.i = input.i;
            if (value.type == Expr::Type::Abandoned) return value;
            if (value.type == Expr::Type::Missing) {
                const std::string sentence =
                    name + " needs " + std::to_string(inputs) + (inputs == 1 ? " input" : " inputs");
                Add(item.place, CheckLevel::Error, sentence);
                return Abandon();
            }
            if (row) CheckInput(c, e, k, value);
            e.end = value.end;
            given.push_back(value);
        }
        // PRINT "big gives BIG, MAKE "x 5 gives 5: the value is the (last) input's.
        if (row && (PassesInputOn(name) || name == "MAKE") && !given.empty()) {
            e.kind = given.back().kind;
            if (given.back().type == Expr::Type::Literal) e.passedOn = Typed(given.back());
        }
        return e;
    }

    void CheckInput(const Cursor& c, const Expr& call, size_t k, const Expr& value) {
        const std::string& name = call.name;
        if (const ListInput* list = ListInputOf(name, k)) {
            if (value.type == Expr::Type::List) {
                const Role role = list->expressions ? Role::Expressions : Role::Instructions;
                AnalyzeList(value.list->items, {role, c.context.procedure});
            } else if (list->mustBeList && (value.kind == ValueKind::Number || value.kind == ValueKind::Word)) {
                const std::string fixed = Typed(call.begin, value.begin) + "[" + Typed(value) + "]";
                const bool conditional = name.rfind("IF", 0) == 0;
                Add(value, CheckLevel::Error,
                    conditional ? name + " takes a list of instructions: " + fixed
                                : name + " needs a list as its " + Ordinal(k) + " input: " + fixed);
            }
        }
        if (In({"RIGHT", "RT", "LEFT", "LT"}, name) && value.constant && value.number != std::trunc(value.number))
            Turn(value);
        if (In({"SETPENCOLOR", "SETPC", "SETBACKGROUND", "SETBG", "SETFILLCOLOR", "SETFC"}, name) &&
            value.type == Expr::Type::Literal && value.kind == ValueKind::Word) {
            const std::string word = value.first->text;
            if (std::find(ColourWordNames().begin(), ColourWordNames().end(), word) != ColourWordNames().end())
                Add(value, CheckLevel::Error, ColourWordSentence(word));
        }
    }

    void Turn(const Expr& value) {
        const double turned = std::trunc(value.number);
        char degrees[32];
        std::snprintf(degrees, sizeof degrees, "%.0f", turned);
        std::string sentence = "headings are whole degrees: " + Typed(value) + " turns " + degrees;
        const double n = value.divisor;
        if (n >= 2 && n == std::trunc(n) && n <= 1000) {
            char total[64];
            std::snprintf(total, sizeof total, ", so %.0f turns make %.0f", n, n * turned);
            sentence += total;
        }
        Add(value, CheckLevel::Warning, sentence);
    }

    void CheckColonName(const SourceItem& item) {
        const std::string& name = item.text;
        if (given_.count(name) || namesUnknown_) return;
        const std::string typed = Typed(item.place.offset + 1, item.place.offset + item.place.length);
        char op = 0;
        if (const std::string spaced = WithBlanksAroundOperator(typed, op); !spaced.empty()) {
            Add(item.place, CheckLevel::Warning, GluedOperatorSentence(":" + name, op, ":" + spaced));
            return;
        }
        const std::vector<std::string> names(given_.begin(), given_.end());
        const std::string near = NearestName(name, names);
        Add(item.place, CheckLevel::Warning,
            name + " is never given a value" + (near.empty() ? "" : " (did you mean " + near + "?)"));
    }

    void AnalyzeDefinition(const SourceItem& definition) {
        if (Primitive(definition.text))
            Add(definition.namePlace, CheckLevel::Error, definition.text + " is a primitive: choose another name");
        selfCall_ = nullptr;
        AnalyzeList(definition.items, {Role::Body, &definition});
        if (selfCall_ && !MayEnd(definition.items))
            Add(selfCall_->place, CheckLevel::Warning, definition.text + " calls itself with no way to stop");
        selfCall_ = nullptr;
    }

    static bool MayEnd(const std::vector<SourceItem>& items) {
        for (const SourceItem& item : items) {
            if (item.kind == Kind::Word && EndsAProcedure(item.text)) return true;
            if (item.kind == Kind::List && MayEnd(item.items)) return true;
        }
        return false;
    }

    // Words the reader splits where a learner sees one: "a:b (a quoted word and :b), :a+:b (:a+ and
    // :b). Said once, at the first part; the parts are not checked again on their own.
    void SplitWords(const std::vector<SourceItem>& items) {
        for (size_t i = 0; i < items.size(); ++i) {
            const SourceItem& item = items[i];
            if (item.kind == Kind::List || item.kind == Kind::Definition) SplitWords(item.items);
            if (i + 1 >= items.size()) continue;
            const SourceItem& next = items[i + 1];
            const size_t end = next.place.offset + next.place.length;
            if (next.place.offset != item.place.offset + item.place.length || next.text.empty()) continue;
            const std::string typed = Typed(item.place.offset + 1, end);
            if (typed.find_first_of(" \t\r\n") != std::string::npos) continue;
            const std::string first = Typed(item.place.offset + 1, next.place.offset);
            if (item.kind == Kind::Quoted && next.kind == Kind::Colon && !item.text.empty()) {
                splitColons_.insert(next.place.offset);
                Add(item.place.offset, end - item.place.offset, CheckLevel::Warning,
                    "\"" + Upper(typed) + " is read as \"" + item.text + " and :" + next.text + "; write \"|" + typed +
                        "|");
            } else if (item.kind == Kind::Colon && first.size() > 1 &&
                       kOperatorCharacters.find(first.back()) != std::string_view::npos &&
                       (next.kind == Kind::Colon || next.kind == Kind::Number)) {
                splitColons_.insert(item.place.offset);
                splitColons_.insert(next.place.offset);
                const char op = first.back();
                const std::string spaced =
                    ":" + first.substr(0, first.size() - 1) + " " + op + " " + Typed(next.place.offset, end);
                Add(item.place.offset, end - item.place.offset, CheckLevel::Warning,
                    ":" + Upper(typed) + " is read as :" + item.text + " and " + Upper(Typed(next.place.offset, end)) +
                        "; put blanks around " + op + ": " + spaced);
            }
        }
    }

    std::string_view text_;
    std::vector<size_t> lineStarts_;
    std::map<std::string, const PrimitiveRow*> primitives_;
    std::map<std::string, Procedure> procedures_;
    std::set<std::string> given_;       // names that get a value somewhere
    std::set<std::string> mayCall_;     // names that may hold a function
    std::set<std::string> inputs_;      // every procedure's input names
    std::set<std::string> colonNames_;  // every :name written
    bool functionValues_ = false;       // the program makes function values (FUNCTION, THING, :SQUARE)
    bool namesUnknown_ = false;         // some value is given to a name computed while running
    bool codeAsData_ = false;           // a TO written as data
    const SourceItem* selfCall_ = nullptr;
    std::set<size_t> splitColons_;  // the :names SplitWords has spoken of
    std::vector<CheckFinding> findings_;
};

}  // namespace

std::vector<CheckFinding> CheckProgram(std::string_view text) { return Checker(text).Run(); }

std::string FormatFinding(std::string_view file, const CheckFinding& finding) {
    return std::string(file) + ":" + std::to_string(finding.line) + ":" + std::to_string(finding.column) + ": " +
           (finding.level == CheckLevel::Error ? "error: " : "warning: ") + finding.sentence;
}
