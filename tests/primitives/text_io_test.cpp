// Text and file input and output: the output primitives, reading typed lines and characters,
// and the read and write files with their line-end translation.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "platform/files.h"
#include "tests/primitives/program_fixture.h"

namespace {

namespace fs = std::filesystem;

// Lines "typed" at the console, one per read; an empty queue ends a read as a stop does.
std::deque<std::string> typed;

struct TextIoTest : ProgramFixture {
    // Words hold at most 29 characters between bars, so the files live in the working folder.
    fs::path folder = fs::temp_directory_path() / ("quorvan-text-io-" + std::to_string(::getpid()));
    fs::path previous = fs::current_path();

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::current_path(folder);
        typed.clear();
        I.host.services.readConsoleLine = [](Interp&, char* buffer, int capacity, int* length) {
            if (typed.empty()) {
                *length = 0;
                return false;
            }
            const std::string line = typed.front() + "\r";  // the Enter key's carriage return
            typed.pop_front();
            *length = int(std::min<size_t>(line.size(), size_t(capacity)));
            std::memcpy(buffer, line.data(), size_t(*length));
            return true;
        };
        I.host.services.readConsoleChar = [](Interp&, int* c) {
            if (typed.empty() || typed.front().empty()) return false;
            *c = static_cast<unsigned char>(typed.front()[0]);
            typed.front().erase(0, 1);
            if (typed.front().empty()) typed.pop_front();
            return true;
        };
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(folder);
    }

