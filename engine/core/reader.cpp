// The reader: turns program text and typed lines into Logo lists.
//
// Both entries work on a byte range whose end holds a NUL. Tokens are read into "chunks": a list of
// one cell (the token) or, in program mode, two cells (the quote or colon word and the word after
// it). A chunk is appended to the list being built by linking its cells after the list's last cell.
//
// Read errors unwind to the entry that started the read through ReadFailure; any other engine
// error unwinds as LogoUnwind. Nodes built before an error are simply left for the collector.
#include "engine/core/reader.h"

#include "engine/core/list_builder.h"
#include "engine/core/nodes.h"
#include "engine/core/notices.h"
#include "engine/core/number_syntax.h"
#include "engine/core/words.h"

namespace {

constexpr int kMaxPlainWord = 30;       // a 31st byte is read error 21
constexpr int kMaxBarQuotedStore = 30;  // storing a 30th byte and going on is read error 21

bool Exhausted(const ReaderState& r) { return r.pos >= r.end; }

void CountLine(Interp& I) { I.host.lineCounter = int32_t(uint32_t(I.host.lineCounter) + 1u); }

// Sets `reading` for the length of one entry and restores the earlier setting on every way out,
// so a READLIST read inside an evaluation leaves the flag as it found it.
class ReadingScope {
public:
    explicit ReadingScope(ReaderState& r) : r_(r), saved_(r.reading) { r_.reading = true; }
    ~ReadingScope() { r_.reading = saved_; }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

private:
    ReaderState& r_;
    bool saved_;
};

NodeRef Single(Interp& I, NodeRef element) { return Cons(I, element, kEmptyList); }

// A comment runs up to, not including, its line feed.
void SkipComment(ReaderState& r) {
    while (!Exhausted(r) && *r.pos != '\n') ++r.pos;
}

// Passes blanks and comments. A line feed is a blank only inside brackets, where it is counted;
// a comment stops before its line feed so that, at depth 0, the line feed still makes a LINE node.
void SkipBlanks(Interp& I) {
    ReaderState& r = I.reader;
    while (!Exhausted(r)) {
        char c = *r.pos;
        if (c == ' ' || c == '\t' || c == '\r') {
            ++r.pos;
        } else if (c == '\n' && r.bracketDepth > 0) {
            ++r.pos;
            CountLine(I);
        } else if (c == ';') {
            SkipComment(r);
        } else {
            return;
        }
    }
}

// Within a TO title line: spaces, tabs and comments; a carriage return or line feed ends the line.
void SkipWithinLine(ReaderState& r) {
    while (!Exhausted(r)) {
        char c = *r.pos;
        if (c == ' ' || c == '\t') {
            ++r.pos;
        } else if (c == ';') {
            SkipComment(r);
        } else {
            return;
        }
    }
}

bool AtLineEnd(const ReaderState& r) { return Exhausted(r) || *r.pos == '\n' || *r.pos == '\r'; }

NodeRef ReadPlainWord(Interp& I) {
    ReaderState& r = I.reader;
    int length = 0;
    while (!Exhausted(r) && !IsDelimiter(*r.pos)) {
        if (length == kMaxPlainWord) ReadError(I, Message::WordTooLong);
        char c = *r.pos++;
        if (r.foldCase && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        r.wordBuffer[length++] = c;
    }
    r.wordBuffer[length] = '\0';
    return Intern(I, r.wordBuffer, size_t(length));
}

// Between bars every byte counts, blanks and line feeds included; "||" stores one bar.
// The text is never case folded, and a line feed inside it is not counted.
NodeRef ReadBarQuotedWord(Interp& I) {
    ReaderState& r = I.reader;
    ++r.pos;  // the opening bar
    int length = 0;
    for (;;) {
        if (Exhausted(r)) ReadError(I, Message::BarExpected);
        if (length == kMaxBarQuotedStore) ReadError(I, Message::WordTooLong);
        char c = *r.pos++;
        if (c == '|') {
            if (Exhausted(r) || *r.pos != '|') break;
            ++r.pos;  // the second bar of a doubled bar
        }
        r.wordBuffer[length++] = c;
    }
    r.wordBuffer[length] = '\0';
    return Intern(I, r.wordBuffer, size_t(length));
}

// A word after blanks; kNoNode when the text ends first. May give the empty word, when the byte
// found is already a delimiter.
NodeRef ReadWord(Interp& I) {
    SkipBlanks(I);
    if (Exhausted(I.reader)) return kNoNode;
    return *I.reader.pos == '|' ? ReadBarQuotedWord(I) : ReadPlainWord(I);
}

NodeRef ReadToken(Interp& I);

// After a quote or a colon: in program mode the pair of it and the word after it.
NodeRef ReadPrefixed(Interp& I, NodeRef prefix, Message missingWordMessage) {
    ++I.reader.pos;
    if (!I.reader.programMode) return Single(I, prefix);
    NodeRef word = ReadWord(I);
    if (word == kNoNode) ReadError(I, missingWordMessage);
    return Cons(I, prefix, Single(I, word));
}

NodeRef ReadList(Interp& I) {
    ReaderState& r = I.reader;
    ++r.pos;  // the [
    ++r.bracketDepth;
    const int32_t openedOn = I.host.lineCounter;  // "Missing ]" names the line of this [
    ListBuilder list;
    for (;;) {
        SkipBlanks(I);
        if (Exhausted(r)) ReadErrorAt(I, Message::MissingCloseBracket, openedOn);
        if (*r.pos == ']') break;
        NodeRef chunk = ReadToken(I);
        if (chunk == kNoNode) ReadErrorAt(I, Message::MissingCloseBracket, openedOn);
        list.AppendCells(I, chunk);
    }
    ++r.pos;  // the ]
    --r.bracketDepth;
    return Single(I, list.head);
}

// A number, or failing that a word. An integer ends at its delimiter; the float test runs to the
// read end, so a float in the middle of a text is read as a word and becomes a number in Intern.
NodeRef ReadNumberOrWord(Interp& I) {
    ReaderState& r = I.reader;
    int16_t integer;
    const char* stop;
    if (ParseInteger(r.pos, r.end, &integer, &stop)) {
        r.pos = stop;
        return Single(I, MakeInteger(I, integer));
    }
    double real;
    if (ParseFloat(I, r.pos, r.end, &real)) {
        r.pos = r.end;
        return Single(I, MakeFloat(I, real));
    }
    NodeRef word = ReadWord(I);
    return word == kNoNode ? kNoNode : Single(I, word);
}

// One chunk, or kNoNode when the text is exhausted.
NodeRef ReadToken(Interp& I) {
    ReaderState& r = I.reader;
    const ConstantWords& k = I.words.k;
    SkipBlanks(I);
    if (Exhausted(r)) return kNoNode;
    switch (*r.pos) {
        case '"': return ReadPrefixed(I, k.quote, Message::NoWordAfterQuote);
        case ':': return ReadPrefixed(I, k.colon, Message::NoWordAfterColon);
        case '[': return ReadList(I);
        case ']': ReadError(I, Message::UnexpectedCloseBracket);
        case '(': ++r.pos; return Single(I, k.openParen);
        case ')': ++r.pos; return Single(I, k.closeParen);
        case '\n':
            ++r.pos;
            CountLine(I);
            return Single(I, MakeLine(I, I.host.lineCounter));
        default: return ReadNumberOrWord(I);
    }
}

// Drops the LINE nodes that end a body, keeping at least its first element (the title line).
void DropTrailingLines(Interp& I, NodeRef body) {
    NodeRef keepUpTo = body;
    for (NodeRef cell = Rest(I, body); cell != kEmptyList; cell = Rest(I, cell)) {
        if (TypeOf(I, First(I, cell)) != NodeType::Line) keepUpTo = cell;
    }
    SetRest(I, keepUpTo, kEmptyList);
}

// After a TO chunk: the name, the input list and the body, as a three-element chunk.
NodeRef ReadDefinition(Interp& I) {
    ReaderState& r = I.reader;
    SkipWithinLine(r);
    ListBuilder body;
    body.Append(I, MakeLine(I, I.host.lineCounter));

    if (Exhausted(r) || IsDelimiter(*r.pos)) ReadError(I, Message::NoFunctionName);
    NodeRef name = ReadWord(I);

    ListBuilder inputs;
    for (;;) {
        SkipWithinLine(r);
        if (AtLineEnd(r)) break;
        if (*r.pos != ':') ReadError(I, Message::ColonExpected);
        ++r.pos;
        NodeRef input = ReadWord(I);
        if (input == kNoNode) ReadError(I, Message::NoFunctionInput);
        inputs.Append(I, input);
    }

    for (;;) {
        NodeRef chunk = ReadToken(I);
        if (chunk == kNoNode) ReadErrorAt(I, Message::MissingEnd, LineValue(I, First(I, body.head)));  // TO's line
        if (First(I, chunk) == I.words.k.end) break;
        body.AppendCells(I, chunk);
    }
    DropTrailingLines(I, body.head);

    return Cons(I, name, Cons(I, inputs.head, Single(I, body.head)));
}

ReadResult ReadProgramTokens(Interp& I) {
    ListBuilder program;
    for (NodeRef chunk = ReadToken(I); chunk != kNoNode; chunk = ReadToken(I)) {
        program.AppendCells(I, chunk);
        if (First(I, chunk) == I.words.k.to) program.AppendCells(I, ReadDefinition(I));
    }
    return {true, program.head};
}

ReadResult ReadLineTokens(Interp& I) {
    ListBuilder line;
    for (;;) {
        SkipBlanks(I);
        if (Exhausted(I.reader)) break;
        NodeRef chunk = ReadToken(I);
        if (chunk == kNoNode) break;
        line.AppendCells(I, chunk);
    }
    return {true, line.head};
}

void StartRead(Interp& I, const char* start, const char* end, bool programMode, bool foldCase, int depth) {
    ReaderState& r = I.reader;
    r.pos = start;
    r.end = end;
    r.programMode = programMode;
    r.foldCase = foldCase;
    r.bracketDepth = depth;
}

}  // namespace

ReadResult ReadProgram(Interp& I, const char* start, const char* end) {
    ReadingScope scope(I.reader);
    ReserveOpenForReader reserve(I.nodes);  // a wedged store can still read a text that frees it
    StartRead(I, start, end, /*programMode=*/true, /*foldCase=*/true, /*depth=*/0);
    try {
        return ReadProgramTokens(I);
    } catch (const ReadFailure& failure) {
        return {false, kEmptyList, failure.message};
    } catch (const LogoUnwind&) {  // the engine's recovery point while a program is read
        return {false, kEmptyList};
    }
}

ReadResult ReadLineList(Interp& I, const char* start, const char* end) {
    ReadingScope scope(I.reader);
    StartRead(I, start, end, /*programMode=*/false, I.reader.caseConvert, /*depth=*/1);
    try {
        return ReadLineTokens(I);
    } catch (const ReadFailure& failure) {
        return {false, kEmptyList, failure.message};
    }
}
