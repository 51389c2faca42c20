// The fourteen slide programs of the demo, run by quorvan-logo as the demo runs them: the reset
// script first, then the program text up to its "@", on a turtle window of the graphics pane's size.
// Each must run to its end without a notice, leave a picture, and leave nothing behind that changes
// the picture of a slide run after it.
#include <QHash>
#include <QProcess>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "tests/cli/runner_fixture.h"

namespace {

constexpr int kSlideCount = 14;
constexpr const char* kResetScript = "recycle ht setbg :white cs";
// The graphics pane: 225 x 225 dialog units, which the dialog font (Liberation Sans 8 pt at 96
// pixels per inch, base units 6 x 12) makes 338 x 338 pixels.
constexpr const char* kPaneSize = "338x338";
constexpr int kPaneSide = 338;
constexpr std::size_t kDemoBufferBytes = 5000;

std::string SlideNumber(int slide) {
    char name[8];
    std::snprintf(name, sizeof name, "%02d", slide);
    return name;
}

std::string ReadSlideProgram(int slide) {
    std::ifstream in(std::string(QUORVAN_SOURCE_DIR "/resources/slides/demo") + SlideNumber(slide) + ".lgo",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the demo hands the engine: the resource up to, not including, its first "@".
std::string TextUpToAt(const std::string& resource) { return resource.substr(0, resource.find('@')); }

// Pixels whose colour differs from the colour most of the picture has.
int PixelsOffTheBackground(const QImage& picture) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
    int most = 0;
    for (const int n : counts) most = std::max(most, n);
    return picture.width() * picture.height() - most;
}

bool UsesRandomNumbers(const std::string& program) {
    std::string lower = program;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("rand") != std::string::npos;
}

class SlidesTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        for (int slide = 1; slide <= kSlideCount; ++slide)
            WriteFile(ProgramFile(slide), TextUpToAt(ReadSlideProgram(slide)));
    }

    static std::string ProgramFile(int slide) { return "demo" + SlideNumber(slide) + ".lgo"; }

    // The runner's arguments for running the slides in one engine, each after the reset script,
    // saving the picture the last one leaves.
    static std::vector<std::string> SlidesInOneEngine(const std::vector<int>& slides, const std::string& png) {
        std::vector<std::string> args = {"--size", kPaneSize, "--png", png};
        for (const int slide : slides) {
            args.insert(args.end(), {"-e", kResetScript, ProgramFile(slide)});
        }
        return args;
    }

    // Runs the runner once for each argument list, all at the same time: the slides wait between
    // their pictures, and running them side by side keeps the test's own time near the longest.
    std::vector<RunnerResult> RunSideBySide(const std::vector<std::vector<std::string>>& argLists) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const std::vector<std::string>& args : argLists) {
            QStringList arguments;
            for (const std::string& a : args) arguments << QString::fromStdString(a);
            auto process = std::make_unique<QProcess>();
            process->setProcessEnvironment(environment);
            process->setWorkingDirectory(QString::fromStdString(dir_));
            process->start(QStringLiteral(QUORVAN_BINARY_DIR "/cli/quorvan-logo"), arguments);
            process->closeWriteChannel();
            processes.push_back(std::move(process));
        }
        std::vector<RunnerResult> results;
        for (const std::unique_ptr<QProcess>& process : processes) {
            RunnerResult result;
            if (process->waitForFinished(120000) && process->exitStatus() == QProcess::NormalExit) {
                result.status = process->exitCode();
            } else {
                process->kill();
                process->waitForFinished();
            }
            result.out = process->readAllStandardOutput().toStdString();
            result.err = process->readAllStandardError().toStdString();
            results.push_back(result);
        }
        return results;
    }

    static std::string AlonePng(int slide) { return "alone" + SlideNumber(slide) + ".png"; }
    static std::string AfterOthersPng(int slide) { return "after" + SlideNumber(slide) + ".png"; }
};

TEST(SlideProgramsTest, FitTheDemoBufferAndEndWithTheCommentLine) {
    for (int slide = 1; slide <= kSlideCount; ++slide) {
        SCOPED_TRACE("demo" + SlideNumber(slide));
        const std::string resource = ReadSlideProgram(slide);
        ASSERT_FALSE(resource.empty());
        const std::size_t at = resource.find('@');
        ASSERT_NE(at, std::string::npos);
        // The program and its terminating zero fit the demo buffer.
        EXPECT_LT(at + 1, kDemoBufferBytes);
        // The last line is the comment "; @": the engine is handed a text ending in "; ".
        EXPECT_EQ(resource.substr(at - 4, 5), "\r\n; @");
        EXPECT_EQ(resource.substr(at + 1), "\r\n");
        // Carriage-return and line-feed line ends throughout, as the demo's resources have.
        for (std::size_t i = resource.find('\n'); i != std::string::npos; i = resource.find('\n', i + 1)) {
            ASSERT_TRUE(i > 0 && resource[i - 1] == '\r') << "bare line feed at byte " << i;
        }
    }
}

TEST_F(SlidesTest, EachRunsToItsEndAfterTheResetScriptAndLeavesAPicture) {
    std::vector<std::vector<std::string>> runs;
    for (int slide = 1; slide <= kSlideCount; ++slide) runs.push_back(SlidesInOneEngine({slide}, AlonePng(slide)));
    const std::vector<RunnerResult> results = RunSideBySide(runs);
    for (int slide = 1; slide <= kSlideCount; ++slide) {
        SCOPED_TRACE("demo" + SlideNumber(slide));
        const RunnerResult& r = results[std::size_t(slide - 1)];
        EXPECT_EQ(r.err, "");  // no notice: no error and no limit of the engine reached
        EXPECT_EQ(r.status, 0);
        const QImage picture = LoadPng(AlonePng(slide));
        ASSERT_EQ(picture.size(), QSize(kPaneSide + 1, kPaneSide + 1));
        // A picture, not a few stray pixels: at least a hundredth of the pane drawn on.
        EXPECT_GT(PixelsOffTheBackground(picture), kPaneSide * kPaneSide / 100);
    }
}

// The demo runs every slide in the one engine it keeps for its whole life, in whatever order the
// user steps through them; procedures, variables, turtles, pens, the fill colour and the font carry
// over. Each slide is run here after all the others, and must draw what it draws in a fresh engine.
TEST_F(SlidesTest, EachDrawsTheSamePictureAfterAllTheOthersInOneEngine) {
    std::vector<std::vector<std::string>> runs;
    for (int slide = 1; slide <= kSlideCount; ++slide) runs.push_back(SlidesInOneEngine({slide}, AlonePng(slide)));
    for (int slide = 1; slide <= kSlideCount; ++slide) {
        std::vector<int> order;
        for (int k = 1; k < kSlideCount; ++k) order.push_back((slide - 1 + k) % kSlideCount + 1);
        order.push_back(slide);
        runs.push_back(SlidesInOneEngine(order, AfterOthersPng(slide)));
    }
    const std::vector<RunnerResult> results = RunSideBySide(runs);
    for (int slide = 1; slide <= kSlideCount; ++slide) {
        SCOPED_TRACE("demo" + SlideNumber(slide) + " after the others");
        const RunnerResult& r = results[std::size_t(kSlideCount + slide - 1)];
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
        const QImage after = LoadPng(AfterOthersPng(slide));
        ASSERT_FALSE(after.isNull());
        // A program drawing at random places draws other places after the others have drawn.
        if (UsesRandomNumbers(ReadSlideProgram(slide))) continue;
        EXPECT_TRUE(after == LoadPng(AlonePng(slide)));
    }
}

}  // namespace
