// Block copies and raster operations (the turtle sprite's AND tint and XOR copy), scrolling, pixels
// and PNG files.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

#include "platform/surface.h"
#include "tests/platform/picture.h"

using platform::BackingSurface;
using platform::Pen;
using platform::Point;
using platform::RasterOp;
using platform::Rect;

namespace {

constexpr platform::Rgb kWhite = 0xFFFFFF;
constexpr platform::Rgb kBlack = 0x000000;

// An 18 x 18 sprite: a white ring and a head on black, like the turtle sheet's images.
BackingSurface Sprite() {
    BackingSurface sprite(18, 18);
    sprite.Fill(kBlack);
    sprite.SelectPen(Pen::Solid(1, kWhite));
    sprite.SelectBrush(platform::Brush::None());
    sprite.Ellipse({3, 4, 15, 16});
    sprite.Ellipse({7, 0, 11, 4});
    return sprite;
}

// A picture with some of everything under the sprite.
BackingSurface Picture() {
    BackingSurface s(60, 40);
    s.SelectPen(Pen::Solid(1, 0x123456));
    s.SelectBrush(platform::Brush::Solid(0xC0FFEE));
    s.Rectangle({5, 5, 40, 30});
    s.MoveTo({0, 39});
    s.LineTo({59, 0});
    return s;
}

// The sprite protocol: tint with AND (white figure pixels take the tint, black stays black), then XOR
// onto the picture; the same XOR again takes it off and restores every pixel, also where the sprite
// hangs over the surface's edge.
TEST(SurfaceCopy, XorCopyTwiceRestoresThePicture) {
    const Point places[] = {{20, 10}, {-9, -9}, {50, 30}, {-12, 20}, {-17, 20}, {59, 39}};
    for (Point at : places) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        BackingSurface sprite = Sprite();
        sprite.FillRect(sprite.Bounds(), 0x00FFFF, RasterOp::And);  // the tint for a red pen
        BackingSurface s = Picture();
        const BackingSurface before = Picture();
        const Rect on = s.Blit(at, sprite, sprite.Bounds(), RasterOp::Xor);
        EXPECT_EQ(on, platform::Intersected({at.x, at.y, at.x + 18, at.y + 18}, s.Bounds()));
        if (at == Point{20, 10}) picture::Save(s, "sprite_xor_on");
        bool figureOnSurface = false;  // does any pixel of the figure land on the surface?
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x)
                figureOnSurface |= sprite.Pixel(x, y) != kBlack && s.Bounds().Contains({at.x + x, at.y + y});
        EXPECT_EQ(picture::SamePixels(s, before), !figureOnSurface);
        const Rect off = s.Blit(at, sprite, sprite.Bounds(), RasterOp::Xor);
        EXPECT_EQ(on, off);
        EXPECT_TRUE(picture::SamePixels(s, before));
    }
}

TEST(SurfaceCopy, TintedSpriteShowsInThePenColourOnWhiteAndInvertedOnBlack) {
    const platform::Rgb red = 0xFF0000;
    BackingSurface sprite = Sprite();
    sprite.FillRect(sprite.Bounds(), red ^ 0xFFFFFF, RasterOp::And);
    BackingSurface white(18, 18), black(18, 18);
    black.Fill(kBlack);
    white.Blit({0, 0}, sprite, sprite.Bounds(), RasterOp::Xor);
    black.Blit({0, 0}, sprite, sprite.Bounds(), RasterOp::Xor);
    const BackingSurface figure = Sprite();
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x) {
            const bool ink = figure.Pixel(x, y) == kWhite;
            ASSERT_EQ(white.Pixel(x, y), ink ? red : kWhite) << x << "," << y;
            ASSERT_EQ(black.Pixel(x, y), ink ? 0x00FFFFu : kBlack) << x << "," << y;
        }
}

