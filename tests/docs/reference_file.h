#pragma once
// docs/language.md read as its other readers read it: one entry per "### NAME" heading, and every
// ```logo block with the "Output:" and "Message:" blocks that follow it.
#include <string>
#include <vector>

struct ReferenceEntry {
    std::string name;  // the heading's text: the primitive's registered name
    int line = 0;      // of the heading, counting from 1
    bool hasShortForm = false;
    std::string shortForm;  // "" for "Short form: none"
    bool hasInputs = false;
    bool hasOutputs = false;
    bool hasBadInputLine = false;  // a "Bad input: ..." line, for entries whose inputs cannot be wrong
    int examplesWithOutput = 0;
    int examplesWithMessage = 0;
};

struct ReferenceExample {
    std::string where;                  // the heading above it
    int line = 0;                       // of the ```logo fence
    std::string program;                // the block's lines, joined by line feeds
    std::string output;                 // the Output: block with a line feed after each line; "" without one
    std::vector<std::string> messages;  // the Message: block's lines
};

struct Reference {
    std::vector<ReferenceEntry> entries;
    std::vector<ReferenceExample> examples;
    std::vector<std::string> problems;  // what does not follow the layout, with line numbers
};

Reference ParseReference(const std::string& text);
Reference ReadReference(const std::string& path);
// docs/language.md of this source tree.
std::string ReferencePath();
// docs/first-lesson.md, whose examples are run as the reference's are.
std::string FirstLessonPath();
// The lesson in another language: docs/first-lesson.LANGUAGE.md.
std::string TranslatedLessonPath(const std::string& language);
