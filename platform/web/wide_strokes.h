#pragma once
// Scan conversion for what the desktop surface leaves to its painter: winding-rule polygon fills
// and round-ended strokes wider than one pixel. A pixel belongs to a shape when its sample point
// lies inside: the aliased painter samples a sixty-fourth of a pixel up and left of the centre, so
// that a stroke of even width lies on the lower and right side of its line. A sample point exactly
// on an edge is in for top and left edges, out for bottom and right ones. The outlines are kept in
// buffers that are reused from call to call.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/geometry.h"

namespace platform::strokes {

// One edge of an outline; points run from (x0, y0) to (x1, y1), in surface coordinates where the
// pixel (x, y) covers x..x+1 and y..y+1.
struct Edge {
    double x0, y0, x1, y1;
};

// The closed polygon through the given vertices, placed on pixel centres as the desktop places them.
const std::vector<Edge>& PolygonEdges(const Point* points, int count);
// The outline of a stroke of `width` pixels with round ends, from the centre of pixel a to the
// centre of pixel b.
const std::vector<Edge>& RoundStroke(Point a, Point b, int width);

// Calls span(y, x0, x1) for every run [x0, x1] of pixels of row y inside the outline by the
// winding rule, for the rows of bounds, clipped to it.
constexpr double kSample = 0.5 - 1.0 / 64;  // where in a pixel the painter samples

template <class Span>
void FillSpans(const std::vector<Edge>& edges, Rect bounds, Span&& span) {
    if (edges.empty()) return;
    double top = edges[0].y0, bottom = edges[0].y0;
    for (const Edge& e : edges) {
        top = std::min({top, e.y0, e.y1});
        bottom = std::max({bottom, e.y0, e.y1});
    }
    const int firstRow = std::max(bounds.top, int(std::floor(top - kSample)));
    const int lastRow = std::min(bounds.bottom - 1, int(std::ceil(bottom)));
    struct Crossing {
        double x;
        int winding;
    };
    static std::vector<Crossing> crossings;
    for (int y = firstRow; y <= lastRow; ++y) {
        const double centre = y + kSample;
        crossings.clear();
        for (const Edge& e : edges) {
            if (e.y0 == e.y1) continue;
            const bool down = e.y1 > e.y0;
            const double ya = down ? e.y0 : e.y1;
            const double yb = down ? e.y1 : e.y0;
            if (centre < ya || centre >= yb) continue;
            const double x = e.x0 + (centre - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
            crossings.push_back({x, down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].winding;
            if (winding == 0) continue;
            // Pixels whose sample points lie in [left, right).
            const int x0 = std::max(bounds.left, int(std::ceil(crossings[i].x - kSample)));
            const int x1 = std::min(bounds.right - 1, int(std::ceil(crossings[i + 1].x - kSample)) - 1);
            if (x0 <= x1) span(y, x0, x1);
        }
    }
}

}  // namespace platform::strokes
