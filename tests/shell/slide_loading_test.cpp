// The slide loading rules: the "@" end, the title split, the bounded copies; and the fourteen
// slide resources themselves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/shell_resources.h"
#include "shell/slide_loading.h"

namespace shell {
namespace {

struct CopyCase {
    const char* name;
    std::string source;
    size_t capacity;
    std::string expected;
};

TEST(SlideLoading, CopyStopsAtTheFirstAtSignAZeroOrTheEnd) {
    const CopyCase cases[] = {
        {"at sign ends the text", "Title\r\nBody\r\n@\r\nnot shown", 100, "Title\r\nBody\r\n"},
        {"first at sign wins", "a@b@c", 100, "a"},
        {"no at sign: the whole text", "Title\r\nBody\r\n", 100, "Title\r\nBody\r\n"},
        {"a zero byte ends it", std::string("ab\0cd", 5), 100, "ab"},
        {"at sign first: empty", "@rest", 100, ""},
        {"bounded: capacity minus one", "abcdefghij", 5, "abcd"},
        {"bounded: exactly fits", "abcd", 5, "abcd"},
        {"capacity one: only the zero", "abc", 1, ""},
        // "é" is two bytes; with room for three bytes after "ab" only "ab" fits whole.
        {"a cut never splits a character", "ab\xC3\xA9z", 4, "ab"},
        {"a character that fits is kept", "ab\xC3\xA9z", 5, "ab\xC3\xA9"},
    };
    for (const CopyCase& c : cases) {
        char buffer[128];
        std::memset(buffer, 'X', sizeof buffer);
        const size_t n = CopySlideResource(c.source.data(), c.source.size(), buffer, c.capacity);
        EXPECT_EQ(std::string(buffer), c.expected) << c.name;
        EXPECT_EQ(n, c.expected.size()) << c.name;
        EXPECT_EQ(buffer[n], '\0') << c.name;
        EXPECT_EQ(buffer[c.capacity], 'X') << c.name << ": wrote past the buffer";
    }
}

TEST(SlideLoading, ACopyIntoTheRealBuffersNeverOverruns) {
    const std::string longText(6000, 'a');
    char demo[kDemoBufferSize + 1];
    demo[kDemoBufferSize] = 'X';
    EXPECT_EQ(CopySlideResource(longText.data(), longText.size(), demo, kDemoBufferSize), kDemoBufferSize - 1);
    EXPECT_EQ(demo[kDemoBufferSize - 1], '\0');
    EXPECT_EQ(demo[kDemoBufferSize], 'X');
    char text[kTextBufferSize + 1];
    text[kTextBufferSize] = 'X';
    EXPECT_EQ(CopySlideResource(longText.data(), longText.size(), text, kTextBufferSize), kTextBufferSize - 1);
    EXPECT_EQ(text[kTextBufferSize], 'X');
}

struct SplitCase {
    const char* name;
    const char* text;
    const char* title;
    const char* body;
};

TEST(SlideLoading, TheTitleIsTheFirstLine) {
    const SplitCase cases[] = {
        {"CR LF", "Turtle Graphics\r\nThe turtle\r\ndraws.", "Turtle Graphics", "The turtle\r\ndraws."},
        {"bare line feed", "Turtle Graphics\nThe turtle", "Turtle Graphics", "The turtle"},
        {"carriage return only inside the body", "T\nA\rB", "T", "A\rB"},
        {"no line feed: all title", "Only a title", "Only a title", ""},
        {"empty title line", "\r\nBody", "", "Body"},
        {"a line feed first", "\nBody", "", "Body"},
        {"empty text", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        std::string storage(c.text);
        storage.push_back('\0');
        const SlideText split = SplitSlideText(storage.data());
        EXPECT_STREQ(split.title, c.title) << c.name;
        EXPECT_STREQ(split.body, c.body) << c.name;
        EXPECT_EQ(split.title, storage.data()) << c.name;
    }
}

// Every slide resource as the dialog reads it: CR LF lines, a title, one to three paragraphs,
// the "@" at the end of every text but the thirteenth, each program ending with "; @" and both
// fitting their buffers.
TEST(SlideResources, AllFourteenSlidesFollowTheirFormat) {
    const char* const titles[14] = {"Quorvan Logo",
                                    "Turtle Graphics",
                                    "An Educational Experience",
                                    "Learning Geometry",
                                    "Developing Problem Solving Skills",
                                    "Not Just For Kids!",
                                    "Logo and Fractals",
                                    "Explore Recursive Patterns",
                                    "Multiple Turtles!",
                                    "Mathematical Functions",
                                    "Extended Graphics Support",
                                    "Make Screen Savers!",
                                    "New Application Generator!",
                                    "Ordering Quorvan Logo"};
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE(n);
        const std::string text = LoadResourceBytes(SlideTextResourceName(n));
        const std::string demo = LoadResourceBytes(SlideDemoResourceName(n));
        ASSERT_FALSE(text.empty());
        ASSERT_FALSE(demo.empty());
        EXPECT_LT(text.size(), kTextBufferSize);
        EXPECT_LT(demo.size(), kDemoBufferSize);
        for (const std::string* resource : {&text, &demo})
            for (size_t i = 0; i < resource->size(); ++i) {
                const bool bareLineFeed = (*resource)[i] == '\n' && (i == 0 || (*resource)[i - 1] != '\r');
                ASSERT_FALSE(bareLineFeed) << "bare line feed at " << i;
            }

        EXPECT_EQ(text.find('@') == std::string::npos, n == 13) << "only the thirteenth text has no @";
        const size_t end = demo.find('@');
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(demo.substr(end - 4, 5), "\r\n; @") << "a program ends with the comment line \"; @\"";

        char buffer[kTextBufferSize];
        CopySlideResource(text.data(), text.size(), buffer, sizeof buffer);
        const SlideText split = SplitSlideText(buffer);
        EXPECT_STREQ(split.title, titles[n - 1]);
        const std::string body = split.body;
        size_t paragraphs = 1;
        for (size_t at = body.find("\r\n\r\n"); at != std::string::npos; at = body.find("\r\n\r\n", at + 4))
            ++paragraphs;
        EXPECT_GE(paragraphs, 1u);
        EXPECT_LE(paragraphs, 3u);
    }
}

TEST(SlideResources, SlideSixHoldsTheDragonAfterTwoCommentLines) {
    const std::string demo = LoadResourceBytes(SlideDemoResourceName(6));
    const size_t first = demo.find("\r\n");
    const size_t second = demo.find("\r\n", first + 2);
    EXPECT_EQ(demo.compare(0, 1, ";"), 0);
    EXPECT_EQ(demo.compare(first + 2, 1, ";"), 0);
    EXPECT_EQ(demo.compare(second + 2, 11, "hideturtle\r"), 0);
    EXPECT_NE(demo.find("right.dragon 12 3\r\n"), std::string::npos);
}

}  // namespace
}  // namespace shell
