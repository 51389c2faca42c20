// The runner's command line: every option that takes no value refuses one given as --name=VALUE,
// the ones that take a value accept it either way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options.h"

namespace {

struct OptionCase {
    std::vector<std::string> args;
    std::string error;   // empty: accepted
    std::string parsed;  // accepted: the settings that differ from the defaults
};

// The settings a command line changed, in a fixed order, to compare in one go.
std::string Parsed(const RunnerOptions& o) {
    std::string s;
    for (const ProgramSource& p : o.programs) s += "run:" + p.value + " ";
    if (o.width != 400 || o.height != 400)
        s += "size:" + std::to_string(o.width) + "x" + std::to_string(o.height) + " ";
    if (!o.pngPath.empty()) s += "png:" + o.pngPath + " ";
    if (!o.midiFilePath.empty()) s += "midi:" + o.midiFilePath + " ";
    if (o.printResults) s += "result ";
    if (o.unattended) s += "unattended ";
    if (o.window) s += "window ";
    if (o.help) s += "help ";
    if (o.version) s += "version ";
    if (!o.filesIn.empty()) s += "files-in:" + o.filesIn + " ";
    if (o.maxWriteBytes != kUnlimitedWrites) s += "max-write:" + std::to_string(o.maxWriteBytes) + " ";
    return s;
}

TEST(RunnerOptions, FlagsRefuseAnAttachedValueAndValueOptionsTakeOne) {
    const OptionCase cases[] = {
        // Flags, bare and with a value attached.
        {{"--help"}, "", "help "},
        {{"-h"}, "", "help "},
        {{"--help=yes"}, "option --help takes no value", ""},
        {{"--version"}, "", "version "},
        {{"--version=1"}, "option --version takes no value", ""},
        {{"--result", "a.logo"}, "", "run:a.logo result "},
        {{"--result=yes", "a.logo"}, "option --result takes no value", ""},
        {{"--unattended=", "a.logo"}, "option --unattended takes no value", ""},
        {{"--window=1", "a.logo"}, "option --window takes no value", ""},
        {{"--=x", "a.logo"}, "option -- takes no value", ""},
        // Options with a value: attached or as the next argument.
        {{"--png=p.png", "a.logo"}, "", "run:a.logo png:p.png "},
        {{"--png", "p.png", "a.logo"}, "", "run:a.logo png:p.png "},
        {{"--size=30x20", "a.logo"}, "", "run:a.logo size:30x20 "},
        {{"--midi-file=t.mid", "a.logo"}, "", "run:a.logo midi:t.mid "},
        {{"--png=", "a.logo"}, "--png needs a file name", ""},
        {{"--midi-file", "", "a.logo"}, "--midi-file needs a file name", ""},
        {{"--files-in=", "a.logo"}, "--files-in needs a folder", ""},
        {{"--files-in", "box", "a.logo"}, "", "run:a.logo files-in:box "},
        {{"--max-write=0", "a.logo"}, "", "run:a.logo max-write:0 "},
        {{"--max-write", "1048576", "a.logo"}, "", "run:a.logo max-write:1048576 "},
        {{"--max-write", "1e6", "a.logo"}, "--max-write wants a number of bytes, not '1e6'", ""},
        {{"--timeout", "1e9", "a.logo"},
         "--timeout wants a number of seconds above 0 and at most 2000000, not '1e9'",
         ""},
        {{"a.logo", "--png"}, "option --png needs a value", ""},
        // After --, an argument with = is a file name.
        {{"--", "--help=yes"}, "", "run:--help=yes "},
        {{"--bogus=1", "a.logo"}, "unknown option '--bogus=1'", ""},
    };
    for (const OptionCase& c : cases) {
        RunnerOptions options;
        std::string error;
        const bool accepted = ParseRunnerOptions(c.args, options, error);
        const std::string shown = testing::PrintToString(c.args);
        EXPECT_EQ(accepted, c.error.empty()) << shown;
        EXPECT_EQ(error, c.error) << shown;
        if (accepted) {
            EXPECT_EQ(Parsed(options), c.parsed) << shown;
        }
    }
}

}  // namespace
