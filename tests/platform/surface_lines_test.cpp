// Lines on the backing surface: GDI's LineTo coverage for 1-pixel pens, round-ended wide pens,
// null pens and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "tests/platform/picture.h"

using platform::BackingSurface;
using platform::Pen;
using platform::Point;
using platform::Rect;

namespace {

constexpr platform::Rgb kWhite = 0xFFFFFF;
constexpr platform::Rgb kRed = 0xFF0000;

std::vector<Point> InkPixels(const BackingSurface& s) {
    std::vector<Point> pixels;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Pixel(x, y) != kWhite) pixels.push_back({x, y});
    return pixels;
}

struct LineCase {
    const char* name;
    Point end;
    int steps;   // pixels drawn: the start and every step but the last
    int dx, dy;  // one step
};

// A 1-pixel line from the centre of a 401 x 401 surface (the picture of a 400 x 400 turtle window)
// draws its start and every pixel up to, but not including, its end.
TEST(SurfaceLines, OnePixelLinesFromTheCentreLeaveOutTheirEnd) {
    const Point centre{200, 200};
    const LineCase cases[] = {
        {"up", {200, 100}, 100, 0, -1},   {"down", {200, 300}, 100, 0, 1},     {"right", {300, 200}, 100, 1, 0},
        {"left", {100, 200}, 100, -1, 0}, {"diagonal", {250, 150}, 50, 1, -1},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        BackingSurface s(401, 401);
        s.SelectPen(Pen::Solid(1, 0));
        s.MoveTo(centre);
        const Rect touched = s.LineTo(c.end);
        std::vector<Point> expected;
        for (int i = 0; i < c.steps; ++i) expected.push_back({centre.x + i * c.dx, centre.y + i * c.dy});
        std::vector<Point> drawn = InkPixels(s);
        std::sort(expected.begin(), expected.end(),
                  [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        EXPECT_EQ(drawn, expected);
        EXPECT_EQ(s.Pixel(c.end.x, c.end.y), kWhite) << "the end point is left for the next line";
        EXPECT_EQ(s.CurrentPosition(), c.end);
        for (Point p : drawn) EXPECT_TRUE(touched.Contains(p));
        if (std::string(c.name) == "up") picture::Save(s, "line_up");
    }
}

TEST(SurfaceLines, ChainedLinesMeetWithoutGapsOrDoubles) {
    // A closed square of four LineTo calls: each corner is drawn once, by the line that starts there.
    BackingSurface s(20, 20);
    s.SelectPen(Pen::Solid(1, 0));
    s.MoveTo({2, 2});
    s.LineTo({12, 2});
    s.LineTo({12, 12});
    s.LineTo({2, 12});
    s.LineTo({2, 2});
    EXPECT_EQ(picture::Count(s, 0), 40);
    for (Point corner : {Point{2, 2}, Point{12, 2}, Point{12, 12}, Point{2, 12}})
        EXPECT_EQ(s.Pixel(corner.x, corner.y), 0u);
}

TEST(SurfaceLines, ShallowLineStepsOncePerColumn) {
    BackingSurface s(40, 20);
    s.SelectPen(Pen::Solid(1, kRed));
    s.MoveTo({0, 0});
    s.LineTo({30, 10});
    for (int x = 0; x < 30; ++x) {
        int inColumn = 0;
        for (int y = 0; y < 20; ++y) inColumn += s.Pixel(x, y) == kRed;
        EXPECT_EQ(inColumn, 1) << "column " << x;
    }
    EXPECT_EQ(s.Pixel(30, 10), kWhite) << "the end is left out";
    EXPECT_EQ(s.Pixel(0, 0), kRed);
    EXPECT_EQ(s.Pixel(15, 5), kRed) << "the line passes through its exact midpoint";
}

TEST(SurfaceLines, WidthFiveIsCentredWithRoundEnds) {
    BackingSurface s(401, 401);
    s.SelectPen(Pen::Solid(5, 0));
    s.MoveTo({100, 200});
    const Rect touched = s.LineTo({300, 200});
    picture::Save(s, "line_width5");
    // Five rows centred on the line, from end to end (a wide pen draws its end point).
    for (int y = 196; y <= 204; ++y) {
        const bool inside = y >= 198 && y <= 202;
        EXPECT_EQ(s.Pixel(200, y) == 0, inside) << "row " << y;
    }
    EXPECT_EQ(s.Pixel(300, 200), 0u);
    EXPECT_EQ(s.Pixel(302, 200), 0u) << "the round end reaches half the width past the end";
    EXPECT_EQ(s.Pixel(303, 200), kWhite);
    EXPECT_EQ(s.Pixel(98, 200), 0u);
    EXPECT_EQ(s.Pixel(97, 200), kWhite);
    EXPECT_EQ(s.Pixel(302, 202), kWhite) << "the end is round, not square";
    const Rect ink = picture::Ink(s, kWhite);
    EXPECT_EQ(platform::United(ink, touched), touched) << "the touched box holds every drawn pixel";
}

TEST(SurfaceLines, WideVerticalLineMatchesTheHorizontalOneTurned) {
    BackingSurface a(60, 60), b(60, 60);
    for (BackingSurface* s : {&a, &b}) s->SelectPen(Pen::Solid(5, 0));
    a.MoveTo({10, 30});
    a.LineTo({50, 30});
    b.MoveTo({30, 10});
    b.LineTo({30, 50});
    picture::Save(a, "line_width5_ends");
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) EXPECT_EQ(a.Pixel(x, y), b.Pixel(y, x)) << x << "," << y;
}

TEST(SurfaceLines, NullPenDrawsNothingButMoves) {
    for (int width : {1, 5}) {
        BackingSurface s(50, 50);
        s.SelectPen(Pen{true, width, 0});
        s.MoveTo({5, 5});
        EXPECT_TRUE(s.LineTo({45, 40}).Empty());
        EXPECT_EQ(picture::Count(s, kWhite), 50 * 50) << "width " << width;
        EXPECT_EQ(s.CurrentPosition(), (Point{45, 40}));
    }
}

// A line running off the surface is clipped: what shows is exactly the part of the same line drawn
// on a larger surface, and nothing is written outside.
TEST(SurfaceLines, LinesOffTheSurfaceAreClippedSafely) {
    struct Case {
        Point from, to;
        int width;
    };
    const Case cases[] = {
        {{-250, 30}, {250, 70}, 1}, {{-30000, -30000}, {30000, 30000}, 1}, {{50, -500}, {60, 500}, 1},
        {{-250, 30}, {250, 70}, 5}, {{120, 120}, {200, 300}, 1},           {{-40, -10}, {140, 110}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y);
        BackingSurface small(100, 100);
        BackingSurface large(700, 700);
        for (BackingSurface* s : {&small, &large}) s->SelectPen(Pen::Solid(c.width, 0));
        small.MoveTo(c.from);
        const Rect touched = small.LineTo(c.to);
        if (c.from.x > -1000) {
            large.MoveTo({c.from.x + 300, c.from.y + 300});
            large.LineTo({c.to.x + 300, c.to.y + 300});
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x)
                    ASSERT_EQ(small.Pixel(x, y), large.Pixel(x + 300, y + 300)) << x << "," << y;
        }
        EXPECT_TRUE(platform::Intersected(touched, small.Bounds()) == touched);
        const Rect ink = picture::Ink(small, kWhite);
        EXPECT_EQ(platform::United(ink, touched), touched);
    }
}

}  // namespace
