#pragma once
// How the workbench sees a line of Logo text for colouring and for stepping. Plain C++: words end
// where the engine's reader ends them (blanks, brackets, parentheses, quote, colon, semicolon).
#include <cstddef>
#include <string>
#include <vector>

namespace workbench {

enum class TokenKind { Word, Number, Quoted, Variable, Comment, Bracket };

struct Token {
    TokenKind kind;
    size_t start;
    size_t length;
};

// The tokens of one line, in order; blanks between them are left out.
std::vector<Token> TokenizeLogoLine(const std::string& line);

// Whether a line holds something to run (anything but blanks and a comment).
bool LineHasCode(const std::string& line);

// The name a line defines when it is a procedure's title line ("to square :size" gives "square"),
// else empty.
std::string DefinedName(const std::string& line);

// The word around position (a name in the text, quote and colon left away); empty when there is none.
std::string WordAt(const std::string& line, size_t position);

}  // namespace workbench
