#include "workbench/reference_index.h"

#include <cctype>
#include <sstream>

namespace workbench {

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Trimmed(const std::string& s) {
    const size_t start = s.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    return s.substr(start, s.find_last_not_of(" \t") - start + 1);
}

}  // namespace

std::vector<ReferenceHeading> ReferenceHeadings(const std::string& reference) {
    std::vector<ReferenceHeading> headings;
    std::istringstream in(reference);
    std::string line;
    std::string group;
    bool afterHeading = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("## ", 0) == 0) {
            group = Trimmed(line.substr(3));
        } else if (line.rfind("### ", 0) == 0) {
            headings.push_back({Trimmed(line.substr(4)), {}, group});
            afterHeading = true;
            continue;
        } else if (afterHeading && line.rfind("Short form:", 0) == 0) {
            const std::string form = Trimmed(line.substr(11));
            if (form != "none") headings.back().shortForm = form;
        }
        afterHeading = false;
    }
    return headings;
}

std::string ReferenceNameFor(const std::vector<ReferenceHeading>& headings, const std::string& word) {
    const std::string wanted = Upper(word);
    if (wanted.empty()) return {};
    for (const ReferenceHeading& h : headings)
        if (Upper(h.name) == wanted) return h.name;
    for (const ReferenceHeading& h : headings)
        if (!h.shortForm.empty() && Upper(h.shortForm) == wanted) return h.name;
    return {};
}

}  // namespace workbench
