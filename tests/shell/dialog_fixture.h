#pragma once
// A demo dialog for tests: real slide texts, programs that may be replaced per slide, every
// engine notice captured, and helpers that wait for the dialog while its events are processed.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/demo_dialog.h"

class DialogTest : public ::testing::Test {
public:
    static std::vector<std::string> notices;

protected:
    void SetUp() override;
    void TearDown() override;

    // A dialog whose slide n (1-based) runs programs[n] instead of its own program and shows
    // texts[n] instead of its own text.
    shell::DemoDialog& Open(std::map<int, std::string> programs = {}, std::map<int, std::string> texts = {});

    // Processes events until done() holds or a generous deadline passes; done() at the end.
    static bool ProcessUntil(const std::function<bool()>& done, int deadlineMs = 20000);
    // Runs f once, ms milliseconds after the event loop (or the engine's pump) next gets there.
    static void After(int ms, const std::function<void()>& f);
    static void Click(QWidget* button);

    std::unique_ptr<shell::DemoDialog> dialog_;
};

// A program that waits about three seconds and then raises an error: it ends without a notice
// only when it is stopped.
extern const char* const kStoppableProgram;
