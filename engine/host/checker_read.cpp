// Reading a program text for the checker: the engine's own reader, in an interpreter of its own,
// then a walk along the read list and the text together that gives every element its place.
#include "engine/host/checker_read.h"

#include <algorithm>
#include <memory>

#include "engine/core/nodes.h"
#include "engine/core/number_syntax.h"
#include "engine/core/reader.h"
#include "engine/core/words.h"
#include "engine/primitives/core_table.h"

namespace {

// An interpreter with the core table only: enough for the reader's constant words. Its notices
// are kept, never shown.
class ReaderInterp {
public:
    ReaderInterp() : I_(std::make_unique<Interp>()) {
        Interp& I = *I_;
        if (!NodeStoreCreate(I)) return;
        created_ = true;
        I.host.services.context = this;
        I.host.services.showNotice = [](Interp& in, const char* text) {
            static_cast<ReaderInterp*>(in.host.services.context)->notice = text;
        };
        I.host.services.writeConsole = [](Interp&, const char*, size_t) {};
        BuildCoreTable(I);
        MarkPermanent(I);
    }
    ~ReaderInterp() {
        if (!created_) return;
        SymbolTableDestroy(*I_);
        NodeStoreDestroy(*I_);
    }
    ReaderInterp(const ReaderInterp&) = delete;
    ReaderInterp& operator=(const ReaderInterp&) = delete;

    bool Ready() const { return created_; }
    Interp& interp() { return *I_; }
    std::string notice;

private:
    std::unique_ptr<Interp> I_;
    bool created_ = false;
};

// Where each line of a text starts, for the line and column of an offset.
class LineStarts {
public:
    explicit LineStarts(std::string_view text) {
        starts_.push_back(0);
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') starts_.push_back(i + 1);
    }
    SourcePlace Place(size_t start, size_t end) const {
        const auto after = std::upper_bound(starts_.begin(), starts_.end(), start);
        const size_t line = size_t(after - starts_.begin());
        return {int(line), int(start - starts_[line - 1] + 1), start, end - start};
    }

private:
    std::vector<size_t> starts_;
};

// Follows the text along the read list: before each element it passes what the reader passed
// (blanks, comments, line feeds inside brackets) and takes the bytes the element was read from.
class Follower {
public:
    // Follows the piece [begin, end) of text; the places count lines and columns in the whole text.
    Follower(const Interp& I, std::string_view text, const LineStarts& lines, size_t begin, size_t end)
        : I_(I), text_(text.substr(0, end)), lines_(lines), pos_(begin) {}

    SourcePlace Place(size_t start, size_t end) const { return lines_.Place(start, end); }

    bool Lost() const { return lost_; }

    void TopLevel(NodeRef list, std::vector<SourceItem>& out) { Elements(list, out, /*topLevel=*/true); }

private:
    bool Exhausted() const { return pos_ >= text_.size(); }
    char At() const { return Exhausted() ? '\0' : text_[pos_]; }

