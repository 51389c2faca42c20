// Rectangles, ellipses and polygons on the backing surface: GDI's coverage (right and bottom edges
// excluded, outline in the pen, inside in the brush), small ellipses, and the winding rule.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "tests/platform/picture.h"

using platform::BackingSurface;
using platform::Brush;
using platform::Pen;
using platform::Point;
using platform::Rect;
using Rows = std::vector<std::string>;

namespace {

constexpr platform::Rgb kWhite = 0xFFFFFF;
constexpr platform::Rgb kBlack = 0x000000;
constexpr platform::Rgb kRed = 0xFF0000;
constexpr platform::Rgb kBlue = 0x0000FF;

BackingSurface Surface(int w, int h, Pen pen, Brush brush) {
    BackingSurface s(w, h);
    s.SelectPen(pen);
    s.SelectBrush(brush);
    return s;
}

TEST(SurfaceRectangle, TenByTenBoxCoversExactlyItsPixels) {
    BackingSurface s = Surface(14, 14, Pen::Solid(1, kBlack), Brush::Solid(kRed));
    const Rect touched = s.Rectangle({2, 2, 12, 12});
    const Rows expected = {
        "..............", "..............", "..##########..", "..#oooooooo#..", "..#oooooooo#..",
        "..#oooooooo#..", "..#oooooooo#..", "..#oooooooo#..", "..#oooooooo#..", "..#oooooooo#..",
        "..#oooooooo#..", "..##########..", "..............", "..............",
    };
    EXPECT_EQ(picture::Rows(s, s.Bounds(), kWhite, kBlack), expected);
    EXPECT_EQ(picture::Count(s, kRed), 64);
    EXPECT_EQ(touched, (Rect{2, 2, 12, 12}));
}

TEST(SurfaceRectangle, BoxCornersInAnyOrderDrawTheSameBox) {
    BackingSurface a = Surface(14, 14, Pen::Solid(1, kBlack), Brush::Solid(kRed));
    BackingSurface b = Surface(14, 14, Pen::Solid(1, kBlack), Brush::Solid(kRed));
    a.Rectangle({2, 2, 12, 12});
    b.Rectangle({12, 12, 2, 2});
    EXPECT_TRUE(picture::SamePixels(a, b));
}

struct NullCase {
    const char* name;
    Pen pen;
    Brush brush;
    Rows expected;
};

// A null brush leaves the inside alone; a null pen fills the box less its right column and bottom row
// (GDI's rule, which makes a fill of (x, y)-(x + w + 1, y + h + 1) cover exactly w x h pixels); with
// both, nothing is drawn. Tiny boxes: a 1 x 1 box is one pen pixel, an empty box draws nothing.
TEST(SurfaceRectangle, NullPenAndNullBrushAndTinyBoxes) {
    const NullCase cases[] = {
        {"null brush",
         Pen::Solid(1, kBlack),
         Brush::None(),
         {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}},
        {"null pen", Pen::None(), Brush::Solid(kRed), {"......", ".ooo..", ".ooo..", ".ooo..", "......", "......"}},
        {"both null", Pen::None(), Brush::None(), {"......", "......", "......", "......", "......", "......"}},
    };
    for (const NullCase& c : cases) {
        SCOPED_TRACE(c.name);
        BackingSurface s = Surface(6, 6, c.pen, c.brush);
        s.Rectangle({1, 1, 5, 5});
        EXPECT_EQ(picture::Rows(s, s.Bounds(), kWhite, kBlack), c.expected);
    }
    BackingSurface s = Surface(6, 6, Pen::Solid(1, kBlack), Brush::Solid(kRed));
    EXPECT_EQ(s.Rectangle({2, 2, 3, 3}), (Rect{2, 2, 3, 3}));
    EXPECT_EQ(picture::Count(s, kBlack), 1);
    EXPECT_TRUE(s.Rectangle({4, 4, 4, 5}).Empty());
    EXPECT_EQ(picture::Count(s, kBlack), 1);
}

TEST(SurfaceRectangle, WidePenIsCentredOnTheOutline) {
    BackingSurface s = Surface(30, 30, Pen::Solid(5, kBlack), Brush::Solid(kRed));
    const Rect touched = s.Rectangle({5, 5, 25, 25});
    picture::Save(s, "rect_width5");
    // Pen columns 3..7 on the left (centred on column 5) and 22..26 on the right (centred on 24).
    const std::string row = picture::Rows(s, {0, 15, 30, 16}, kWhite, kBlack)[0];
    EXPECT_EQ(row, "...#####oooooooooooooo#####...");
    EXPECT_EQ(touched, (Rect{3, 3, 27, 27}));
}

// ---- ellipses ----

void ExpectSymmetricInsideBox(const BackingSurface& s, Rect box) {
    const Rect ink = picture::Ink(s, kWhite);
    EXPECT_EQ(ink, box) << "the ellipse touches every edge of its box and stays inside it";
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const int mx = box.left + box.right - 1 - x;
            const int my = box.top + box.bottom - 1 - y;
            ASSERT_EQ(s.Pixel(x, y), s.Pixel(mx, y)) << "left-right at " << x << "," << y;
            ASSERT_EQ(s.Pixel(x, y), s.Pixel(x, my)) << "top-bottom at " << x << "," << y;
        }
}

