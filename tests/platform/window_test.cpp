// The turtle window on the offscreen platform: showing the middle of the surface, repainting just the
// touched box, size limits, a whole-number scale, keys and clicks passed on to the parent, typed characters in reading
// mode, window messages both ways, the caret and the focus frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/pump.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "platform/window_messages.h"
#include "tests/platform/message_log.h"

using platform::BackingSurface;
using platform::Point;
using platform::Rect;

namespace {

// A host window that records what reaches it.
class Host : public QWidget {
public:
    std::vector<int> keyPresses, keyReleases;
    std::vector<std::pair<QEvent::Type, QPoint>> mouse;
    std::vector<platform::WindowMessage> messages;

protected:
    bool event(QEvent* e) override { return LogWindowMessage(e, messages) || QWidget::event(e); }
    void keyPressEvent(QKeyEvent* e) override { keyPresses.push_back(e->key()); }
    void keyReleaseEvent(QKeyEvent* e) override { keyReleases.push_back(e->key()); }
    void mousePressEvent(QMouseEvent* e) override { mouse.push_back({e->type(), e->position().toPoint()}); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mouse.push_back({e->type(), e->position().toPoint()}); }
};

// Paint events that reach a widget, with their regions.
class PaintRecorder : public QObject {
public:
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(e)->region());
        return false;
    }
};

// What the engine side receives.
struct Engine {
    std::string typed;
    std::vector<platform::WindowMessage> messages;
    std::vector<std::pair<int, int>> sizes;
    int destroyed = 0;
    int clicks = 0;
    Point lastClick{-1, -1};

    platform::TurtleWindowCallbacks Callbacks() {
        platform::TurtleWindowCallbacks c;
        c.context = this;
        c.character = [](void* self, int ch) { static_cast<Engine*>(self)->typed += char(ch); };
        c.message = [](void* self, const platform::WindowMessage& m) {
            static_cast<Engine*>(self)->messages.push_back(m);
        };
        c.resized = [](void* self, int w, int h) { static_cast<Engine*>(self)->sizes.push_back({w, h}); };
        c.destroyed = [](void* self) { ++static_cast<Engine*>(self)->destroyed; };
        c.mouse = [](void* self, platform::MouseAction a, Point p) {
            if (a != platform::MouseAction::LeftPress) return;
            ++static_cast<Engine*>(self)->clicks;
            static_cast<Engine*>(self)->lastClick = p;
        };
        return c;
    }
};

class TurtleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<Host>();
        host->resize(500, 400);
        platform::TurtleWindowParams params;
        params.parent = host.get();
        params.width = 300;
        params.height = 200;
        params.callbacks = engine.Callbacks();
        window = platform::CreateTurtleWindow(params);
        ASSERT_NE(window, nullptr);
        // A picture that shows where each part of the surface lands: a colour per pixel position.
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x) surface.SetPixel(x, y, platform::MakeRgb(x % 256, y % 256, 77));
        platform::SetTurtleWindowSurface(window, &surface);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        platform::PumpPendingEvents();
    }
    void TearDown() override {
        if (window != nullptr && engine.destroyed == 0) platform::DestroyTurtleWindow(window);
        host.reset();
    }
    QWidget* Widget() { return static_cast<QWidget*>(platform::TurtleWindowWidget(window)); }
    QImage Shown() { return Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    Engine engine;
    std::unique_ptr<Host> host;
    BackingSurface surface{301, 201};
    platform::TurtleWindow* window = nullptr;
};

TEST_F(TurtleWindowTest, ShowsTheMiddleOfTheSurfaceAndKeepsItsCreationSizeAsMaximum) {
    EXPECT_EQ(platform::MaximumWidth(window), 300);
    EXPECT_EQ(platform::MaximumHeight(window), 200);
    EXPECT_EQ(Widget()->maximumSize(), QSize(300, 200));
    EXPECT_EQ(platform::VisibleOffset(window), (Point{0, 0}));
    QImage shown = Shown();
    EXPECT_EQ(shown.pixel(150, 100) & 0xFFFFFF, surface.Pixel(150, 100));

    platform::ResizeTurtleWindow(window, 200, 100);
    EXPECT_EQ(platform::VisibleWidth(window), 200);
    EXPECT_EQ(platform::VisibleOffset(window), (Point{50, 50})) << "(301 - 200) / 2, (201 - 100) / 2";
    shown = Shown();
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, surface.Pixel(50, 50));
    EXPECT_EQ(shown.pixel(199, 99) & 0xFFFFFF, surface.Pixel(249, 149));
    ASSERT_FALSE(engine.sizes.empty());
    EXPECT_EQ(engine.sizes.back(), (std::pair<int, int>{200, 100}));

    platform::ResizeTurtleWindow(window, 1000, 1000);
    EXPECT_EQ(Widget()->size(), QSize(300, 200)) << "never larger than at creation";
}

