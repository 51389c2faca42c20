#include "tests/graphics/turtle_session.h"

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <filesystem>

#include "engine/core/evaluator.h"
#include "engine/core/nodes.h"
#include "engine/core/printer.h"
#include "engine/core/reader.h"
#include "engine/core/words.h"
#include "engine/graphics/graphics_handlers.h"
#include "engine/graphics/turtles.h"
#include "engine/primitives/core_table.h"

namespace {

// One QApplication for the whole test program, on the offscreen platform unless told otherwise.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QApplication::instance()) return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_graphics";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};
[[maybe_unused]] ::testing::Environment* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

TurtleSession& SessionOf(Interp& I) { return *static_cast<TurtleSession*>(I.host.services.context); }

}  // namespace

TurtleSession::TurtleSession(SessionOptions options)
    : parent_(std::make_unique<QWidget>()), interp_(std::make_unique<Interp>()) {
    parent_->resize(options.width, options.height);
    parent_->show();
    Interp& in = *interp_;
    in.host.services.context = this;
    in.host.services.showNotice = [](Interp& i, const char* text) { SessionOf(i).notices.emplace_back(text); };
    in.host.services.writeConsole = [](Interp& i, const char* text, size_t n) { SessionOf(i).console.append(text, n); };

    TurtleWindowCreation creation;
    creation.parent = parent_.get();
    creation.childId = 99;
    creation.width = options.width;
    creation.height = options.height;
    creation.unattended = options.unattended;
    if (!CreateTurtleWindowFor(in, creation)) throw std::runtime_error("no turtle window");
    if (!NodeStoreCreate(in)) throw std::bad_alloc();
    BuildCoreTable(in);
    BuildTurtleTable(in);
    if (options.graphicsTable) BuildGraphicsTable(in);
    MarkPermanent(in);
}

TurtleSession::~TurtleSession() {
    DestroyTurtleWindowOf(*interp_);
    SymbolTableDestroy(*interp_);
    NodeStoreDestroy(*interp_);
}

std::string TurtleSession::Run(const std::string& text) {
    Interp& in = *interp_;
    notices.clear();
    std::string shown;
    in.host.lineCounter = 0;
    const ReadResult read = ReadProgram(in, text.data(), text.data() + text.size());
    if (read.ok) {
        const NodeRef value = StartEvaluation(in, read.list);
        if (value != kNoNode) {
            char buffer[1024];
            FormatValue(in, value, buffer, sizeof buffer, PrintForm::Show);
            shown = buffer;
        }
        CollectGarbage(in);
    }
    return shown;
}

std::string TurtleSession::SavePng(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(QUORVAN_BINARY_DIR) / "test-pictures";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (name + ".png")).string();
    Surface().SavePng(path.c_str());
    return path;
}

PixelSet PixelsOtherThan(const platform::BackingSurface& surface, platform::Rgb background) {
    PixelSet set;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Pixel(x, y) != background) set.insert({x, y});
    return set;
}

PixelSet PixelsOf(const platform::BackingSurface& surface, platform::Rgb color) {
    PixelSet set;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Pixel(x, y) == color) set.insert({x, y});
    return set;
}

std::unique_ptr<platform::BackingSurface> Snapshot(const platform::BackingSurface& surface) {
    auto copy = std::make_unique<platform::BackingSurface>(surface.Width(), surface.Height());
    copy->Blit({0, 0}, surface, surface.Bounds());
    return copy;
}

::testing::AssertionResult SameSurface(const platform::BackingSurface& a, const platform::BackingSurface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return ::testing::AssertionFailure()
               << "sizes differ: " << a.Width() << "x" << a.Height() << " and " << b.Width() << "x" << b.Height();
    int differences = 0;
    char first[96] = {};
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y) && differences++ == 0)
                std::snprintf(first, sizeof first, "first at (%d, %d): %06X against %06X", x, y, a.Pixel(x, y),
                              b.Pixel(x, y));
    if (differences == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " pixels differ, " << first;
}
