#pragma once
// Pixel coverage of lines and ellipses as plain integer arithmetic, shared by the surface's
// drawing operations. No Qt here: these rules decide which pixels a shape owns.
#include "platform/geometry.h"

namespace platform::raster {

// Calls plot(x, y) for every pixel of the 1-pixel line from a towards b, a included and b left out
// (as GDI's LineTo draws it). A line from a point to itself plots nothing.
template <class Plot>
void LinePixels(Point a, Point b, Plot&& plot) {
    const int dx = a.x < b.x ? b.x - a.x : a.x - b.x;
    const int dy = a.y < b.y ? a.y - b.y : b.y - a.y;  // negative or zero
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    int x = a.x;
    int y = a.y;
    while (x != b.x || y != b.y) {
        plot(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// The filled ellipse of a box (right and bottom exclusive) covers the pixels whose centres lie inside
// the ellipse inscribed in the box's pixel area. Its row y is the inclusive run [x0, x1]; false when
// row y has no pixel of it. Every row's run is symmetric about the box's vertical centre line.
bool EllipseRow(const Rect& box, int y, int& x0, int& x1);

// The outline of the filled ellipse of box in row y, for a 1-pixel pen: the pixels of the row's run
// with a horizontal or vertical neighbour outside the ellipse. At most two runs, [a0, a1] and
// [b0, b1]; count is 0, 1 or 2. The row's inside (run minus outline) is [inner0, inner1] (empty when
// inner0 > inner1).
struct OutlineRow {
    int count = 0;
    int a0 = 0, a1 = -1, b0 = 0, b1 = -1;
    int inner0 = 0, inner1 = -1;
};
OutlineRow EllipseOutlineRow(const Rect& box, int y);

}  // namespace platform::raster
