// An engine driven from its own thread while a second thread, a watchdog, stops or pauses it. Only
// STOP and PAUSE are taken from the other thread; every other command is refused there with 0.
// This program also runs in a ThreadSanitizer build (scripts/test.sh), which fails it on any race
// between the two threads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <quorvan/engine.h>

#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "engine/host/engine.h"

namespace {

std::vector<std::string> values;

int16_t ReceiveValue(const char* text) {
    values.emplace_back(text);
    return 1;
}

// A thread that issues `command` every few milliseconds until told to finish.
class Watchdog {
public:
    Watchdog(EngineHandle engine, uint32_t command)
        : thread_([this, engine, command] {
              while (!done_) {
                  results_.push_back(EngineExecute(engine, command, 0));
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    // Ends the thread; the results of every command it issued.
    std::vector<intptr_t> Finish() {
        done_ = true;
        thread_.join();
        return results_;
    }

private:
    std::atomic<bool> done_{false};
    std::vector<intptr_t> results_;  // written by the thread, read after the join
    std::thread thread_;
};

class EngineThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_threads";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        values.clear();
        parent_ = std::make_unique<QWidget>();
        engine_ = reinterpret_cast<EngineHandle>(EngineExecute(nullptr, QUORVAN_CMD_CREATE, 0));
        ASSERT_NE(engine_, nullptr);
        EngineExecute(engine_, QUORVAN_CMD_SET_HOST_CALLBACK, reinterpret_cast<intptr_t>(&ReceiveValue));
        EngineWindowParams params{parent_.get(), 99, 200, 200, 1};
        ASSERT_NE(EngineExecute(engine_, QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(&params)), 0);
    }
    void TearDown() override {
        EXPECT_EQ(EngineExecute(engine_, QUORVAN_CMD_DESTROY, 0), 1);
        parent_.reset();
    }
    intptr_t Run(const char* text) {
        std::strcpy(reinterpret_cast<char*>(EngineExecute(engine_, QUORVAN_CMD_INPUT_BUFFER, 0)), text);
        return EngineExecute(engine_, QUORVAN_CMD_RUN, 0);
    }
    double Global(const char* name) {
        return NumberValue(engine_->interp, WordValue(engine_->interp, Intern(engine_->interp, name)));
    }

    // A run that would take hours: only a stop or a pause ends it.
    static constexpr const char* kEndless = "make \"n 0 repeat 30000 [repeat 30000 [make \"n :n + 1]]";

    std::unique_ptr<QWidget> parent_;
    EngineHandle engine_ = nullptr;
};

TEST_F(EngineThreadsTest, AWatchdogThreadStopsARunAndIsRefusedEverythingElse) {
    std::vector<intptr_t> refused;
    std::thread other([&] {
        const uint32_t commands[] = {QUORVAN_CMD_RUN,
                                     QUORVAN_CMD_RESUME,
                                     QUORVAN_CMD_DESTROY,
                                     QUORVAN_CMD_CREATE_WINDOW,
                                     QUORVAN_CMD_IS_BUSY,
                                     QUORVAN_CMD_INPUT_BUFFER,
                                     QUORVAN_CMD_SET_HOOK_FIRED,
                                     QUORVAN_CMD_SET_HOST_CALLBACK,
                                     QUORVAN_CMD_WAITING_FOR_INPUT,
                                     QUORVAN_CMD_INTERFACE_VERSION};
        for (uint32_t c : commands) refused.push_back(EngineExecute(engine_, c, 0));
        refused.push_back(EngineExecute(engine_, 20, 0));  // not in the table: 3 from any thread
    });
    other.join();
    EXPECT_EQ(refused, (std::vector<intptr_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}));

    Watchdog watchdog(engine_, QUORVAN_CMD_STOP);
    EXPECT_EQ(Run(kEndless), 1);  // ends at the first poll after a STOP that came during the run
    const std::vector<intptr_t> stops = watchdog.Finish();
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops, std::vector<intptr_t>(stops.size(), 1));
    EXPECT_EQ(values, std::vector<std::string>{});  // a stopped run reports no value

    EXPECT_EQ(Run("3 + 4"), 1);  // the engine goes on as before, its callback included
    EXPECT_EQ(values, std::vector<std::string>{"7"});
}

TEST_F(EngineThreadsTest, APauseFromAnotherThreadLeavesARunToResume) {
    Watchdog pauser(engine_, QUORVAN_CMD_PAUSE);
    EXPECT_EQ(Run(kEndless), 1);
    pauser.Finish();
    EXPECT_EQ(EngineExecute(engine_, QUORVAN_CMD_IS_BUSY, 0), 0);
    const double counted = Global("N");
    EXPECT_GE(counted, 0);  // N is made before the first poll, where a pause can take effect

    Watchdog stopper(engine_, QUORVAN_CMD_STOP);
    EXPECT_EQ(EngineExecute(engine_, QUORVAN_CMD_RESUME, 0), 1);
    stopper.Finish();
    EXPECT_GE(Global("N"), counted);  // continued from where the pause left it, not started afresh
    // The resumed run was stopped, not paused: there is nothing left to resume.
    EXPECT_EQ(EngineExecute(engine_, QUORVAN_CMD_RESUME, 0), 1);
    EXPECT_EQ(values, std::vector<std::string>{});
}

}  // namespace
