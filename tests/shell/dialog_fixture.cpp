#include "dialog_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

#include "engine/host/engine_extras.h"
#include "shell/shell_resources.h"

std::vector<std::string> DialogTest::notices;

const char* const kStoppableProgram = "repeat 300 [waitmsecs 10]\r\nxyzzy\r\n";

namespace {
void RecordNotice(void*, const char* text) { DialogTest::notices.emplace_back(text); }
}  // namespace

void DialogTest::SetUp() { notices.clear(); }

void DialogTest::TearDown() { dialog_.reset(); }

shell::DemoDialog& DialogTest::Open(std::map<int, std::string> programs, std::map<int, std::string> texts) {
    shell::DemoDialogOptions options;
    options.splashOnFirstPaint = false;
    options.runOnFirstPaint = false;
    options.loadResource = [programs, texts](const std::string& name) {
        for (const auto& [n, program] : programs)
            if (name == shell::SlideDemoResourceName(n)) return program;
        for (const auto& [n, text] : texts)
            if (name == shell::SlideTextResourceName(n)) return text;
        return shell::LoadResourceBytes(name);
    };
    dialog_ = std::make_unique<shell::DemoDialog>(options);
    if (dialog_->Engine()) EngineSetNoticeReceiver(dialog_->Engine(), &RecordNotice, nullptr);
    dialog_->show();
    ProcessUntil([] { return false; }, 20);  // the first paint
    return *dialog_;
}

bool DialogTest::ProcessUntil(const std::function<bool()>& done, int deadlineMs) {
    QDeadlineTimer deadline(deadlineMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(1);
    }
    return done();
}

void DialogTest::After(int ms, const std::function<void()>& f) { QTimer::singleShot(ms, f); }

void DialogTest::Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
