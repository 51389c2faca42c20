#pragma once
// A turtle-graphics interpreter for tests: the engine's build order (turtle window on an offscreen
// parent widget, node store, core table, turtle table, permanent nodes) with notices and console
// text captured, and program text run as the run command runs it.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/interp.h"
#include "engine/graphics/turtle_window.h"
#include "platform/surface.h"

using Pixel = std::pair<int, int>;  // (x, y) on the surface
using PixelSet = std::set<Pixel>;

struct SessionOptions {
    int width = 300;
    int height = 200;
    uint32_t unattended = 0;
    bool graphicsTable = false;  // the shape, fill, font and window primitives too, as the engine has them
};

class TurtleSession {
public:
    explicit TurtleSession(SessionOptions options = {});
    ~TurtleSession();
    TurtleSession(const TurtleSession&) = delete;
    TurtleSession& operator=(const TurtleSession&) = delete;

    // Reads and evaluates text; returns the SHOW form of the value left ("" when none). Notices
    // shown during the run are in notices.
    std::string Run(const std::string& text);

    Interp& I() { return *interp_; }
    TurtleWindowRecord& Window() { return *interp_->graphics.window; }
    const platform::BackingSurface& Surface() { return *Window().surface; }
    QWidget& Parent() { return *parent_; }
    // The surface as a PNG in the build tree, for looking at; returns the path.
    std::string SavePng(const std::string& name);

    std::vector<std::string> notices;
    std::string console;

private:
    std::unique_ptr<QWidget> parent_;
    std::unique_ptr<Interp> interp_;
};

// Every pixel of surface that is not `background`.
PixelSet PixelsOtherThan(const platform::BackingSurface& surface, platform::Rgb background);
// The pixels whose colour is exactly `color`.
PixelSet PixelsOf(const platform::BackingSurface& surface, platform::Rgb color);
// A copy of the surface as it is now.
std::unique_ptr<platform::BackingSurface> Snapshot(const platform::BackingSurface& surface);
// True when both surfaces have the same size and pixels; otherwise names the first difference.
::testing::AssertionResult SameSurface(const platform::BackingSurface& a, const platform::BackingSurface& b);