    void SkipComment() {
        while (!Exhausted() && text_[pos_] != '\n') ++pos_;
    }
    void SkipBlanks() {
        while (!Exhausted()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\r' || (c == '\n' && depth_ > 0)) {
                ++pos_;
            } else if (c == ';') {
                SkipComment();
            } else {
                return;
            }
        }
    }
    void SkipWithinLine() {
        while (!Exhausted()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t') {
                ++pos_;
            } else if (c == ';') {
                SkipComment();
            } else {
                return;
            }
        }
    }
    // Takes one word as the reader does: between bars, or up to the next delimiter.
    void TakeWord() {
        if (At() != '|') {
            while (!Exhausted() && !IsDelimiter(text_[pos_])) ++pos_;
            return;
        }
        ++pos_;
        while (!Exhausted()) {
            const char c = text_[pos_++];
            if (c != '|') continue;
            if (Exhausted() || text_[pos_] != '|') return;
            ++pos_;
        }
    }
    // The text of a node the reader made from the bytes since start: a word's name, or for a number
    // (the reader makes numbers of number texts wherever they stand, after " and : too) its text.
    std::string TextOf(NodeRef node, size_t start) const {
        if (TypeOf(I_, node) == NodeType::Word) return WordName(I_, node);
        std::string typed(text_.substr(start, pos_ - start));
        for (char& c : typed) c = char(std::toupper(static_cast<unsigned char>(c)));
        return typed;
    }

    bool Expect(char c) {
        if (At() != c) lost_ = true;
        if (lost_) return false;
        ++pos_;
        return true;
    }

    void Elements(NodeRef list, std::vector<SourceItem>& out, bool topLevel) {
        const ConstantWords& k = I_.words.k;
        for (NodeRef cell = list; cell != kEmptyList && !lost_; cell = Rest(I_, cell)) {
            const NodeRef element = First(I_, cell);
            SkipBlanks();
            const size_t start = pos_;
            SourceItem item;
            switch (TypeOf(I_, element)) {
                case NodeType::Line:
                    item.kind = SourceItem::Kind::Line;
                    Expect('\n');
                    break;
                case NodeType::List:
                    item.kind = SourceItem::Kind::List;
                    if (!Expect('[')) return;
                    ++depth_;
                    Elements(element, item.items, false);
                    SkipBlanks();
                    Expect(']');
                    --depth_;
                    break;
                case NodeType::Integer:
                case NodeType::FloatNum:
                    item.kind = SourceItem::Kind::Number;
                    item.number = NumberValue(I_, element);
                    TakeWord();
                    item.text = std::string(text_.substr(start, pos_ - start));
                    break;
                case NodeType::Word: {
                    const char c = At();
                    const bool prefix = (c == '"' && element == k.quote) || (c == ':' && element == k.colon);
                    if (prefix && Rest(I_, cell) != kEmptyList) {
                        item.kind = c == '"' ? SourceItem::Kind::Quoted : SourceItem::Kind::Colon;
                        ++pos_;
                        SkipBlanks();
                        const size_t wordStart = pos_;
                        TakeWord();
                        cell = Rest(I_, cell);
                        item.text = TextOf(First(I_, cell), wordStart);
                    } else if (c == '(' && element == k.openParen) {
                        item.kind = SourceItem::Kind::OpenParen;
                        ++pos_;
                    } else if (c == ')' && element == k.closeParen) {
                        item.kind = SourceItem::Kind::CloseParen;
                        ++pos_;
                    } else {
                        TakeWord();
                        item.text = WordName(I_, element);
                        if (topLevel && element == k.to && Rest(I_, cell) != kEmptyList) {
                            out.push_back(std::move(item));
                            out.back().place = Place(start, pos_);
                            cell = Definition(Rest(I_, cell), out.back());
                            continue;
                        }
                    }
                    break;
                }
                default: lost_ = true; return;
            }
            if (pos_ == start && item.kind != SourceItem::Kind::Word) lost_ = true;
            item.place = Place(start, pos_);
            out.push_back(std::move(item));
        }
    }

    // The three cells after TO: name, inputs, body. Turns the TO item into the Definition and
    // gives back the body's cell, after which the walk goes on.
    NodeRef Definition(NodeRef nameCell, SourceItem& item) {
        const size_t start = item.place.offset;
        item.kind = SourceItem::Kind::Definition;
        SkipWithinLine();
        const size_t nameStart = pos_;
        TakeWord();
        item.text = TextOf(First(I_, nameCell), nameStart);
        item.namePlace = Place(nameStart, pos_);
        const NodeRef inputsCell = Rest(I_, nameCell);
        const NodeRef bodyCell = Rest(I_, inputsCell);
        for (NodeRef in = First(I_, inputsCell); in != kEmptyList && !lost_; in = Rest(I_, in)) {
            SkipWithinLine();
            const size_t inputStart = pos_;
            if (!Expect(':')) break;
            SkipBlanks();
            const size_t wordStart = pos_;
            TakeWord();
            item.inputs.emplace_back(TextOf(First(I_, in), wordStart));
            item.inputPlaces.push_back(Place(inputStart, pos_));
        }
        // The body begins with the title line's LINE node, which no byte of the text stands for.
        const NodeRef body = First(I_, bodyCell);
        if (!lost_) Elements(Rest(I_, body), item.items, false);
        // The reader dropped the line feeds before END.
        for (;;) {
            SkipBlanks();
            if (At() != '\n') break;
            ++pos_;
        }
        const size_t endStart = pos_;
        TakeWord();
        if (pos_ == endStart) lost_ = true;
        item.place = Place(start, pos_);
        return bodyCell;
    }

    const Interp& I_;
    std::string_view text_;
    const LineStarts& lines_;
    size_t pos_;
    int depth_ = 0;
    bool lost_ = false;
};

// One pass over a text as the reader goes through it at its top level: comments and words between
// bars passed over, brackets counted, TO ... END followed. It gives where the outermost [ still
// open and the TO without its END stand, and the line starts at which a read may begin afresh:
// outside brackets and definitions.
struct TopLevelScan {
    std::vector<size_t> lineStarts;  // after a line feed at the top level
    size_t openBracket;              // text.size() when none is open
    size_t openDefinition;
    size_t deepest = 0;  // the most brackets open at once
};

