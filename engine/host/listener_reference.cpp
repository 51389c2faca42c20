// Finding one word's entry in the language reference's Markdown.
#include <cctype>
#include <sstream>

#include "engine/host/listener.h"

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The upper-case words a level-three heading gives: "### FORWARD (FD)" gives FORWARD and FD, and
// "### `SETPENCOLOR`, `SETPC` — the pen's colour" gives SETPENCOLOR and SETPC.
bool HeadingGives(const std::string& heading, const std::string& upperName) {
    std::string word;
    auto matches = [&] {
        bool hasLower = false;
        for (char c : word) hasLower = hasLower || std::islower(static_cast<unsigned char>(c));
        return !word.empty() && !hasLower && word == upperName;
    };
    for (char c : heading) {
        if (c == ' ' || c == '\t' || c == ',' || c == '(' || c == ')' || c == '`' || c == '/' || c == '|') {
            if (matches()) return true;
            word.clear();
        } else {
            word += c;
        }
    }
    return matches();
}

bool IsHeading(const std::string& line) { return !line.empty() && line[0] == '#'; }

}  // namespace

std::string FindReferenceEntry(const std::string& reference, const std::string& name) {
    const std::string wanted = Upper(name);
    if (wanted.empty()) return {};
    std::istringstream in(reference);
    std::string line;
    std::string entry;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsHeading(line)) {
            if (inside) break;
            inside = line.rfind("### ", 0) == 0 && HeadingGives(line.substr(4), wanted);
        }
        if (inside) entry += line + "\n";
    }
    while (entry.size() >= 2 && entry[entry.size() - 1] == '\n' && entry[entry.size() - 2] == '\n') entry.pop_back();
    return entry;
}
