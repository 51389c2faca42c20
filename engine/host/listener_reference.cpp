// Finding one word's entry in the language reference's Markdown, and showing it on a terminal.
#include <cctype>
#include <sstream>
#include <vector>

#include "engine/host/listener.h"

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool IsFence(const std::string& line) { return line.rfind("```", 0) == 0; }

// A Markdown heading: one or more # and a blank. "#<Turtle 1>" in a block of output is not one.
bool IsHeading(const std::string& line) {
    const size_t marks = line.find_first_not_of('#');
    return marks != 0 && marks != std::string::npos && line[marks] == ' ';
}

// Whether the upper-case words of text (split at blanks, commas, parentheses and backticks; the
// operators / and * are names) include upperName: "FORWARD (FD)" gives FORWARD and FD, while the lower-case words
// of "`SETPC` — the pen's colour" give nothing.
bool WordsInclude(const std::string& text, const std::string& upperName) {
    std::string word;
    auto matches = [&] {
        bool hasLower = false;
        for (char c : word) hasLower = hasLower || std::islower(static_cast<unsigned char>(c));
        return !word.empty() && !hasLower && word == upperName;
    };
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == ',' || c == '(' || c == ')' || c == '`') {
            if (matches()) return true;
            word.clear();
        } else {
            word += c;
        }
    }
    return matches();
}

// An entry answers to the words of its heading and to its "Short form:" line.
bool EntryGives(const std::vector<std::string>& entry, const std::string& upperName) {
    if (entry.empty() || entry[0].rfind("### ", 0) != 0) return false;
    if (WordsInclude(entry[0].substr(4), upperName)) return true;
    const std::string shortForm = "Short form:";
    for (const std::string& line : entry)
        if (line.rfind(shortForm, 0) == 0 && WordsInclude(line.substr(shortForm.size()), upperName)) return true;
    return false;
}

std::string Joined(std::vector<std::string> lines) {
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

}  // namespace

std::string FindReferenceEntry(const std::string& reference, const std::string& name) {
    const std::string wanted = Upper(name);
    if (wanted.empty()) return {};
    std::istringstream in(reference);
    std::vector<std::string> entry;
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsFence(line)) inBlock = !inBlock;
        if (!inBlock && IsHeading(line)) {
            if (EntryGives(entry, wanted)) return Joined(entry);
            entry.clear();
        }
        entry.push_back(line);
    }
    return EntryGives(entry, wanted) ? Joined(entry) : std::string();
}

std::string ReferenceEntryAsText(const std::string& entry) {
    std::istringstream in(entry);
    std::string out;
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (IsFence(line)) {
            inBlock = !inBlock;
            continue;
        }
        if (inBlock) {
            out += "    " + line + "\n";
        } else if (IsHeading(line)) {
            out += line.substr(line.find(' ') + 1) + "\n";
        } else {
            out += line + "\n";
        }
    }
    return out;
}