TEST(SurfaceCopy, AndCopyAndPlainCopy) {
    BackingSurface mask(4, 1);
    mask.SetPixel(0, 0, 0xFF00FF);
    mask.SetPixel(1, 0, 0x000000);
    mask.SetPixel(2, 0, 0xFFFFFF);
    mask.SetPixel(3, 0, 0x0F0F0F);
    BackingSurface s(6, 2);
    s.Fill(0x336699);
    s.Blit({1, 1}, mask, mask.Bounds(), RasterOp::And);
    EXPECT_EQ(s.Pixel(1, 1), 0x330099u);
    EXPECT_EQ(s.Pixel(2, 1), 0x000000u);
    EXPECT_EQ(s.Pixel(3, 1), 0x336699u);
    EXPECT_EQ(s.Pixel(4, 1), 0x030609u);
    EXPECT_EQ(s.Pixel(1, 0), 0x336699u);
    s.Blit({2, 0}, mask, {1, 0, 3, 1});
    EXPECT_EQ(s.Pixel(2, 0), 0x000000u);
    EXPECT_EQ(s.Pixel(3, 0), 0xFFFFFFu);
    EXPECT_EQ(s.Pixel(4, 0), 0x336699u);
    EXPECT_TRUE(s.Blit({10, 10}, mask, mask.Bounds()).Empty()) << "entirely off the surface";
}

TEST(SurfaceCopy, CopyWithinTheSurfaceOverlapping) {
    BackingSurface s(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) s.SetPixel(x, y, platform::Rgb(y * 16 + x));
    // Down and right by one: every moved pixel comes from the original picture.
    s.Blit({1, 1}, s, {0, 0, 9, 9});
    for (int y = 1; y < 10; ++y)
        for (int x = 1; x < 10; ++x) ASSERT_EQ(s.Pixel(x, y), platform::Rgb((y - 1) * 16 + (x - 1)));
    // And back up and left.
    s.Blit({0, 0}, s, {1, 1, 10, 10});
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) ASSERT_EQ(s.Pixel(x, y), platform::Rgb(y * 16 + x));
}

TEST(SurfaceCopy, ScrollMovesThePictureUpAndClearsTheLastRows) {
    BackingSurface s(40, 30);
    s.SelectPen(Pen::Solid(1, kBlack));
    s.MoveTo({0, 20});
    s.LineTo({40, 20});
    s.SetPixel(7, 3, kBlack);
    const Rect touched = s.ScrollUp(15, 0x00FF00);
    picture::Save(s, "scroll");
    EXPECT_EQ(touched, s.Bounds());
    for (int x = 0; x < 40; ++x) EXPECT_EQ(s.Pixel(x, 5), kBlack) << "the line moved up by 15";
    EXPECT_EQ(s.Pixel(7, 3), kWhite) << "what was above the scroll is gone";
    for (int y = 15; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(s.Pixel(x, y), 0x00FF00u) << x << "," << y;
    s.ScrollUp(100, 0x0000FF);
    EXPECT_EQ(picture::Count(s, 0x0000FF), 40 * 30);
}

TEST(SurfacePixels, FillsPixelsAndOutsideReads) {
    BackingSurface s(5, 4);
    EXPECT_EQ(picture::Count(s, kWhite), 20) << "a new surface is white";
    EXPECT_EQ(s.Pixel(-1, 0), 0u);
    EXPECT_EQ(s.Pixel(5, 0), 0u);
    s.SetPixel(9, 9, kBlack);  // ignored
    EXPECT_EQ(s.FillRect({3, 2, -2, 10}, 0x112233), (Rect{0, 2, 3, 4}));
    EXPECT_EQ(picture::Count(s, 0x112233), 6);
    s.FillRect({0, 0, 5, 4}, 0x0000FF, RasterOp::Xor);
    EXPECT_EQ(s.Pixel(0, 2), 0x1122CCu);
    EXPECT_EQ(s.Pixel(4, 0), 0xFFFF00u);
    EXPECT_EQ(s.ScanLine(0)[4], 0xFFFFFF00u) << "raw pixels keep their opaque top byte";
}

TEST(SurfacePixels, SavesPngOfTheWholeSurfaceOrABox) {
    BackingSurface s = Picture();
    const std::string dir = ::testing::TempDir();
    const std::string whole = dir + "/plat_whole.png";
    const std::string part = dir + "/plat_part.png";
    ASSERT_TRUE(s.SavePng(whole.c_str()));
    ASSERT_TRUE(s.SavePng(part.c_str(), {5, 5, 40, 30}));
    const QImage a(QString::fromStdString(whole));
    const QImage b(QString::fromStdString(part));
    ASSERT_EQ(a.size(), QSize(60, 40));
    ASSERT_EQ(b.size(), QSize(35, 25));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(a.pixel(x, y) & 0xFFFFFF, s.Pixel(x, y));
    EXPECT_EQ(b.pixel(0, 0) & 0xFFFFFF, 0x123456u);
    EXPECT_FALSE(s.SavePng((dir + "/no/such/dir/x.png").c_str()));
    std::filesystem::remove(whole);
    std::filesystem::remove(part);
}

}  // namespace
