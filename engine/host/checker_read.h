#pragma once
// A program text as the engine's reader reads it, with the place of every element in the text:
// what the checker looks at. The reader keeps no columns, so the places are found by following
// the text along the read list, the way the reader went through it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Where an element stands in the text: its line and column (both from 1), and its bytes.
struct SourcePlace {
    int line = 0;
    int column = 0;
    size_t offset = 0;
    size_t length = 0;
};

struct SourceItem {
    enum class Kind {
        Word,        // a name, or a word the reader did not take for a number (3+4)
        Number,      // an INTEGER or FLOATNUM
        Quoted,      // "word: text is the word
        Colon,       // :name: text is the name
        List,        // [ ... ]: items
        Line,        // a line feed outside brackets
        OpenParen,   // (
        CloseParen,  // )
        Definition,  // TO name :inputs ... END: text is the name, items the body
    };
    Kind kind = Kind::Word;
    std::string text;  // upper case where the reader folds it
    double number = 0;
    SourcePlace place;  // a Quoted or Colon item's place starts at its " or :
    std::vector<SourceItem> items;
    // A Definition's name and inputs, and where they stand.
    SourcePlace namePlace;
    std::vector<std::string> inputs;
    std::vector<SourcePlace> inputPlaces;
};

struct SourceRead {
    bool ok = false;  // read without a read error
    std::vector<SourceItem> items;
    // A read error: the engine's notice ("Read error: Missing ]") and the place it belongs to, the
    // [, ( or TO left open for a text that ended too soon, else the place the reader stopped.
    std::string notice;
    SourcePlace errorPlace;
    // False when the places could not be followed along the read list; the items have none then.
    bool placed = false;
};

// Reads text with the engine's reader in an interpreter of its own, so nothing of a running
// engine is touched and no notice is shown. A text with lists nested more than 200 deep is not
// read (ok and placed both false).
SourceRead ReadSource(std::string_view text);

// The text an item spans, as typed.
inline std::string_view SpannedText(std::string_view text, const SourcePlace& place) {
    return place.offset <= text.size() ? text.substr(place.offset, place.length) : std::string_view();
}
