// The turtle window's record: creation, the centred view of the surface, unattended mode, and
// release of everything when the window goes.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "engine/graphics/graphics_handlers.h"
#include "engine/graphics/turtle_window.h"
#include "platform/window.h"
#include "tests/graphics/turtle_session.h"

namespace {

constexpr platform::Rgb kWhite = 0xFFFFFF;

TEST(TurtleWindow, IsCreatedAroundASurfaceOnePixelLarger) {
    TurtleSession s({300, 200});
    TurtleWindowRecord& w = s.Window();
    EXPECT_EQ(w.owner, &s.I());
    EXPECT_EQ(w.childId, 99);
    EXPECT_EQ(w.maximumWidth, 300);
    EXPECT_EQ(w.maximumHeight, 200);
    EXPECT_EQ(w.surfaceWidth, 301);
    EXPECT_EQ(w.surfaceHeight, 201);
    EXPECT_EQ(s.Surface().Width(), 301);
    EXPECT_EQ(s.Surface().Height(), 201);
    EXPECT_EQ(w.visibleWidth, 300);
    EXPECT_EQ(w.visibleHeight, 200);
    EXPECT_EQ(w.visibleOffsetX, 0);  // turtle (0, 0) = surface (150, 100) shows at window (150, 100)
    EXPECT_EQ(w.visibleOffsetY, 0);
    EXPECT_EQ(w.horizontalUnit, 4);  // 96 pixels per inch / 24
    EXPECT_EQ(w.verticalUnit, 4);
    EXPECT_STREQ(w.consoleFont.face, "Courier");
    EXPECT_FALSE(w.consoleMeasured);  // the font is measured when the console is first used
    ConsoleCell(w);
    EXPECT_GT(w.charWidth, 0);
    EXPECT_GT(w.lineHeight, 0);
    EXPECT_EQ(w.consoleTextColor, 0x02000000u);
    EXPECT_EQ(w.backgroundColor, 0x00FFFFFFu);
    EXPECT_TRUE(w.arrowCursor);
    EXPECT_FALSE(w.reading);
    EXPECT_EQ(s.I().host.turtleWindow, TurtleWindowWidgetOf(w));
    EXPECT_EQ(static_cast<QWidget*>(s.I().host.turtleWindow)->parentWidget(), &s.Parent());
    // White, with turtle 0 shown at the centre.
    EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite).size(), 100u);
    EXPECT_TRUE(s.I().graphics.turtles.slot[0].shown);
}

TEST(TurtleWindow, ASmallerClientAreaShowsTheMiddleOfTheSurface) {
    struct Case {
        int width, height;
        int offsetX, offsetY;
        int visibleWidth, visibleHeight;
    };
    const Case cases[] = {
        {201, 100, 50, 50, 201, 100},
        {250, 151, 25, 25, 250, 151},
        {40, 40, 130, 80, 40, 40},
        {300, 200, 0, 0, 300, 200},
    };
    TurtleSession s({300, 200});
    for (const Case& c : cases) {
        platform::ResizeTurtleWindow(s.Window().window, c.width, c.height);
        EXPECT_EQ(s.Window().visibleOffsetX, c.offsetX) << c.width << "x" << c.height;
        EXPECT_EQ(s.Window().visibleOffsetY, c.offsetY) << c.width << "x" << c.height;
        EXPECT_EQ(s.Window().visibleWidth, c.visibleWidth);
        EXPECT_EQ(s.Window().visibleHeight, c.visibleHeight);
    }
    // A client area larger than the creation size still shows the creation size at most.
    TurtleWindowResized(s.Window(), 500, 400);
    EXPECT_EQ(s.Window().visibleWidth, 300);
    EXPECT_EQ(s.Window().visibleHeight, 200);
    EXPECT_EQ(s.Window().visibleOffsetX, 0);
}