    std::string Path(const char* name) { return name; }
    // A file name as a bar-quoted Logo word, so its case is kept.
    std::string Word(const char* name) { return "\"|" + Path(name) + "|"; }
    void WriteBytes(const char* name, const std::string& bytes) {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string ReadBytes(const char* name) {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Console(const std::string& program) { return session.Run(program).console; }
};

TEST_F(TextIoTest, OutputPrimitivesWriteTheirFormsAndOutputTheirInput) {
    struct Case {
        const char* program;
        const char* console;
    };
    const Case cases[] = {
        {"print print 3", "3\n3\n"},
        {"print [a [b c]]", "A [B C]\n"},
        {"show [a [b c]]", "[A [B C]]\n"},
        {"type [a [b c]] type \"x", "A [B C]X"},
        {"print []", "\n"},
        {"describe 5", "5 - is a number (integer)\n  value = 5\n\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Console(c.program), c.console) << c.program;
    EXPECT_EQ(Run("show \"a"), "A");
}

TEST_F(TextIoTest, ReadlistFromTheConsole) {
    typed = {"fd 10 [rt 90]"};
    EXPECT_EQ(Run("readlist"), "[FD 10 [RT 90]]");
    typed = {"Fd Mixed"};
    EXPECT_EQ(Run("caseconvert \"false readlist"), "[Fd Mixed]");
    Run("caseconvert \"true");
    typed = {""};
    EXPECT_EQ(Run("readlist"), "[]");
    typed = {"[unclosed"};
    EXPECT_EQ(Run("readlist print \"after"), "notice: Read error: Missing ]");
    I.host.unattended = true;
    typed = {"never read"};
    EXPECT_EQ(Run("readlist"), "[]");
    EXPECT_EQ(Run("readchar"), "[]");
    I.host.unattended = false;
    typed = {"ab"};
    EXPECT_EQ(Run("list [readchar readchar]"), "[A B]");
    EXPECT_EQ(Run("readchar"), "[]");  // a read ended early gives the empty list
}

TEST_F(TextIoTest, WordsOfCharactersAndCodes) {
    ExpectRuns(*this, {
                          {"char 65", "A"},
                          {"char 97", "a"},
                          {"isnumber char 48", "TRUE"},
                          {"count char 0", "0"},
                          {"char 256", "notice: CHAR doesn't like 256 as input"},
                          {"char -1", "notice: CHAR doesn't like -1 as input"},
                          {"ascii 5", "53"},
                          {"ascii \"AB", "notice: ASCII doesn't like AB as input"},
                          {"ascii 12", "notice: ASCII doesn't like 12 as input"},
                          {"ascii char 200", "-56"},
                          {"caseconvert \"yes", "notice: CASECONVERT doesn't like YES as input"},
                      });
}

TEST_F(TextIoTest, WritingAFileGivesCarriageReturnLineFeeds) {
    const std::string out = Word("out.txt");
    const RunResult r = session.Run("setwrite " + out + " print \"hello type [a b] print [] setwrite []");
    EXPECT_EQ(r.Notices(), "");
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(ReadBytes("out.txt"), "HELLO\r\nA B\r\n");
    EXPECT_EQ(Console("print \"console"), "CONSOLE\n");
}

// The console keeps the print buffer's cut; a file gets the whole text, however long or deep.
TEST_F(TextIoTest, AFileGetsTheWholeTextOfALongValue) {
    std::string numbers;
    for (int i = 1; i <= 120; ++i) numbers += (i > 1 ? " " : "") + std::to_string(i);
    const std::string nested = std::string(3001, '[') + std::string(3001, ']');
    ASSERT_EQ(Run("make \"l [] make \"i 0 repeat 120 [make \"i :i + 1 make \"l lput :i :l]\n"
                  "make \"d [] repeat 3000 [make \"d list [:d]]\ncount :l"),
              "120");
    const struct {
        const char* program;
        std::string file;
    } cases[] = {
        {"show :l", "[" + numbers + "]\r\n"},
        {"print :l", numbers + "\r\n"},
        {"type :l type :l", numbers + numbers},
        {"show :d", nested + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(Run(std::string("setwrite ") + Word("out.txt") + " " + c.program + " setwrite []"), "[]");
        EXPECT_EQ(ReadBytes("out.txt"), c.file);
    }
    EXPECT_EQ(Console("show :l"), ("[" + numbers).substr(0, 198) + "\n");
}

// A list that holds itself has no whole text: into a file its rendering still ends.
TEST_F(TextIoTest, AListInsideItselfEndsInAFileToo) {
    ASSERT_EQ(Run("putprop \"w \"p 1 make \"l remprop \"w \"none putprop \"w \"p :l\n"
                  "setwrite " +
                  Word("out.txt") + " show :l setwrite []\n3"),
              "3");
    const std::string written = ReadBytes("out.txt");
    EXPECT_EQ(written.substr(0, 9), "[P [P [P ");
    EXPECT_GT(written.size(), 198u);
    EXPECT_LT(written.size(), 2u << 20);
}

TEST_F(TextIoTest, AWriteThatFailsIsReportedInsteadOfLost) {
    EXPECT_EQ(Run("setwrite \"|/dev/full| print \"lost setwrite []"), "notice: Cannot write to file");
    EXPECT_EQ(I.printer.writeMode, 0);
    EXPECT_EQ(Console("print \"console"), "CONSOLE\n");
}

TEST_F(TextIoTest, ReadingLinesAndCharactersBackWithEndOfFileAtTheRightMoment) {
    WriteBytes("lines.txt", "one two\r\n[3 4]\r\nlast");
    EXPECT_EQ(Run("setread " + Word("lines.txt") + " eof"), "FALSE");
    ExpectRuns(*this, {
                          {"readlist", "[ONE TWO]"},
                          {"readlist", "[[3 4]]"},
                          {"readlist", "[LAST]"},
                          {"eof", "TRUE"},
                          {"count readlist", "0"},  // the empty word at the end
                          {"setread []", "[]"},
                          {"eof", "FALSE"},
                      });
    WriteBytes("chars.txt", "A\r\nB");
    Run("setread " + Word("chars.txt"));
    EXPECT_EQ(Run("readchar"), "A");
    EXPECT_EQ(Run("ascii readchar"), "10");
    EXPECT_EQ(Run("readchar"), "B");
    EXPECT_EQ(Run("readchar"), "[]");
    Run("setread []");
    WriteBytes("ended.txt", "x\r\n");
    Run("setread " + Word("ended.txt"));
    EXPECT_EQ(Run("readlist"), "[X]");
    EXPECT_EQ(Run("eof"), "FALSE");  // the end is known only after a read finds it
    EXPECT_EQ(Run("count readlist"), "0");
    EXPECT_EQ(Run("eof"), "TRUE");
}

// A line is a C string: a NUL byte in the file or typed at the console ends it.
TEST_F(TextIoTest, ALineEndsAtItsFirstNul) {
    WriteBytes("nul.txt", std::string("ab\0cd ef\r\nnext\r\n", 17));
    Run("setread " + Word("nul.txt"));
    EXPECT_EQ(Run("readlist"), "[AB]");
    EXPECT_EQ(Run("readlist"), "[NEXT]");
    Run("setread []");
    typed.push_back(std::string("x\0y z", 5));
    EXPECT_EQ(Run("readlist"), "[X]");
    EXPECT_EQ(Run("recycle word \"a \"b"), "AB");
}

TEST_F(TextIoTest, ALongLineKeepsItsEightyFirstCharacterForTheNextRead) {
    std::string eighty;
    for (int i = 0; i < 40; ++i) eighty += "a ";
    WriteBytes("long.txt", eighty + "bc\n");
    Run("setread " + Word("long.txt"));
    EXPECT_EQ(Run("count readlist"), "40");
    EXPECT_EQ(Run("readlist"), "[BC]");
}

TEST_F(TextIoTest, MissingFilesFallBackToTheConsoleOrAnswerFalse) {
    typed = {"from console"};
    EXPECT_EQ(Run("setread " + Word("missing.txt")), "notice: Cannot open file missing.txt");
    EXPECT_EQ(Run("readlist"), "[FROM CONSOLE]");
    EXPECT_EQ(Run("deletefile " + Word("missing.txt")), "FALSE");
    EXPECT_EQ(Run("probefile " + Word("missing.txt")), "FALSE");
    WriteBytes("here.txt", "x");
    EXPECT_EQ(Run("probefile " + Word("here.txt")), "TRUE");
    EXPECT_EQ(Run("deletefile " + Word("here.txt")), "TRUE");
    EXPECT_FALSE(fs::exists(Path("here.txt")));
}

TEST_F(TextIoTest, UpperCasedNamesFindTheOneFileThatMatchesIgnoringCase) {
    WriteBytes("notes.txt", "found\n");
    const std::string upper = "\"notes.txt";  // read as NOTES.TXT
    EXPECT_EQ(Run("probefile " + upper), "TRUE");
    Run("setread " + upper);
    EXPECT_EQ(Run("readlist"), "[FOUND]");
    Run("setread []");
    WriteBytes("NOTES.txt", "other\n");  // two candidates: the name no longer resolves
    EXPECT_EQ(Run("probefile " + upper), "FALSE");
}

TEST_F(TextIoTest, SwitchingTheReadFileClosesTheFirst) {
    WriteBytes("a.txt", "first\n");
    WriteBytes("b.txt", "second\n");
    Run("setread " + Word("a.txt"));
    Run("setread " + Word("b.txt"));
    EXPECT_EQ(Run("readlist"), "[SECOND]");
    EXPECT_EQ(Run("setread 5"), "notice: SETREAD doesn't like 5 as input");
}

}  // namespace

namespace {

// Only regular files are read: a folder, a device or a named pipe would read as nothing forever
// (an EOF loop that never ends) or wait for a writer where no stop can reach.
TEST_F(TextIoTest, OnlyRegularFilesOpenForReading) {
    fs::create_directory(Path("folder"));
    typed = {"from console", "once more", "and again"};
    std::vector<const char*> names = {"folder", "/dev/null"};
#ifndef __EMSCRIPTEN__
    // Under node's file system a named pipe stats as a regular file, so the WebAssembly build of
    // this test leaves it out; the engine there has no pipes to meet.
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    names.push_back("pipe");
#endif
    for (const char* name : names) {
        EXPECT_EQ(Run("setread " + Word(name)), std::string("notice: Cannot open file ") + name);
        EXPECT_EQ(Run("eof"), "FALSE");
        EXPECT_EQ(Run("count readlist"), "2") << name;  // the console again
    }
    EXPECT_EQ(Run("probefile " + Word("folder")), "FALSE");
}

// DELETEFILE of the file being written or read puts that stream back on the console first;
// deleting another file leaves the streams alone.
TEST_F(TextIoTest, DeletingTheOpenFileReturnsItsStreamToTheConsole) {
    WriteBytes("other.txt", "x");
    const RunResult written =
        session.Run("setwrite " + Word("w.txt") + " print \"kept deletefile " + Word("other.txt") +
                    " print \"also deletefile " + Word("w.txt") + " print \"shown");
    EXPECT_EQ(written.Notices(), "");
    EXPECT_EQ(written.console, "SHOWN\n");
    EXPECT_FALSE(fs::exists(Path("w.txt")));
    EXPECT_FALSE(fs::exists(Path("other.txt")));
    EXPECT_EQ(I.printer.writeMode, 0);

    WriteBytes("r.txt", "from file\n");
    typed = {"from console"};
    EXPECT_EQ(Run("setread " + Word("r.txt") + " deletefile " + Word("r.txt")), "TRUE");
    EXPECT_EQ(Run("readlist"), "[FROM CONSOLE]");
}

// The host's rule for programs it does not trust: no file at all, or only files inside one
// folder, reached by relative names without "..", through no symbolic link.
TEST_F(TextIoTest, FileAccessRefusesEveryNameItDoesNotAllow) {
    fs::create_directories(Path("box/sub"));
    WriteBytes("box/in.txt", "inside\n");
    WriteBytes("box/sub/deep.txt", "deeper\n");
    WriteBytes("out.txt", "outside\n");
    fs::create_symlink(fs::absolute(Path("out.txt")), Path("box/link.txt"));
    fs::create_directory_symlink(fs::absolute(folder), Path("box/up"));

    platform::FileAccess inside;
    ASSERT_TRUE(platform::HoldFolder(Path("box"), inside));
    I.host.fileAccess = &inside;
    const struct {
        const char* name;
        bool allowed;
    } cases[] = {
        {"in.txt", true},         {"./sub/deep.txt", true}, {"IN.TXT", true},    {"sub//deep.txt", true},
        {"../out.txt", false},    {"sub/../in.txt", false}, {"link.txt", false}, {"up/out.txt", false},
        {"/etc/hostname", false}, {"/dev/null", false},     {"", false},         {"sub", false},
    };
    for (const auto& c : cases) {
        const std::string word = "\"|" + std::string(c.name) + "|";
        EXPECT_EQ(Run("probefile " + word), c.allowed ? "TRUE" : "FALSE") << c.name;
        const std::string opened = Run("setread " + word);
        EXPECT_EQ(opened.rfind("notice: Cannot open file", 0) != 0, c.allowed) << c.name << ": " << opened;
        Run("setread []");
    }
    EXPECT_EQ(Run("deletefile \"|../out.txt|"), "FALSE");
    EXPECT_EQ(Run("setwrite \"|../made.txt|"), "notice: Cannot open file ../made.txt");
    EXPECT_EQ(Run("setwrite \"|sub/made.txt| print \"ok setwrite []"), "[]");
    EXPECT_EQ(ReadBytes("box/sub/made.txt"), "OK\r\n");
    EXPECT_EQ(Run("deletefile \"|sub/made.txt|"), "TRUE");
    EXPECT_FALSE(fs::exists(Path("made.txt")));
    EXPECT_EQ(ReadBytes("out.txt"), "outside\n");

    platform::FileAccess nowhere{platform::FileAccess::Kind::Nowhere, nullptr, nullptr};
    I.host.fileAccess = &nowhere;
    EXPECT_EQ(Run("probefile \"|box/in.txt|"), "FALSE");
    EXPECT_EQ(Run("deletefile \"|out.txt|"), "FALSE");
    EXPECT_EQ(Run("setread \"|out.txt|"), "notice: Cannot open file out.txt");
    EXPECT_EQ(Run("setwrite \"|new.txt|"), "notice: Cannot open file new.txt");
    EXPECT_FALSE(fs::exists(Path("new.txt")));
    EXPECT_TRUE(fs::exists(Path("out.txt")));
    I.host.fileAccess = nullptr;
}

}  // namespace
