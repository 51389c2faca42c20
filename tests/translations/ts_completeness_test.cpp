// The workbench's and the demo's tr() texts against the .ts sources: lupdate reads the sources into
// copies of the .ts files, and every text must come out with a finished, non-empty translation
// that keeps the English's %1 %2 places, in each language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> Places(const std::string& text) {
    std::set<std::string> places;
    static const std::regex kPlace("%[0-9]");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlace); it != std::sregex_iterator(); ++it)
        places.insert(it->str());
    return places;
}

TEST(UiTranslations, EveryTrTextOfTheSourcesHasAFinishedTranslationWithItsPlaces) {
    const fs::path folder = fs::path(QUORVAN_BINARY_DIR) / "ts-completeness";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* language : {"de", "fr", "es"}) {
        const std::string name = std::string("quorvan_") + language + ".ts";
        const fs::path copy = folder / name;
        fs::copy_file(fs::path(QUORVAN_SOURCE_DIR) / "resources/translations" / name, copy);
        const std::string command = std::string("'") + QUORVAN_LUPDATE + "' -silent -I '" + QUORVAN_SOURCE_DIR +
                                    "' -locations none -no-obsolete '" + QUORVAN_SOURCE_DIR + "/workbench' '" +
                                    QUORVAN_SOURCE_DIR + "/shell' -ts '" + copy.string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const std::string ts = ReadAll(copy);
        static const std::regex kMessage("<source>([^<]*)</source>\\s*<translation([^>]*)>([^<]*)</translation>");
        int messages = 0;
        for (auto it = std::sregex_iterator(ts.begin(), ts.end(), kMessage); it != std::sregex_iterator(); ++it) {
            ++messages;
            const std::string source = (*it)[1], attributes = (*it)[2], translation = (*it)[3];
            EXPECT_EQ(attributes.find("unfinished"), std::string::npos)
                << name << " has no translation of \"" << source
                << "\": run `cmake --build build --target quorvan_lupdate` and translate it";
            EXPECT_FALSE(translation.empty()) << name << ": \"" << source << "\"";
            EXPECT_EQ(Places(translation), Places(source))
                << name << ": \"" << source << "\" -> \"" << translation << "\"";
        }
        EXPECT_GT(messages, 100) << name;
    }
}

}  // namespace
