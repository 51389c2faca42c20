#pragma once
// The screen the windows are on: from the primary screen of the QGuiApplication (the offscreen
// screen in tests), or fixed fallbacks when there is none.
namespace platform {

struct ScreenInfo {
    int width = 640;  // pixels
    int height = 480;
    int depthBits = 32;  // bits per pixel (one plane)
    int logicalDpiX = 96;
    int logicalDpiY = 96;
};

ScreenInfo QueryScreen();

}  // namespace platform
