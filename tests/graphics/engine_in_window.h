#pragma once
// An engine made the way a host makes it (EngineExecute: create, host callback, turtle window on a
// shown parent widget, hook fired) with the real message pump, console and notices captured, for the
// shapes and console tests. The parent records the console's TWM_INPUTSTATE notifications and types
// on the real turtle widget (QTest key clicks) once a read has started.
#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <quorvan/engine.h>

#include "engine/core/interp.h"
#include "engine/graphics/turtle_window.h"
#include "platform/surface.h"

struct RunOutcome {
    std::string value;                 // SHOW form of the value the run left ("" when none)
    std::vector<std::string> notices;  // every notice shown during the run
};

class EngineInWindow {
public:
    explicit EngineInWindow(int width = 200, int height = 200);
    ~EngineInWindow();
    EngineInWindow(const EngineInWindow&) = delete;
    EngineInWindow& operator=(const EngineInWindow&) = delete;

    // Runs text as the run command does (line 0).
    RunOutcome Run(const std::string& text);

    // What the parent does once a read has started: types keys as a person does, each a key click
    // on the turtle widget once the console waits for it ('\b' backspace, '\r' Enter, '\t' Tab,
    // '\x1b' Escape), then, once the console waits again, runs `then`. Applies to every later read
    // until changed.
    void TypeOnRead(std::string keys, std::function<void()> then = nullptr);
    // Types the keys all at once, inside the start notification itself.
    void TypeAtOnceOnRead(std::string keys);

    Interp& I();
    TurtleWindowRecord& Window();
    const platform::BackingSurface& Surface();
    QWidget* TurtleWidget();
    EngineHandle Handle() { return engine_; }
    void Stop();      // the stop command
    void EndInput();  // TWM_ENDINPUT posted to the turtle window

    // Saves the surface as test-pictures/NAME.png in the build tree, each pixel scale x scale
    // (for looking at small text); returns the path.
    std::string SavePng(const std::string& name, int scale = 1);

    // The wparams of TWM_INPUTSTATE the parent received, in order.
    std::vector<intptr_t> inputStates;
    // Checks made by the typing while a read was in progress (the window enabled, focused, with a caret).
    bool enabledWhileReading = false;
    bool focusedWhileReading = false;
    bool caretWhileReading = false;

private:
    friend class RecordingParent;
    void ReadStarted();
    void TypeNext(size_t index);

    std::unique_ptr<QWidget> parent_;
    EngineHandle engine_ = nullptr;
    std::string keys_;
    bool keysAtOnce_ = false;
    std::function<void()> then_;
};

// Pixels of a box of the surface as rows of characters: ' ' for background, '#' for ink, 'o' for
// fill, '?' for anything else.
std::vector<std::string> PictureRows(const platform::BackingSurface& s, platform::Rect box, platform::Rgb background,
                                     platform::Rgb ink, platform::Rgb fill);
// A text the console should have written: at a cell of the text area, in a colour.
struct PlacedText {
    int column;
    int row;
    std::string text;
    platform::Rgb color = 0;
};
// The picture the console should have made on a white surface of w's size: each text drawn in the
// console font with its first cell's top-left at (text left + column x width, text top + row x height).
std::unique_ptr<platform::BackingSurface> ConsolePicture(const TurtleWindowRecord& w,
                                                         const std::vector<PlacedText>& texts);
// True when both surfaces have the same pixels; otherwise names the first difference.
::testing::AssertionResult SamePixels(const platform::BackingSurface& a, const platform::BackingSurface& b);
// Every pixel of the surface, row by row.
std::vector<platform::Rgb> AllPixels(const platform::BackingSurface& s);
// The smallest box holding every pixel that differs from background (empty when none does).
platform::Rect InkBox(const platform::BackingSurface& s, platform::Rgb background);
