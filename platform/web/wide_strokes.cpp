#include "platform/web/wide_strokes.h"

namespace platform::strokes {
namespace {

// Each round end is a half circle of this many straight pieces: for the pens of at most five pixels
// the pieces lie well within a hundredth of a pixel of the true circle.
constexpr int kArcPieces = 16;
constexpr double kPi = 3.14159265358979323846;

void Close(std::vector<Edge>& edges, const std::vector<double>& xs, const std::vector<double>& ys) {
    edges.clear();
    const size_t n = xs.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        edges.push_back({xs[i], ys[i], xs[j], ys[j]});
    }
}

}  // namespace

const std::vector<Edge>& PolygonEdges(const Point* points, int count) {
    // The desktop's vertices sit slightly up and left of the pixel centres, so that a centre lying
    // exactly on an edge counts as inside on left and top edges.
    constexpr double kCentre = 0.5 - 1.0 / 32;
    static std::vector<Edge> edges;
    static std::vector<double> xs, ys;
    xs.clear();
    ys.clear();
    for (int i = 0; i < count; ++i) {
        xs.push_back(points[i].x + kCentre);
        ys.push_back(points[i].y + kCentre);
    }
    Close(edges, xs, ys);
    return edges;
}

const std::vector<Edge>& RoundStroke(Point a, Point b, int width) {
    static std::vector<Edge> edges;
    static std::vector<double> xs, ys;
    xs.clear();
    ys.clear();
    const double ax = a.x + 0.5, ay = a.y + 0.5, bx = b.x + 0.5, by = b.y + 0.5;
    const double r = width / 2.0;
    const double angle = (a == b) ? 0.0 : std::atan2(by - ay, bx - ax);
    // Around b from the left side of the direction to its right side, then around a back again.
    for (int i = 0; i <= kArcPieces; ++i) {
        const double t = angle - kPi / 2 + kPi * i / kArcPieces;
        xs.push_back(bx + r * std::cos(t));
        ys.push_back(by + r * std::sin(t));
    }
    for (int i = 0; i <= kArcPieces; ++i) {
        const double t = angle + kPi / 2 + kPi * i / kArcPieces;
        xs.push_back(ax + r * std::cos(t));
        ys.push_back(ay + r * std::sin(t));
    }
    Close(edges, xs, ys);
    return edges;
}

}  // namespace platform::strokes