// At a scale every window pixel is a square of screen pixels, nearest neighbour; the engine's sizes,
// boxes and mouse points stay in window pixels, and scale 1 is the window as it was.
TEST_F(TurtleWindowTest, AtAScaleEachWindowPixelIsASquareAndTheEngineStillSeesWindowPixels) {
    platform::SetTurtleWindowScale(window, 2);
    EXPECT_EQ(platform::TurtleWindowScale(window), 2);
    EXPECT_EQ(platform::TurtleWindowOfWidget(Widget()), window);
    EXPECT_EQ(platform::TurtleWindowOfWidget(host.get()), nullptr);
    EXPECT_EQ(Widget()->size(), QSize(600, 400));
    EXPECT_EQ(Widget()->maximumSize(), QSize(600, 400));
    EXPECT_EQ(platform::VisibleWidth(window), 300);
    EXPECT_EQ(platform::VisibleHeight(window), 200);
    QImage shown = Shown();
    for (const QPoint at : {QPoint(0, 0), QPoint(150, 100), QPoint(299, 199), QPoint(77, 13)})
        for (const QPoint in : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
            EXPECT_EQ(shown.pixel(at * 2 + in) & 0xFFFFFF, surface.Pixel(at.x(), at.y())) << at.x() << "," << at.y();

    platform::PumpPendingEvents();  // the repaint of the whole window at its new scale
    PaintRecorder recorder;
    Widget()->installEventFilter(&recorder);
    platform::RepaintSurfaceBox(window, {100, 50, 120, 60});
    ASSERT_EQ(recorder.regions.size(), 1u);
    EXPECT_EQ(recorder.regions[0], QRegion(200, 100, 40, 20));
    Widget()->removeEventFilter(&recorder);

    QTest::mouseClick(Widget(), Qt::LeftButton, {}, QPoint(21, 41));  // the second screen pixel of (10, 20)
    EXPECT_EQ(engine.lastClick, (Point{10, 20}));

    platform::ResizeTurtleWindow(window, 200, 100);
    EXPECT_EQ(Widget()->size(), QSize(400, 200));
    EXPECT_EQ(platform::VisibleOffset(window), (Point{50, 50}));
    ASSERT_FALSE(engine.sizes.empty());
    EXPECT_EQ(engine.sizes.back(), (std::pair<int, int>{200, 100}));
    shown = Shown();
    EXPECT_EQ(shown.pixel(1, 1) & 0xFFFFFF, surface.Pixel(50, 50));

    platform::SetTurtleWindowScale(window, 1);
    EXPECT_EQ(Widget()->size(), QSize(200, 100));
    EXPECT_EQ(Widget()->maximumSize(), QSize(300, 200));
}

TEST_F(TurtleWindowTest, RepaintsOnlyTheTouchedBoxAtOnce) {
    PaintRecorder recorder;
    Widget()->installEventFilter(&recorder);
    surface.FillRect({100, 50, 120, 60}, 0x000000);
    platform::RepaintSurfaceBox(window, {100, 50, 120, 60});
    ASSERT_EQ(recorder.regions.size(), 1u) << "painted before returning";
    EXPECT_EQ(recorder.regions[0], QRegion(100, 50, 20, 10));
    EXPECT_EQ(Shown().pixel(110, 55) & 0xFFFFFF, 0u);

    // With the window made smaller, surface boxes move by the visible offset and are clipped to it.
    platform::ResizeTurtleWindow(window, 200, 100);
    platform::PumpPendingEvents();
    recorder.regions.clear();
    platform::RepaintSurfaceBox(window, {40, 45, 60, 55});
    ASSERT_EQ(recorder.regions.size(), 1u);
    EXPECT_EQ(recorder.regions[0], QRegion(0, 0, 10, 5));
    recorder.regions.clear();
    platform::RepaintSurfaceBox(window, {0, 0, 20, 20});
    EXPECT_TRUE(recorder.regions.empty()) << "a box outside the visible part paints nothing";

    platform::ShowTurtleWindow(window, false);
    platform::RepaintSurfaceBox(window, {100, 50, 120, 60});
    EXPECT_TRUE(recorder.regions.empty()) << "a hidden window paints nothing";
    Widget()->removeEventFilter(&recorder);
}

TEST_F(TurtleWindowTest, KeysGoToTheParentUnlessReading) {
    QTest::keyClick(Widget(), Qt::Key_A);
    QTest::keyClick(Widget(), Qt::Key_F1);
    EXPECT_EQ(host->keyPresses, (std::vector<int>{Qt::Key_A, Qt::Key_F1}));
    EXPECT_EQ(host->keyReleases, (std::vector<int>{Qt::Key_A, Qt::Key_F1}));
    EXPECT_EQ(engine.typed, "") << "characters are ignored while not reading";

    platform::SetReadingMode(window, true);
    host->keyPresses.clear();
    QTest::keyClicks(Widget(), "Ab");
    QTest::keyClick(Widget(), Qt::Key_Backspace);
    QTest::keyClick(Widget(), Qt::Key_Tab);
    QTest::keyClick(Widget(), Qt::Key_Escape);
    QTest::keyClick(Widget(), Qt::Key_Return);
    QTest::keyClick(Widget(), Qt::Key_Shift);
    EXPECT_EQ(engine.typed, std::string("Ab\b\t\x1b\r"));
    EXPECT_TRUE(host->keyPresses.empty()) << "while reading, keys stay with the console";
}

TEST_F(TurtleWindowTest, MouseClicksGoToTheParent) {
    platform::MoveTurtleWindow(window, 30, 40);
    QTest::mouseClick(Widget(), Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseClick(Widget(), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseDClick(Widget(), Qt::LeftButton, {}, QPoint(7, 7));
    ASSERT_GE(host->mouse.size(), 2u);
    EXPECT_EQ(host->mouse[0], (std::pair<QEvent::Type, QPoint>{QEvent::MouseButtonPress, QPoint(40, 60)}));
    EXPECT_EQ(host->mouse[1], (std::pair<QEvent::Type, QPoint>{QEvent::MouseButtonPress, QPoint(35, 45)}));
    EXPECT_GE(engine.clicks, 1) << "the engine sees the click too";
    for (auto& [type, point] : host->mouse) EXPECT_NE(type, QEvent::MouseButtonDblClick) << "a left double click stays";
}

TEST_F(TurtleWindowTest, WindowMessagesBothWays) {
    platform::PostToWindow(Widget(), platform::kTwmEndInput, 0, 0);
    EXPECT_TRUE(engine.messages.empty()) << "posted: delivered by the pump";
    platform::PumpPendingEvents();
    ASSERT_EQ(engine.messages.size(), 1u);
    EXPECT_EQ(engine.messages[0].id, platform::kTwmEndInput);

    platform::SendToParent(window, {platform::kTwmInputState, 2, 0});
    ASSERT_EQ(host->messages.size(), 1u) << "sent: delivered before returning";
    EXPECT_EQ(host->messages[0].wparam, 2);
    platform::PostToParent(window, {platform::kTwmInputState, 3, 0});
    EXPECT_EQ(host->messages.size(), 1u);
    platform::PumpPendingEvents();
    ASSERT_EQ(host->messages.size(), 2u);
    EXPECT_EQ(host->messages[1].id, platform::kTwmInputState);
    EXPECT_EQ(host->messages[1].wparam, 3);

    QEvent plain(QEvent::User);
    platform::WindowMessage m;
    EXPECT_FALSE(platform::DecodeWindowMessage(&plain, m));
}

TEST_F(TurtleWindowTest, CaretAndFocusFrame) {
    surface.Fill(0xFFFFFF);
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    platform::EnableTurtleWindow(window, true);
    platform::FocusTurtleWindow(window);
    ASSERT_TRUE(platform::TurtleWindowHasFocus(window));
    platform::CreateCaret(window, 2, 15);
    platform::SetCaretPosition(window, {20, 30});
    platform::ShowCaret(window);
    platform::PumpPendingEvents();
    QImage shown = Shown();
    shown.save("/tmp/plat/window_caret_frame.png");
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0u) << "focus frame";
    EXPECT_EQ(shown.pixel(299, 199) & 0xFFFFFF, 0u);
    EXPECT_EQ(shown.pixel(150, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(shown.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
    for (int y = 30; y < 45; ++y)
        for (int x = 20; x < 22; ++x) EXPECT_EQ(shown.pixel(x, y) & 0xFFFFFF, 0u) << "caret inverts white";
    EXPECT_EQ(shown.pixel(22, 30) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shown.pixel(20, 45) & 0xFFFFFF, 0xFFFFFFu);

    platform::HideCaret(window);
    EXPECT_FALSE(platform::CaretVisible(window));
    platform::EnableTurtleWindow(window, false);
    EXPECT_FALSE(platform::TurtleWindowEnabled(window));
    shown = Shown();
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << "no frame on a disabled window";
    EXPECT_EQ(shown.pixel(20, 30) & 0xFFFFFF, 0xFFFFFFu) << "hidden caret";
    platform::DestroyCaret(window);
}

TEST_F(TurtleWindowTest, DestroyedWithItsParent) {
    host.reset();
    EXPECT_EQ(engine.destroyed, 1);
    window = nullptr;
}

TEST(TurtleWindowCreation, RefusesEmptySizesAndWorksWithoutParent) {
    platform::TurtleWindowParams params;
    params.width = 0;
    params.height = 10;
    EXPECT_EQ(platform::CreateTurtleWindow(params), nullptr);
    params.width = 64;
    params.height = 48;
    params.visible = false;
    params.arrowCursor = false;
    platform::TurtleWindow* window = platform::CreateTurtleWindow(params);
    ASSERT_NE(window, nullptr);
    QWidget* widget = static_cast<QWidget*>(platform::TurtleWindowWidget(window));
    EXPECT_TRUE(widget->isWindow());
    EXPECT_EQ(widget->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(platform::VisibleOffset(window), (Point{0, 0}));
    platform::RepaintSurfaceBox(window, {0, 0, 10, 10});  // no surface, hidden: nothing to do
    platform::DestroyTurtleWindow(window);
}

}  // namespace
