#include "engine/graphics/sprite.h"

#include "engine/graphics/turtle_window.h"

namespace {

// The tint is the inverse of the pen colour, so that XOR onto white shows the pen colour itself.
// NoColor tints black, and XOR with black changes nothing: such a turtle shows no image.
platform::Rgb TintFor(uint32_t color) {
    if (color == kNoColor) return 0;
    return platform::MakeRgb(255 - int(color & 0xFF), 255 - int((color >> 8) & 0xFF), 255 - int((color >> 16) & 0xFF));
}

// XORs the tinted image stretched to width x 18 at destination: for unequal horizontal and
// vertical units the image is widened or narrowed by picking source columns (nearest pixel).
void XorStretched(platform::BackingSurface& surface, platform::Point destination, const platform::BackingSurface& image,
                  int width) {
    if (width <= 0) return;
    platform::BackingSurface stretched(width, kSpriteSize);
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < width; ++x) stretched.SetPixel(x, y, image.Pixel(x * kSpriteSize / width, y));
    surface.Blit(destination, stretched, {0, 0, width, kSpriteSize}, platform::RasterOp::Xor);
}

}  // namespace

int SpriteImageForAngle(int angle) {
    int heading = 90 - angle;
    if (heading < 0) heading += 360;
    const int image = (heading + 14) / 30;
    return image == kSpriteImages ? 0 : image;
}

void DrawSprite(TurtleWindowRecord& w, int pixelX, int pixelY, int angle, uint32_t color) {
    const int image = SpriteImageForAngle(angle);
    const int sheetX = kSpriteSize * (image % 3);
    const int sheetY = kSpriteSize * (image / 3);
    platform::BackingSurface& scratch = *w.spriteScratch;
    const platform::Rect whole{0, 0, kSpriteSize, kSpriteSize};
    scratch.Blit({0, 0}, *w.spriteSheet, {sheetX, sheetY, sheetX + kSpriteSize, sheetY + kSpriteSize});
    scratch.FillRect(whole, TintFor(color), platform::RasterOp::And);  // white figure -> tint, black stays

    const int h = w.horizontalUnit > 0 ? w.horizontalUnit : 1;
    const int v = w.verticalUnit > 0 ? w.verticalUnit : h;
    const int halfWidth = (9 * h) / v;
    const int width = (kSpriteSize * h) / v;
    const platform::Point destination{pixelX - halfWidth, pixelY - 9};
    if (width == kSpriteSize) w.surface->Blit(destination, scratch, whole, platform::RasterOp::Xor);
    else XorStretched(*w.surface, destination, scratch, width);
    RepaintBox(w, {pixelX - halfWidth, pixelY - 9, pixelX + halfWidth, pixelY + 9});
}

platform::Rect TurtleImageBox(const TurtleSlot& slot) {
    return {slot.pixelX - 9, slot.pixelY - 9, slot.pixelX + 9, slot.pixelY + 9};
}

void HideSprites(Interp& I, const platform::Rect* box) {
    TurtleWindowRecord* w = I.graphics.window;
    if (!w) return;
    for (TurtleSlot& slot : I.graphics.turtles.slot) {
        if (slot.isFree || !slot.shown) continue;
        if (!box || platform::Intersects(TurtleImageBox(slot), *box)) {
            DrawSprite(*w, slot.pixelX, slot.pixelY, slot.angle, slot.penColor);
            slot.imageErased = true;
        } else {
            slot.imageErased = false;
        }
    }
}

void RestoreSprites(Interp& I) {
    TurtleWindowRecord* w = I.graphics.window;
    if (!w) return;
    for (TurtleSlot& slot : I.graphics.turtles.slot) {
        if (slot.isFree || !slot.shown || !slot.imageErased) continue;
        DrawSprite(*w, slot.pixelX, slot.pixelY, slot.angle, slot.penColor);
        slot.imageErased = false;
    }
}
