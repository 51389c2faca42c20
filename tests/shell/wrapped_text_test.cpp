// Word wrapping as the text pane and the about box draw it: breaks only at blanks.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QStringList>

#include "shell/wrapped_text.h"

namespace shell {
namespace {

struct WrapCase {
    const char* name;
    QString text;
    QString widthOf;  // the column is as wide as this text, give or take `slack` pixels
    int slack;
    QStringList lines;
};

TEST(WrappedText, LinesBreakAtLineFeedsAndBetweenWordsOnlyAtBlanks) {
    const ShellFont font = MakeShellFont("Arial", 12, 400, 96);
    const QFontMetrics metrics(font.font);
    const WrapCase cases[] = {
        {"words that just fit share a line", "aa aa aa", "aa aa", 0, {"aa aa", "aa"}},
        {"one pixel less and they do not", "aa aa aa", "aa aa", -1, {"aa", "aa", "aa"}},
        {"a hyphen is no place to break", "non-commercial use", "non-commercial", -1, {"non-commercial", "use"}},
        {"a hyphenated word fits whole or not at all",
         "personal, non-commercial",
         "personal, non-",
         2,
         {"personal,", "non-commercial"}},
        {"blanks at a break go, blanks inside a line stay", "aa  aa   aa", "aa  aa", 0, {"aa  aa", "aa"}},
        {"a paragraph's leading blanks stay", "  aa", "  aa aa", 0, {"  aa"}},
        {"line feeds, CR LF and blank lines; a last line feed adds none",
         "a\r\nb\n\nc\n",
         "abc abc",
         0,
         {"a", "b", "", "c"}},
        {"no text, no lines", "", "abc", 0, {}},
    };
    for (const WrapCase& c : cases) {
        const int width = metrics.horizontalAdvance(c.widthOf) + c.slack;
        EXPECT_EQ(WrapLines(font, c.text, width), c.lines) << c.name;
        EXPECT_EQ(WrappedTextHeight(font, c.text, width, 7), 7 * int(c.lines.size())) << c.name;
    }
}

}  // namespace
}  // namespace shell
