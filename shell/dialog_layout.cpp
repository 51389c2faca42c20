#include "shell/dialog_layout.h"

namespace shell {

namespace {
// a * b / c rounded to nearest, halves away from zero, for non-negative inputs (as MulDiv).
int MulDiv(int a, int b, int c) { return (a * b + c / 2) / c; }
}  // namespace

DialogBaseUnits MeasureDialogBaseUnits(const ShellFont& dialogFont) {
    const int width = TextWidth(dialogFont, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {(width / 26 + 1) / 2, dialogFont.metrics.height};
}

int DialogUnitsToPixelsX(int units, const DialogBaseUnits& base) { return MulDiv(units, base.x, 4); }
int DialogUnitsToPixelsY(int units, const DialogBaseUnits& base) { return MulDiv(units, base.y, 8); }

platform::Rect ControlRectPixels(const ControlTemplate& control, const DialogBaseUnits& base) {
    const int left = DialogUnitsToPixelsX(control.x, base);
    const int top = DialogUnitsToPixelsY(control.y, base);
    return {left, top, left + DialogUnitsToPixelsX(control.width, base),
            top + DialogUnitsToPixelsY(control.height, base)};
}

}  // namespace shell
