// The pump, notices, compiled-in resources and the screen query.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QObject>

#include <string>
#include <thread>
#include <vector>

#include "platform/notice.h"
#include "platform/pump.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "platform/window_messages.h"
#include "tests/platform/message_log.h"

namespace {

// A QObject that records the window messages it receives.
class Receiver : public QObject {
public:
    std::vector<platform::WindowMessage> messages;

protected:
    bool event(QEvent* e) override { return LogWindowMessage(e, messages) || QObject::event(e); }
};

TEST(Pump, PostedMessagesArriveWhenPumpedInOrder) {
    platform::PumpPendingEvents();
    Receiver receiver;
    platform::PostToWindow(&receiver, 1025, 7, -1);
    platform::PostToWindow(&receiver, 1044, 2, 0);
    EXPECT_TRUE(receiver.messages.empty());
    EXPECT_TRUE(platform::DispatchOneEvent());
    platform::PumpPendingEvents();
    ASSERT_EQ(receiver.messages.size(), 2u);
    EXPECT_EQ(receiver.messages[0].id, 1025u);
    EXPECT_EQ(receiver.messages[0].wparam, 7);
    EXPECT_EQ(receiver.messages[0].lparam, -1);
    EXPECT_EQ(receiver.messages[1].id, 1044u);
    EXPECT_FALSE(platform::DispatchOneEvent()) << "nothing left waiting";
    platform::PostToWindow(nullptr, 1025, 0, 0);  // ignored
    platform::PumpPendingEvents();
}

// Whatever is waiting, from this thread or another one, is delivered by the first call of
// DeliverPostedEvents after it was posted, and only once; with nothing waiting it delivers nothing.
// The application's thread is watched, as the desktop engines have it (its queue is looked at
// before it is delivered); a thread of its own delivers what is posted to its objects.
TEST(Pump, PostedEventsAreDeliveredByTheNextCallWhereverPosted) {
    ASSERT_TRUE(platform::WatchDeliveries());
    struct Case {
        const char* name;
        void (*post)(Receiver&, std::vector<int>&);
    };
    const Case cases[] = {
        {"window message", [](Receiver& r, std::vector<int>&) { platform::PostToWindow(&r, 1025, 7, 0); }},
        {"queued call",
         [](Receiver& r, std::vector<int>& calls) {
             QMetaObject::invokeMethod(
                 &r, [&calls] { calls.push_back(1); }, Qt::QueuedConnection);
         }},
        {"window message from another thread",
         [](Receiver& r, std::vector<int>&) {
             std::thread other([&r] { platform::PostToWindow(&r, 1025, 7, 0); });
             other.join();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::PumpPendingEvents();
        platform::DeliverPostedEvents();  // nothing waits: returns without delivering
        Receiver receiver;
        std::vector<int> calls;
        c.post(receiver, calls);
        EXPECT_EQ(receiver.messages.size() + calls.size(), 0u);
        platform::DeliverPostedEvents();
        EXPECT_EQ(receiver.messages.size() + calls.size(), 1u);
        platform::DeliverPostedEvents();
        EXPECT_EQ(receiver.messages.size() + calls.size(), 1u) << "delivered once";
    }
    std::thread worker([] {
        Receiver own;  // an object of this thread
        std::vector<int> calls;
        QMetaObject::invokeMethod(
            &own, [&calls] { calls.push_back(1); }, Qt::QueuedConnection);
        platform::PostToWindow(&own, 1025, 7, 0);
        platform::DeliverPostedEvents();
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ(own.messages.size(), 1u);
    });
    worker.join();
}

// The hook of a BeforeFirstDelivery runs once, before the first event delivered while it lives
// (posted or sent, to any object), and never when nothing is delivered; a second one made while the
// first waits runs the first at once.
TEST(Pump, TheHookBeforeTheFirstDeliveryRunsOnceAndOnlyWhenSomethingIsDelivered) {
    ASSERT_TRUE(platform::WatchDeliveries());
    std::vector<std::string> log;
    const auto hook = [](void* context) { static_cast<std::vector<std::string>*>(context)->push_back("hook"); };
    Receiver receiver;
    const auto queueCall = [&] {
        QMetaObject::invokeMethod(
            &receiver, [&log] { log.push_back("call"); }, Qt::QueuedConnection);
    };
    platform::PumpPendingEvents();
    {
        const platform::BeforeFirstDelivery watch(hook, &log);
        platform::DeliverPostedEvents();
        platform::DispatchOneEvent();
        EXPECT_TRUE(log.empty()) << "nothing was delivered";
        queueCall();
        queueCall();
        platform::DeliverPostedEvents();
        platform::SendWindowMessage(&receiver, {1044, 3, 0});
    }
    EXPECT_EQ(log, (std::vector<std::string>{"hook", "call", "call"}));
    EXPECT_EQ(receiver.messages.size(), 1u);
    log.clear();
    queueCall();
    platform::DeliverPostedEvents();
    EXPECT_EQ(log, std::vector<std::string>{"call"}) << "the hook ended with its watch";
    log.clear();
    {
        std::vector<std::string> first;
        const platform::BeforeFirstDelivery a(hook, &first);
        const platform::BeforeFirstDelivery b(hook, &log);
        EXPECT_EQ(first.size(), 1u) << "the waiting hook runs when another is set";
        queueCall();
        platform::DeliverPostedEvents();
        EXPECT_EQ(first.size(), 1u);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"hook", "call"}));
}

TEST(Pump, SentMessagesArriveAtOnce) {
    Receiver receiver;
    platform::SendWindowMessage(&receiver, {1044, 3, 0});
    ASSERT_EQ(receiver.messages.size(), 1u);
    EXPECT_EQ(receiver.messages[0].wparam, 3);
}

TEST(Notice, OffscreenWritesTheLineToStandardError) {
    testing::internal::CaptureStderr();
    platform::ShowNotice("Out of space");  // offscreen: nobody could close a box
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Logo: Out of space\n");
}

// Finds some compiled-in file, whatever the resources are at the moment.
std::string AnyResource(const char* suffix) {
    QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(suffix)) && !path.startsWith(QLatin1String(":/qt-project.org")))
            return path.mid(2).toStdString();
    }
    return {};
}

