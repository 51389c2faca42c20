#pragma once
// Turtle images. A shown turtle is an 18 x 18 image from the sprite sheet TURTLEBMP, chosen by its
// heading, tinted with its pen colour and XORed onto the surface, so drawing it a second time at the
// same place takes it off and restores the pixels underneath exactly.
//
// Invariant between operations: every shown turtle's image is on the surface exactly once and no
// image-erased flag is set. Drawing operations pair HideSprites (before) with RestoreSprites (after),
// with no message processing, error or early return in between; RestoreSprites draws at each
// turtle's current position, angle and colour, which is how images follow their turtles.
#include <memory>

#include "engine/core/interp.h"
#include "platform/geometry.h"
#include "platform/surface.h"

struct TurtleWindowRecord;

constexpr int kSpriteSize = 18;
constexpr int kSpriteSheetWidth = 64;
constexpr int kSpriteSheetHeight = 80;
constexpr int kSpriteImages = 12;

// The sheet's top-left 54 x 72 pixels, row 0 at the top: 'X' white, '.' black. Image i lies at
// x 18 * (i mod 3), y 18 * (i div 3); image 0 points north, each next one 30 degrees clockwise.
extern const char* const kTurtleBmpRows[4 * kSpriteSize];

// TURTLEBMP: 64 x 80 pixels, the twelve images in white on black, black elsewhere.
std::unique_ptr<platform::BackingSurface> MakeSpriteSheet();

// The image for a slot's angle (degrees counter-clockwise from east, 0..359): by the Logo heading,
// 346..15 give image 0, 16..45 image 1, ... 316..345 image 11.
int SpriteImageForAngle(int angle);

// XORs the image for angle, tinted with color (COLORREF form; kNoColor shows nothing), centred on
// the surface point (pixelX, pixelY), and repaints its box.
void DrawSprite(TurtleWindowRecord& w, int pixelX, int pixelY, int angle, uint32_t color);

// The box a slot's image is taken to cover: 9 pixels on each side of its pixel position.
platform::Rect TurtleImageBox(const TurtleSlot& slot);

// Takes off the images of the shown turtles that meet box (all of them when box is null).
void HideSprites(Interp& I, const platform::Rect* box);
// Puts back every image HideSprites took off, at the turtles' current positions.
void RestoreSprites(Interp& I);
