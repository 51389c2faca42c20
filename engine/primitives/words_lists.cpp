// Words and lists taken apart and built, variables, property lists.
// Character operations work on a value's text: a word's name, an INTEGER's "%d" form or a
// FLOATNUM's "%g" form. Every result made of characters goes through Intern, so a text with a
// number form comes back as a number: LAST "A1 is the INTEGER 1.
#include <cstdio>
#include <cstring>

#include "engine/core/errors.h"
#include "engine/core/evaluator.h"
#include "engine/core/inputs.h"
#include "engine/core/list_builder.h"
#include "engine/core/list_cases.h"
#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "engine/primitives/handlers.h"

namespace {

// A joined WORD holds at most 31 characters; longer joins are refused with message 21.
constexpr size_t kLongestJoinedWord = 31;

// The text of a word or number. `text` points into the word's record or into `digits`;
// "%d" and "%g" never fill the 32 bytes.
struct ValueText {
    char digits[32];
    const char* text = nullptr;
    size_t length = 0;
};

// False for the values that have no text (lists, functions, turtles, arrays, line markers).
bool TextOf(const Interp& I, NodeRef value, ValueText* out) {
    switch (TypeOf(I, value)) {
        case NodeType::Word:
            out->text = WordName(I, value);
            out->length = std::strlen(out->text);
            return true;
        case NodeType::Integer:
            out->length = size_t(std::snprintf(out->digits, sizeof out->digits, "%d", int(IntegerValue(I, value))));
            out->text = out->digits;
            return true;
        case NodeType::FloatNum:
            out->length = size_t(std::snprintf(out->digits, sizeof out->digits, "%g", double(FloatValue(I, value))));
            out->text = out->digits;
            return true;
        default: return false;
    }
}

// The text of an input that a character operation needs non-empty (message 3 otherwise).
ValueText NonEmptyTextOf(Interp& I, NodeRef value) {
    ValueText t;
    if (!TextOf(I, value, &t) || t.length == 0) RaiseBadInput(I, value);
    return t;
}

// New copies of the cells of `list` (the elements themselves are shared), followed by `end`.
// A store that fills up while the copy is made is collected with the copy so far held.
NodeRef CopyCells(Interp& I, NodeRef list, NodeRef end) {
    ListBuilder copy;
    const HeldForCollection held(I, {&list, &end, &copy.head});
    for (NodeRef cell = list; IsNonEmptyList(I, cell); cell = Rest(I, cell)) copy.Append(I, First(I, cell));
    return copy.FinishWith(I, end);
}

// Property lists alternate names and values: name, value, name, value. Returns the name cell of
// the first pair named `property`, or kNoNode; `valueCellBefore` receives the value cell of the
// pair in front of it (kNoNode when the match is the first pair).
NodeRef FindProperty(const Interp& I, NodeRef plist, NodeRef property, NodeRef* valueCellBefore) {
    *valueCellBefore = kNoNode;
    for (NodeRef nameCell = plist; IsNonEmptyList(I, nameCell);) {
        if (First(I, nameCell) == property) return nameCell;
        NodeRef valueCell = Rest(I, nameCell);
        if (!IsNonEmptyList(I, valueCell)) break;
        *valueCellBefore = valueCell;
        nameCell = Rest(I, valueCell);
    }
    return kNoNode;
}

// The word and property inputs of GETPROP, PUTPROP and REMPROP: the property is reported first
// when both are wrong.
struct PropertyInputs {
    NodeRef word;
    NodeRef property;
};
PropertyInputs PopPropertyInputs(Interp& I) {
    NodeRef property = PopWord(I);
    NodeRef word = PopWord(I);
    return {word, property};
}

}  // namespace

// ---- selectors ----

void PrimFirst(Interp& I) {
    NodeRef x = PopValue(I);
    if (const NodeRef first = SelectorOfList(I, ListCase::First, x); first != kNoNode) {
        PushValue(I, first);
        return;
    }
    ValueText t = NonEmptyTextOf(I, x);
    PushValue(I, Intern(I, t.text, 1));
}

void PrimLast(Interp& I) {
    NodeRef x = PopValue(I);
    if (IsNonEmptyList(I, x)) {
        NodeRef cell = x;
        while (IsNonEmptyList(I, Rest(I, cell))) cell = Rest(I, cell);
        PushValue(I, First(I, cell));
        return;
    }
    ValueText t = NonEmptyTextOf(I, x);
    PushValue(I, Intern(I, t.text + t.length - 1, 1));
}

// A list's tail is shared with the input, not copied.
void PrimButfirst(Interp& I) {
    NodeRef x = PopValue(I);
    if (const NodeRef rest = SelectorOfList(I, ListCase::Butfirst, x); rest != kNoNode) {
        PushValue(I, rest);
        return;
    }
    ValueText t = NonEmptyTextOf(I, x);
    PushValue(I, Intern(I, t.text + 1, t.length - 1));
}

// A list gives new cells for every element but the last.
void PrimButlast(Interp& I) {
    NodeRef x = PopValue(I);
    if (IsNonEmptyList(I, x)) {
        ListBuilder result;
        const HeldForCollection held(I, {&x, &result.head});
        for (NodeRef cell = x; IsNonEmptyList(I, Rest(I, cell)); cell = Rest(I, cell)) result.Append(I, First(I, cell));
        PushValue(I, result.FinishWith(I, kEmptyList));
        return;
    }
    ValueText t = NonEmptyTextOf(I, x);
    PushValue(I, Intern(I, t.text, t.length - 1));
}