TopLevelScan ScanTopLevel(std::string_view text) {
    TopLevelScan scan{{}, text.size(), text.size()};
    std::vector<size_t> brackets;
    bool inDefinition = false;
    size_t definition = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ';') {
            while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
        } else if (c == '|') {
            for (++i; i < text.size(); ++i) {
                if (text[i] != '|') continue;
                if (i + 1 < text.size() && text[i + 1] == '|') {
                    ++i;
                    continue;
                }
                break;
            }
        } else if (c == '[') {
            brackets.push_back(i);
            scan.deepest = std::max(scan.deepest, brackets.size());
        } else if (c == ']') {
            if (!brackets.empty()) brackets.pop_back();
        } else if (c == '\n') {
            if (brackets.empty() && !inDefinition) scan.lineStarts.push_back(i + 1);
        } else if (!IsDelimiter(c) && brackets.empty() && (i == 0 || IsDelimiter(text[i - 1]))) {
            size_t end = i;
            while (end < text.size() && !IsDelimiter(text[end]) && text[end] != '|') ++end;
            std::string word(text.substr(i, end - i));
            for (char& ch : word) ch = char(std::toupper(static_cast<unsigned char>(ch)));
            const bool data = i > 0 && (text[i - 1] == '"' || text[i - 1] == ':');
            if (!data && word == "TO" && !inDefinition) {
                inDefinition = true;
                definition = i;
            } else if (!data && word == "END" && inDefinition) {
                inDefinition = false;
            }
            i = end - 1;
        }
    }
    if (!brackets.empty()) scan.openBracket = brackets.front();
    if (inDefinition) scan.openDefinition = definition;
    return scan;
}

// The pieces a long text is read in, each at most about kPieceBytes: the node store of one reader
// holds the elements of some 30000 characters of program. A definition longer than that is one piece.
constexpr size_t kPieceBytes = 8000;

std::vector<size_t> PieceStarts(std::string_view text) {
    std::vector<size_t> starts = {0};
    if (text.size() <= kPieceBytes) return starts;
    size_t last = 0;
    for (const size_t line : ScanTopLevel(text).lineStarts) {
        if (line - starts.back() > kPieceBytes && last > starts.back()) starts.push_back(last);
        last = line;
    }
    if (text.size() - starts.back() > kPieceBytes && last > starts.back() && last < text.size()) starts.push_back(last);
    return starts;
}

// Reads the piece [begin, end) of text into result; false after a read error, which it notes.
bool ReadPiece(std::string_view text, const LineStarts& lines, size_t begin, size_t end, SourceRead& result) {
    ReaderInterp reader;
    if (!reader.Ready()) return false;
    Interp& I = reader.interp();
    const std::string copy(text.substr(begin, end - begin));  // the reader wants a NUL after its text
    const ReadResult read = ReadProgram(I, copy.c_str(), copy.c_str() + copy.size());
    if (!read.ok) {
        result.notice = reader.notice.empty() ? "Read error" : reader.notice;
        size_t at = size_t(std::max<std::ptrdiff_t>(0, I.reader.pos - copy.c_str()));
        if (read.readError == kReadErrorMissingEnd) at = ScanTopLevel(copy).openDefinition;
        if (read.readError == kReadErrorMissingClose) at = ScanTopLevel(copy).openBracket;
        at = std::min(begin + at, text.size());
        result.errorPlace = lines.Place(at, at < text.size() ? at + 1 : at);
        return false;
    }
    Follower follow(I, text, lines, begin, end);
    follow.TopLevel(read.list, result.items);
    if (follow.Lost()) result.placed = false;
    return true;
}

}  // namespace

// Lists nested deeper than this are no program a person wrote; the reader and the walks here go
// down one C++ call a level, and a text typed into the workbench or the page must not take the
// stack with it.
constexpr size_t kDeepestNesting = 200;

SourceRead ReadSource(std::string_view text) {
    SourceRead result;
    if (ScanTopLevel(text).deepest > kDeepestNesting) return result;  // neither read nor placed
    const LineStarts lines(text);
    const std::vector<size_t> starts = PieceStarts(text);
    result.placed = true;
    for (size_t i = 0; i < starts.size(); ++i) {
        const size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        if (!ReadPiece(text, lines, starts[i], end, result)) {
            result.items.clear();
            result.placed = false;
            return result;
        }
    }
    result.ok = true;
    if (!result.placed) result.items.clear();
    return result;
}
