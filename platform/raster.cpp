// Ellipse coverage by rows, in integer-exact halves so small ellipses come out symmetric.
#include "platform/raster.h"

#include <algorithm>
#include <cmath>

namespace platform::raster {

bool EllipseRow(const Rect& box, int y, int& x0, int& x1) {
    if (box.Empty() || y < box.top || y >= box.bottom) return false;
    // Work in doubled coordinates so that centres of even-sized boxes stay integral.
    const long long w = box.Width();
    const long long h = box.Height();
    const long long centre2x = 2LL * box.left + w - 1;  // twice the centre, in pixel-centre terms
    const long long centre2y = 2LL * box.top + h - 1;
    const long long dy2 = 2LL * y - centre2y;  // twice the row's distance from the centre
    // Inside when (dx/(w/2))^2 + (dy/(h/2))^2 <= 1, i.e. (2dx)^2 * h^2 + (2dy)^2 * w^2 <= w^2 * h^2.
    const double limit = double(w) * double(w) * (1.0 - double(dy2) * double(dy2) / (double(h) * double(h)));
    if (limit < 0) return false;
    const double half2 = std::sqrt(limit) + 1e-9;  // the largest allowed |2 dx|
    // Pixel x is inside when |2x - centre2x| <= half2, with 2x - centre2x of the parity of centre2x.
    long long reach = (long long)std::floor(half2);
    if ((reach & 1) != (centre2x & 1)) --reach;  // |2x - centre2x| has the parity of centre2x
    if (reach < 0) return false;
    x0 = int((centre2x - reach) / 2);
    x1 = int((centre2x + reach) / 2);
    return true;
}

OutlineRow EllipseOutlineRow(const Rect& box, int y) {
    OutlineRow row;
    int x0, x1;
    if (!EllipseRow(box, y, x0, x1)) return row;
    // The inside is what both vertical neighbours also cover, minus the run's two ends.
    int inner0 = x0 + 1, inner1 = x1 - 1;
    int n0, n1;
    if (EllipseRow(box, y - 1, n0, n1)) {
        inner0 = std::max(inner0, n0);
        inner1 = std::min(inner1, n1);
    } else {
        inner1 = inner0 - 1;
    }
    if (EllipseRow(box, y + 1, n0, n1)) {
        inner0 = std::max(inner0, n0);
        inner1 = std::min(inner1, n1);
    } else {
        inner1 = inner0 - 1;
    }
    if (inner0 > inner1) {
        row.count = 1;
        row.a0 = x0;
        row.a1 = x1;
        return row;
    }
    row.count = 2;
    row.a0 = x0;
    row.a1 = inner0 - 1;
    row.b0 = inner1 + 1;
    row.b1 = x1;
    row.inner0 = inner0;
    row.inner1 = inner1;
    return row;
}

}  // namespace platform::raster