TEST(SurfaceEllipse, SmallEllipsesAreSymmetricAndFillTheirBox) {
    for (int w = 1; w <= 41; ++w)
        for (int h : {w, w / 2 + 1, w + 3}) {
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            BackingSurface s = Surface(60, 60, Pen::Solid(1, kBlack), Brush::Solid(kRed));
            const Rect box{5, 7, 5 + w, 7 + h};
            const Rect touched = s.Ellipse(box);
            ExpectSymmetricInsideBox(s, box);
            EXPECT_EQ(platform::United(touched, box), touched);
            // The outline encloses the inside: no red pixel touches the background.
            for (int y = 1; y < 59; ++y)
                for (int x = 1; x < 59; ++x)
                    if (s.Pixel(x, y) == kRed) {
                        for (Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}})
                            ASSERT_NE(s.Pixel(x + d.x, y + d.y), kWhite) << x << "," << y;
                    }
        }
}

TEST(SurfaceEllipse, SmallCirclesHaveTheirRoundShape) {
    struct Case {
        int size;
        Rows expected;
    };
    const Case cases[] = {
        {1, {"#"}},
        {2, {"##", "##"}},
        {4, {".##.", "#oo#", "#oo#", ".##."}},
        {5, {".###.", "#ooo#", "#ooo#", "#ooo#", ".###."}},
        {8, {"..####..", ".#oooo#.", "#oooooo#", "#oooooo#", "#oooooo#", "#oooooo#", ".#oooo#.", "..####.."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        BackingSurface s = Surface(c.size, c.size, Pen::Solid(1, kBlack), Brush::Solid(kRed));
        s.Ellipse({0, 0, c.size, c.size});
        EXPECT_EQ(picture::Rows(s, s.Bounds(), kWhite, kBlack), c.expected);
    }
}

// The demo's circles: diameter 40 around a point, and smaller ones down to a few pixels.
TEST(SurfaceEllipse, CirclesOfTheDemoLookRound) {
    BackingSurface s = Surface(200, 60, Pen::Solid(1, kBlack), Brush::Solid(kBlue));
    int x = 5;
    for (int d : {40, 30, 20, 12, 8, 6, 4, 3}) {
        const Rect box{x, 10, x + d, 10 + d};
        s.Ellipse(box);
        // A circle is as wide as high in every row and column: its columns mirror its rows.
        for (int i = 0; i < d; ++i)
            for (int j = 0; j < d; ++j) ASSERT_EQ(s.Pixel(x + i, 10 + j), s.Pixel(x + j, 10 + i)) << d;
        // Its area is close to pi d^2 / 4.
        int covered = 0;
        for (int i = 0; i < d; ++i)
            for (int j = 0; j < d; ++j) covered += s.Pixel(x + i, 10 + j) != kWhite;
        if (d >= 8) {
            EXPECT_NEAR(covered, M_PI * d * d / 4, d * 1.0) << d;
        }
        x += d + 4;
    }
    picture::Save(s, "ellipses_demo");
}

TEST(SurfaceEllipse, NullBrushAndNullPen) {
    const Rect box{2, 2, 22, 14};
    BackingSurface outline = Surface(24, 16, Pen::Solid(1, kBlack), Brush::None());
    outline.Ellipse(box);
    EXPECT_EQ(picture::Count(outline, kRed), 0);
    EXPECT_EQ(picture::Ink(outline, kWhite), box);
    // Inside the outline everything is still white.
    EXPECT_EQ(outline.Pixel(12, 8), kWhite);

    BackingSurface filled = Surface(24, 16, Pen::None(), Brush::Solid(kRed));
    filled.Ellipse(box);
    EXPECT_EQ(picture::Count(filled, kBlack), 0);
    EXPECT_EQ(picture::Ink(filled, kWhite), (Rect{2, 2, 21, 13})) << "one pixel less to the right and bottom";

    BackingSurface nothing = Surface(24, 16, Pen::None(), Brush::None());
    EXPECT_TRUE(nothing.Ellipse(box).Empty());
    EXPECT_EQ(picture::Count(nothing, kWhite), 24 * 16);
}

TEST(SurfaceEllipse, WidePenRingIsCentredAndSymmetric) {
    BackingSurface s = Surface(50, 50, Pen::Solid(5, kBlack), Brush::Solid(kRed));
    const Rect box{10, 10, 40, 40};
    s.Ellipse(box);
    picture::Save(s, "ellipse_width5");
    ExpectSymmetricInsideBox(s, {8, 8, 42, 42});
    const std::string row = picture::Rows(s, {0, 25, 50, 26}, kWhite, kBlack)[0];
    EXPECT_EQ(row.substr(6, 10), "..#####ooo");
}

// ---- polygons ----

std::vector<Point> Star(Point centre, int radius) {
    std::vector<Point> points;
    for (int k = 0; k < 5; ++k) {
        const double a = (-90 + k * 144) * M_PI / 180;
        points.push_back(
            {centre.x + int(std::lround(radius * std::cos(a))), centre.y + int(std::lround(radius * std::sin(a)))});
    }
    return points;
}

TEST(SurfacePolygon, SelfCrossingStarIsFilledByTheWindingRule) {
    BackingSurface s = Surface(101, 101, Pen::Solid(1, kBlack), Brush::Solid(kRed));
    const std::vector<Point> star = Star({50, 50}, 45);
    const Rect touched = s.Polygon(star.data(), int(star.size()));
    picture::Save(s, "polygon_star");
    EXPECT_EQ(s.Pixel(50, 50), kRed) << "the centre, wound twice, is filled";
    EXPECT_EQ(s.Pixel(50, 62), kRed);
    EXPECT_EQ(s.Pixel(5, 50), kWhite);
    for (Point p : star) EXPECT_EQ(s.Pixel(p.x, p.y), kBlack) << "vertex " << p.x << "," << p.y;
    // Fill and outline run through the same pixel centres: no fill pixel shows outside the outline.
    for (int y = 1; y < 100; ++y)
        for (int x = 1; x < 100; ++x)
            if (s.Pixel(x, y) == kRed) {
                for (Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}})
                    ASSERT_NE(s.Pixel(x + d.x, y + d.y), kWhite) << x << "," << y;
            }
    EXPECT_EQ(platform::United(picture::Ink(s, kWhite), touched), touched);
}