TEST(Resources, BytesAndImagesByName) {
    EXPECT_FALSE(platform::ResourceExists("no/such/resource.txt"));
    std::string bytes;
    EXPECT_FALSE(platform::ResourceBytes("no/such/resource.txt", bytes));
    EXPECT_EQ(platform::LoadResourceImage("no/such/image.png"), nullptr);

    const std::string text = AnyResource(".txt");
    if (!text.empty()) {
        EXPECT_TRUE(platform::ResourceExists(text.c_str()));
        EXPECT_TRUE(platform::ResourceExists((":/" + text).c_str()));
        ASSERT_TRUE(platform::ResourceBytes(text.c_str(), bytes));
        EXPECT_FALSE(bytes.empty());
    }
    const std::string png = AnyResource(".png");
    if (!png.empty()) {
        const auto image = platform::LoadResourceImage(png.c_str());
        ASSERT_NE(image, nullptr) << png;
        EXPECT_GT(image->Width(), 0);
        EXPECT_GT(image->Height(), 0);
    }
}

TEST(Screen, OffscreenScreenHasSizeDepthAndDpi) {
    const platform::ScreenInfo screen = platform::QueryScreen();
    EXPECT_GT(screen.width, 0);
    EXPECT_GT(screen.height, 0);
    EXPECT_GE(screen.depthBits, 16);
    EXPECT_GT(screen.logicalDpiY, 0);
    EXPECT_GT(screen.logicalDpiX, 0);
}

}  // namespace
