// Completing the name before the cursor from the names that call a function.
#include <algorithm>
#include <cctype>

#include "engine/core/number_syntax.h"
#include "engine/host/listener.h"

namespace {

char Upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

bool StartsWithFolded(const std::string& name, const std::string& start) {
    if (name.size() < start.size()) return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (Upper(name[i]) != Upper(start[i])) return false;
    return true;
}

}  // namespace

size_t NameStart(const std::string& line, size_t cursor) {
    size_t start = std::min(cursor, line.size());
    while (start > 0 && !IsDelimiter(line[start - 1])) --start;
    return start;
}

NameCompletion CompleteName(const std::vector<CompletionName>& names, const std::string& typed) {
    NameCompletion result;
    for (const CompletionName& n : names)
        if (StartsWithFolded(n.name, typed)) result.matches.push_back(n.name);
    if (result.matches.empty()) return result;
    std::string common = result.matches.front();
    for (const std::string& m : result.matches) {
        size_t same = 0;
        while (same < common.size() && same < m.size() && Upper(common[same]) == Upper(m[same])) ++same;
        common.resize(same);
    }
    const bool lower = typed.empty() || std::islower(static_cast<unsigned char>(typed[0]));
    for (char& c : common) c = lower ? Lower(c) : Upper(c);
    result.common = typed + common.substr(typed.size());
    return result;
}
