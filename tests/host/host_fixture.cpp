#include "tests/host/host_fixture.h"

#include <QApplication>

#include <cstring>

#include "engine/core/nodes.h"
#include "engine/core/words.h"
#include "engine/host/engine_extras.h"

std::vector<std::string> HostTest::values;
std::vector<std::string> HostTest::notices;

namespace {

int16_t ReceiveValue(const char* text) {
    HostTest::values.emplace_back(text);
    return 1;
}

void ReceiveNotice(void*, const char* text) { HostTest::notices.emplace_back(text); }

}  // namespace

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "test_host";
    static char* argv[] = {name, nullptr};
    static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)app;
}

void HostTest::SetUp() {
    EnsureApplication();
    values.clear();
    notices.clear();
    parent_ = std::make_unique<QWidget>();
    engine_ = reinterpret_cast<EngineHandle>(EngineExecute(nullptr, QUORVAN_CMD_CREATE, 0));
    ASSERT_NE(engine_, nullptr);
    EngineSetNoticeReceiver(engine_, ReceiveNotice, nullptr);
    ASSERT_EQ(Execute(QUORVAN_CMD_SET_HOST_CALLBACK, reinterpret_cast<intptr_t>(&ReceiveValue)), 1);
}

void HostTest::TearDown() {
    if (engine_) {
        EXPECT_EQ(Execute(QUORVAN_CMD_DESTROY), 1);
    }
    engine_ = nullptr;
    parent_.reset();
}

intptr_t HostTest::CreateWindow(int width, int height, uint32_t unattended) {
    EngineWindowParams params{parent_.get(), 99, uint32_t(width), uint32_t(height), unattended};
    return Execute(QUORVAN_CMD_CREATE_WINDOW, reinterpret_cast<intptr_t>(&params));
}

intptr_t HostTest::Run(const std::string& text, int32_t firstLine) {
    char* buffer = reinterpret_cast<char*>(Execute(QUORVAN_CMD_INPUT_BUFFER));
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return Execute(QUORVAN_CMD_RUN, firstLine);
}

int HostTest::IntegerOf(const char* name) {
    const NodeRef word = LookupWord(Interpreter(), name, std::strlen(name));
    EXPECT_NE(word, kNoNode) << name;
    const NodeRef value = WordValue(Interpreter(), word);
    EXPECT_EQ(TypeOf(Interpreter(), value), NodeType::Integer) << name;
    return IntegerValue(Interpreter(), value);
}
