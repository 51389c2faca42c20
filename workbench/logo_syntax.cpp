#include "workbench/logo_syntax.h"

#include <cctype>

namespace workbench {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool EndsWord(char c) {
    return IsBlank(c) || c == '"' || c == '(' || c == ')' || c == ':' || c == ';' || c == '[' || c == ']';
}

// A bar-quoted part (|a b|) belongs to the word around it.
size_t WordEnd(const std::string& line, size_t i) {
    while (i < line.size() && !EndsWord(line[i])) {
        if (line[i] == '|') {
            const size_t close = line.find('|', i + 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            ++i;
        }
    }
    return i;
}

bool IsNumber(const std::string& word) {
    if (word.empty()) return false;
    size_t i = 0;
    bool digits = false;
    while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) ++i, digits = true;
    if (i < word.size() && word[i] == '.') {
        ++i;
        while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) ++i, digits = true;
    }
    if (digits && i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
        const size_t exponent = i;
        while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) ++i;
        if (i == exponent) return false;
    }
    return digits && i == word.size();
}

}  // namespace

std::vector<Token> TokenizeLogoLine(const std::string& line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (IsBlank(c)) {
            ++i;
        } else if (c == ';') {
            tokens.push_back({TokenKind::Comment, i, line.size() - i});
            break;
        } else if (c == '[' || c == ']' || c == '(' || c == ')') {
            tokens.push_back({TokenKind::Bracket, i, 1});
            ++i;
        } else if (c == '"' || c == ':') {
            const size_t end = WordEnd(line, i + 1);
            tokens.push_back({c == '"' ? TokenKind::Quoted : TokenKind::Variable, i, end - i});
            i = end;
        } else {
            const size_t end = WordEnd(line, i);
            const TokenKind kind = IsNumber(line.substr(i, end - i)) ? TokenKind::Number : TokenKind::Word;
            tokens.push_back({kind, i, end - i});
            i = end;
        }
    }
    return tokens;
}

bool LineHasCode(const std::string& line) {
    for (const Token& t : TokenizeLogoLine(line))
        if (t.kind != TokenKind::Comment) return true;
    return false;
}

std::string DefinedName(const std::string& line) {
    const std::vector<Token> tokens = TokenizeLogoLine(line);
    if (tokens.size() < 2 || tokens[0].kind != TokenKind::Word || tokens[1].kind != TokenKind::Word) return {};
    std::string first = line.substr(tokens[0].start, tokens[0].length);
    for (char& c : first) c = char(std::toupper(static_cast<unsigned char>(c)));
    return first == "TO" ? line.substr(tokens[1].start, tokens[1].length) : std::string();
}

std::string WordAt(const std::string& line, size_t position) {
    for (const Token& t : TokenizeLogoLine(line)) {
        if (position < t.start || position > t.start + t.length) continue;
        if (t.kind == TokenKind::Word) return line.substr(t.start, t.length);
        if (t.kind == TokenKind::Quoted || t.kind == TokenKind::Variable) return line.substr(t.start + 1, t.length - 1);
    }
    return {};
}

}  // namespace workbench