void PrimCount(Interp& I) {
    NodeRef x = PopValue(I);
    if (IsList(I, x)) {
        PushValue(I, MakeInteger(I, int16_t(ListLength(I, x))));
        return;
    }
    ValueText t;
    if (!TextOf(I, x, &t)) RaiseBadInput(I, x);
    PushValue(I, MakeInteger(I, int16_t(t.length)));
}

// Both inputs are taken before either is checked, so the index is reported when both are wrong.
void PrimNth(Interp& I) {
    NodeRef x = PopValue(I);
    NodeRef index = PopValue(I);
    if (TypeOf(I, index) != NodeType::Integer || IntegerValue(I, index) < 1) RaiseBadInput(I, index);
    int position = IntegerValue(I, index);
    if (IsList(I, x)) {
        NodeRef cell = x;
        for (int i = 1; i < position && IsNonEmptyList(I, cell); ++i) cell = Rest(I, cell);
        PushValue(I, IsNonEmptyList(I, cell) ? First(I, cell) : kEmptyList);
        return;
    }
    if (!IsWord(I, x)) RaiseBadInput(I, x);
    const char* name = WordName(I, x);
    size_t length = std::strlen(name);
    PushValue(I, size_t(position) <= length ? Intern(I, name + position - 1, 1) : I.words.k.empty);
}

// ---- builders ----

// A new first cell in front of the list's own cells.
void PrimFput(Interp& I) {
    NodeRef list = PopList(I);
    NodeRef thing = PopValue(I);
    PushValue(I, ConsHolding(I, thing, list));
}

// A copy of the list's cells and one new cell: the input list is left unchanged.
void PrimLput(Interp& I) {
    NodeRef list = PopList(I);
    NodeRef thing = PopValue(I);
    const HeldForCollection held(I, {&list, &thing});
    PushValue(I, CopyCells(I, list, Cons(I, thing, kEmptyList)));
}

// A copy of the first input's cells followed by the second input's own cells; a non-list input
// counts as a one-element list. A list inside an input stays one element.
void PrimSentence(Interp& I) {
    NodeRef b = PopValue(I);
    NodeRef a = PopValue(I);
    const HeldForCollection held(I, {&a, &b});
    if (!IsList(I, b)) b = Cons(I, b, kEmptyList);
    PushValue(I, IsList(I, a) ? CopyCells(I, a, b) : Cons(I, a, b));
}

// Both inputs are taken before either is checked, so the first is reported when both are wrong.
void PrimWord(Interp& I) {
    NodeRef b = PopValue(I);
    NodeRef a = PopValue(I);
    ValueText left, right;
    if (!TextOf(I, a, &left)) RaiseBadInput(I, a);
    if (!TextOf(I, b, &right)) RaiseBadInput(I, b);
    if (left.length + right.length > kLongestJoinedWord) RaiseMessage(I, Message::WordTooLong);
    char joined[kLongestJoinedWord + 1];
    std::memcpy(joined, left.text, left.length);
    std::memcpy(joined + left.length, right.text, right.length);
    PushValue(I, Intern(I, joined, left.length + right.length));
}

// ---- variables ----

// The innermost binding takes the value; without one, the global value does, unless the word
// was made while the engine was built (message 9).
void PrimMake(Interp& I) {
    NodeRef value = PopValue(I);
    NodeRef name = PopWord(I);
    AssignValue(I, name, value);
    PushValue(I, value);
}

// A word never given a value yields NOTHING, without an error.
void PrimThing(Interp& I) { PushValue(I, LookupValue(I, PopWord(I))); }

// ---- property lists ----

// A copy of the cells, so changing the result cannot change the property list.
void PrimPlist(Interp& I) {
    NodeRef word = PopWord(I);
    PushValue(I, CopyCells(I, WordPlist(I, word), kEmptyList));
}

void PrimGetprop(Interp& I) {
    PropertyInputs in = PopPropertyInputs(I);
    NodeRef before;
    NodeRef nameCell = FindProperty(I, WordPlist(I, in.word), in.property, &before);
    NodeRef valueCell = nameCell == kNoNode ? kEmptyList : Rest(I, nameCell);
    PushValue(I, IsNonEmptyList(I, valueCell) ? First(I, valueCell) : kEmptyList);
}

// An existing pair has its value replaced in place; a new pair goes in front.
void PrimPutprop(Interp& I) {
    NodeRef value = PopValue(I);
    PropertyInputs in = PopPropertyInputs(I);
    NodeRef plist = WordPlist(I, in.word);
    NodeRef before;
    NodeRef nameCell = FindProperty(I, plist, in.property, &before);
    if (nameCell == kNoNode) {
        SetWordPlist(I, in.word, Cons(I, in.property, Cons(I, value, plist)));
    } else if (IsNonEmptyList(I, Rest(I, nameCell))) {
        SetFirst(I, Rest(I, nameCell), value);
    } else {
        SetRest(I, nameCell, Cons(I, value, kEmptyList));  // a trailing name without a value
    }
    PushValue(I, value);
}

// Unlinks the first matching pair; the result is the property list itself, not a copy.
void PrimRemprop(Interp& I) {
    PropertyInputs in = PopPropertyInputs(I);
    NodeRef before;
    NodeRef nameCell = FindProperty(I, WordPlist(I, in.word), in.property, &before);
    if (nameCell != kNoNode) {
        NodeRef valueCell = Rest(I, nameCell);
        NodeRef after = IsNonEmptyList(I, valueCell) ? Rest(I, valueCell) : kEmptyList;
        if (before == kNoNode) {
            SetWordPlist(I, in.word, after);
        } else {
            SetRest(I, before, after);
        }
    }
    PushValue(I, WordPlist(I, in.word));
}