TEST(TurtleWindow, ShowsTheSurfaceCentred) {
    TurtleSession s({300, 200});
    s.Run("ht setpc :red fd 50 rt 90 fd 20");
    QImage shown = static_cast<QWidget*>(s.I().host.turtleWindow)->grab().toImage();
    ASSERT_EQ(shown.width(), 300);
    EXPECT_EQ(shown.pixel(150, 60) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(160, 50) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(170, 50) & 0xFFFFFF, 0xFFFFFFu);  // the end point is not drawn
    platform::ResizeTurtleWindow(s.Window().window, 200, 100);
    shown = static_cast<QWidget*>(s.I().host.turtleWindow)->grab().toImage();
    EXPECT_EQ(shown.pixel(150 - 50, 60 - 50) & 0xFFFFFF, 0xFF0000u);
}

TEST(TurtleWindow, UnattendedModeClearsBlackAndHidesTheTurtle) {
    TurtleSession s({SessionOptions{300, 200, 1}});
    EXPECT_TRUE(s.I().host.unattended);
    EXPECT_FALSE(s.Window().arrowCursor);
    EXPECT_FALSE(s.I().graphics.turtles.slot[0].shown);
    EXPECT_TRUE(PixelsOtherThan(s.Surface(), 0x000000).empty());
    EXPECT_EQ(s.Window().backgroundColor, 0u);
    // Turtle background and pen are as ever: the next clear is white, the pen black.
    s.Run("cs st");
    EXPECT_EQ(PixelsOtherThan(s.Surface(), kWhite).size(), 100u);
}

TEST(TurtleWindow, AnyNonzeroUnattendedFieldRemovesTheCursorButOnlyTheLow16BitsSetTheMode) {
    TurtleSession s({SessionOptions{300, 200, 0x10000}});
    EXPECT_FALSE(s.Window().arrowCursor);
    EXPECT_FALSE(s.I().host.unattended);
    EXPECT_TRUE(s.I().graphics.turtles.slot[0].shown);
    EXPECT_TRUE(PixelsOtherThan(s.Surface(), 0x000000).size() > 0);
}

TEST(TurtleWindow, DestroyingReleasesTheWidgetAndTheRecord) {
    TurtleSession s({300, 200});
    QPointer<QWidget> widget = static_cast<QWidget*>(s.I().host.turtleWindow);
    DestroyTurtleWindowOf(s.I());
    EXPECT_TRUE(widget.isNull());
    EXPECT_EQ(s.I().graphics.window, nullptr);
    EXPECT_EQ(s.I().host.turtleWindow, nullptr);
    DestroyTurtleWindowOf(s.I());  // nothing left to destroy
}

TEST(TurtleWindow, GoesWithItsParentAndTheEngineDrawsNothingAfterwards) {
    auto s = std::make_unique<TurtleSession>(SessionOptions{300, 200});
    QPointer<QWidget> widget = static_cast<QWidget*>(s->I().host.turtleWindow);
    delete widget.data();  // as a parent deletes its children
    EXPECT_EQ(s->I().graphics.window, nullptr);
    EXPECT_EQ(s->I().host.turtleWindow, nullptr);
    s->Run("fd 50 rt 90 cs st ht make \"t newturtle setturtle :t st fd 10 make \"t [] recycle");
    EXPECT_TRUE(s->notices.empty());
    EXPECT_EQ(s->Run("pos"), "[0 0]");
}

TEST(TurtleWindow, RefusesSizesItCannotHold) {
    Interp I;
    for (const TurtleWindowCreation& c :
         {TurtleWindowCreation{nullptr, 1, 0, 100, 0}, TurtleWindowCreation{nullptr, 1, 100, -5, 0},
          TurtleWindowCreation{nullptr, 1, 40000, 100, 0}}) {
        EXPECT_EQ(CreateTurtleWindowFor(I, c), nullptr);
        EXPECT_EQ(I.graphics.window, nullptr);
    }
}

}  // namespace