TEST(SurfacePolygon, SquareOutlineIncludesItsFarEdgesAndFillsInside) {
    BackingSurface s = Surface(8, 8, Pen::Solid(1, kBlack), Brush::Solid(kRed));
    const Point square[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
    s.Polygon(square, 4);
    const Rows expected = {"........", ".#####..", ".#ooo#..", ".#ooo#..",
                           ".#ooo#..", ".#####..", "........", "........"};
    EXPECT_EQ(picture::Rows(s, s.Bounds(), kWhite, kBlack), expected);

    BackingSurface filled = Surface(8, 8, Pen::None(), Brush::Solid(kRed));
    filled.Polygon(square, 4);
    const Rows inside = {"........", ".oooo...", ".oooo...", ".oooo...",
                         ".oooo...", "........", "........", "........"};
    EXPECT_EQ(picture::Rows(filled, filled.Bounds(), kWhite, kBlack), inside) << "right and bottom edges are left out";
}

TEST(SurfacePolygon, TriangleAndDegenerateInputs) {
    BackingSurface s = Surface(120, 120, Pen::Solid(1, kBlack), Brush::Solid(kBlue));
    const Point triangle[] = {{10, 110}, {110, 110}, {60, 10}};
    s.Polygon(triangle, 3);
    EXPECT_EQ(s.Pixel(60, 80), kBlue);
    EXPECT_EQ(s.Pixel(15, 20), kWhite);
    EXPECT_EQ(picture::Ink(s, kWhite), (Rect{10, 10, 111, 111}));

    BackingSurface none = Surface(20, 20, Pen::Solid(1, kBlack), Brush::Solid(kBlue));
    EXPECT_TRUE(none.Polygon(triangle, 1).Empty());
    EXPECT_TRUE(none.Polygon(nullptr, 3).Empty());
    EXPECT_EQ(picture::Count(none, kWhite), 400);
}

}  // namespace
