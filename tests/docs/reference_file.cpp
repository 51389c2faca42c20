#include "tests/docs/reference_file.h"

#include <fstream>
#include <sstream>

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

struct Lines {
    std::vector<std::string> text;
    size_t at = 0;  // index of the next line

    bool done() const { return at >= text.size(); }
    int number() const { return int(at) + 1; }
    void SkipBlank() {
        while (!done() && text[at].empty()) ++at;
    }
};

// Reads the fenced block whose opening fence is the current line; false when it is not closed.
bool ReadBlock(Lines& lines, std::vector<std::string>& body) {
    ++lines.at;
    while (!lines.done() && lines.text[lines.at] != "```") body.push_back(lines.text[lines.at++]);
    if (lines.done()) return false;
    ++lines.at;
    return true;
}

std::string Joined(const std::vector<std::string>& body, bool lineEndAfterLast) {
    std::string s;
    for (size_t i = 0; i < body.size(); ++i) {
        s += body[i];
        if (lineEndAfterLast || i + 1 < body.size()) s += '\n';
    }
    return s;
}

// After a logo block: an optional "Output:" text block, then an optional "Message:" text block.
bool ReadLabelledBlock(Lines& lines, const char* label, std::vector<std::string>& body, Reference& r) {
    const size_t start = lines.at;
    lines.SkipBlank();
    if (lines.done() || lines.text[lines.at] != label) {
        lines.at = start;
        return false;
    }
    ++lines.at;
    if (lines.done() || lines.text[lines.at] != "```text") {
        r.problems.push_back("line " + std::to_string(lines.number()) + ": " + label +
                             " is not followed by a ```text block");
        return false;
    }
    if (!ReadBlock(lines, body)) r.problems.push_back(std::string("an unclosed ") + label + " block");
    return true;
}

}  // namespace

Reference ParseReference(const std::string& text) {
    Reference r;
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.text.push_back(line);

    std::string heading;
    ReferenceEntry* entry = nullptr;
    bool lineAfterHeading = false;
    while (!lines.done()) {
        const std::string& line = lines.text[lines.at];
        const int number = lines.number();
        if (StartsWith(line, "#")) {
            heading = line;
            entry = nullptr;
            if (StartsWith(line, "### ")) {
                entry = &r.entries.emplace_back();
                entry->name = line.substr(4);
                entry->line = number;
            }
            lineAfterHeading = true;
            ++lines.at;
            continue;
        }
        if (entry && lineAfterHeading && StartsWith(line, "Short form: ")) {
            entry->hasShortForm = true;
            const std::string form = line.substr(12);
            entry->shortForm = form == "none" ? std::string() : form;
        }
        lineAfterHeading = false;
        if (entry && StartsWith(line, "Inputs: ")) entry->hasInputs = true;
        if (entry && StartsWith(line, "Outputs: ")) entry->hasOutputs = true;
        if (entry && StartsWith(line, "Bad input: ")) entry->hasBadInputLine = true;
        if (line == "Output:" || line == "Message:") {
            r.problems.push_back("line " + std::to_string(number) + ": " + line + " without a ```logo block before it");
        }
        if (line == "```logo") {
            ReferenceExample example;
            example.where = heading;
            example.line = number;
            std::vector<std::string> body;
            if (!ReadBlock(lines, body)) {
                r.problems.push_back("line " + std::to_string(number) + ": an unclosed ```logo block");
                break;
            }
            example.program = Joined(body, false);
            std::vector<std::string> output;
            if (ReadLabelledBlock(lines, "Output:", output, r)) {
                example.output = Joined(output, true);
                if (entry) ++entry->examplesWithOutput;
            }
            if (ReadLabelledBlock(lines, "Message:", example.messages, r) && entry) ++entry->examplesWithMessage;
            r.examples.push_back(example);
            continue;
        }
        if (StartsWith(line, "```")) {  // another block: skipped whole, so that its lines are not read as headings
            std::vector<std::string> body;
            if (!ReadBlock(lines, body)) r.problems.push_back("line " + std::to_string(number) + ": an unclosed block");
            continue;
        }
        ++lines.at;
    }
    return r;
}

Reference ReadReference(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Reference r;
        r.problems.push_back("cannot read " + path);
        return r;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseReference(text.str());
}

std::string ReferencePath() { return QUORVAN_SOURCE_DIR "/docs/language.md"; }

std::string FirstLessonPath() { return QUORVAN_SOURCE_DIR "/docs/first-lesson.md"; }

std::string TranslatedLessonPath(const std::string& language) {
    return QUORVAN_SOURCE_DIR "/docs/first-lesson." + language + ".md";
}
