#pragma once
// The list of entries in the language reference's Markdown (docs/language.md), for a panel that
// lists and searches them. Plain C++, so any host can use it; an entry's text is found with
// FindReferenceEntry (engine/host/listener.h).
#include <string>
#include <vector>

namespace workbench {

struct ReferenceHeading {
    std::string name;       // as the heading "### NAME" gives it
    std::string shortForm;  // from the line "Short form: XX"; empty for "none"
    std::string group;      // the level-two heading above it
};

// Every entry heading, in the order of the text.
std::vector<ReferenceHeading> ReferenceHeadings(const std::string& reference);

// The entry name a word calls up: its own entry, or the entry whose short form it is. Letter case
// is ignored; empty when the reference has neither.
std::string ReferenceNameFor(const std::vector<ReferenceHeading>& headings, const std::string& word);

}  // namespace workbench
