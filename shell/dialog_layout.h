#pragma once
// The demo dialog's template: its size and controls in dialog units, and their conversion to
// pixels with the dialog font's base units, as the original desktop laid dialogs out.
#include "platform/geometry.h"
#include "shell/shell_fonts.h"

namespace shell {

// Control identifiers of the dialog: numbers the controls are made with and their commands carry
// (the button commands are consecutive, RUN first).
constexpr int kTextPaneId = 101;      // hidden frame marking where the slide text is drawn
constexpr int kGraphicsPaneId = 102;  // hidden frame marking where the turtle window goes
constexpr int kRunId = 103;
constexpr int kPrevId = 104;
constexpr int kNextId = 105;
constexpr int kExitId = 106;
constexpr int kTurtleWindowId = 99;  // the identifier the turtle window is created with

struct ControlTemplate {
    int id;
    int x, y, width, height;  // dialog units
    const char* caption;      // the button's caption, which names its four faces; null for a frame
};

constexpr int kTemplateWidth = 366;  // dialog units
constexpr int kTemplateHeight = 283;
constexpr const char* kDialogCaption = "Quorvan Logo Demo";
// The dialog font: 8 points. Liberation Sans stands in for "MS Sans Serif" and is named outright,
// so the layout never depends on which font fontconfig would pick for a missing face.
constexpr const char* kDialogFontFace = "Liberation Sans";
constexpr int kDialogFontPoints = 8;

inline constexpr ControlTemplate kControls[] = {
    {kGraphicsPaneId, 10, 10, 225, 225, nullptr},
    {kTextPaneId, 250, 10, 105, 225, nullptr},
    {kRunId, 100, 245, 40, 30, "RUN"},
    {kPrevId, 230, 245, 35, 30, "PREV"},
    {kNextId, 275, 245, 35, 30, "NEXT"},
    {kExitId, 320, 245, 35, 30, "EXIT"},
};

// Pixels per 4 horizontal and per 8 vertical dialog units.
struct DialogBaseUnits {
    int x = 0;
    int y = 0;
};

// From the font: x is the average width of the 52 letters A-Z and a-z, rounded; y its height.
DialogBaseUnits MeasureDialogBaseUnits(const ShellFont& dialogFont);

// Dialog units to pixels, rounded as MulDiv rounds.
int DialogUnitsToPixelsX(int units, const DialogBaseUnits& base);
int DialogUnitsToPixelsY(int units, const DialogBaseUnits& base);
platform::Rect ControlRectPixels(const ControlTemplate& control, const DialogBaseUnits& base);

}  // namespace shell
