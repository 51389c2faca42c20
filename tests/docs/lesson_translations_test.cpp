// The first lesson in German, French and Spanish: the same programs with the same outputs, in the
// same order and under as many steps as the English lesson, so that a translation cannot fall
// behind it. Their programs are run as the English lesson's are (reference_test.cpp).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/docs/reference_file.h"

namespace {

int Headings(const std::string& path) {
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind("## ", 0) == 0;
    return n;
}

TEST(TranslatedLesson, HasTheEnglishLessonsProgramsAndOutputsUnderAsManySteps) {
    const Reference english = ReadReference(FirstLessonPath());
    for (const char* language : {"de", "fr", "es"}) {
        const std::string path = TranslatedLessonPath(language);
        const Reference lesson = ReadReference(path);
        EXPECT_TRUE(lesson.problems.empty()) << path;
        ASSERT_EQ(lesson.examples.size(), english.examples.size()) << path;
        for (size_t i = 0; i < english.examples.size(); ++i) {
            EXPECT_EQ(lesson.examples[i].program, english.examples[i].program) << path << " example " << i + 1;
            EXPECT_EQ(lesson.examples[i].output, english.examples[i].output) << path << " example " << i + 1;
        }
        EXPECT_EQ(Headings(path), Headings(FirstLessonPath())) << path;
    }
}

}  // namespace
