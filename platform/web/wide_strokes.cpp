#include "platform/web/wide_strokes.h"

namespace platform::strokes {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kKappa = 0.5522847498307935;  // a cubic's control distance for a quarter circle
// How flat a piece of a curve must be to be drawn as a straight line, in the painter's measure.
constexpr double kFlatness = 0.5;

struct Cubic {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    void Split(Cubic& first, Cubic& second) const {
        const double cx = (x2 + x3) / 2, cy = (y2 + y3) / 2;
        first = {x1, y1, (x1 + x2) / 2, (y1 + y2) / 2, 0, 0, 0, 0};
        second = {0, 0, 0, 0, (x3 + x4) / 2, (y3 + y4) / 2, x4, y4};
        first.x3 = (first.x2 + cx) / 2, first.y3 = (first.y2 + cy) / 2;
        second.x2 = (second.x3 + cx) / 2, second.y2 = (second.y3 + cy) / 2;
        first.x4 = second.x1 = (first.x3 + second.x2) / 2;
        first.y4 = second.y1 = (first.y3 + second.y2) / 2;
    }
};

// Appends the points of a cubic after its first, split in halves until each piece is flat enough
// (at most nine times), as the painter turns curves into lines before it fills.
void Flatten(const Cubic& curve, std::vector<double>& xs, std::vector<double>& ys) {
    Cubic stack[10];
    int levels[10];
    stack[0] = curve;
    levels[0] = 9;
    int top = 0;
    while (top >= 0) {
        Cubic& c = stack[top];
        const double dx = c.x4 - c.x1, dy = c.y4 - c.y1;
        double l = std::fabs(dx) + std::fabs(dy);
        double d;
        if (l > 1) {
            d = std::fabs(dx * (c.y1 - c.y2) - dy * (c.x1 - c.x2)) + std::fabs(dx * (c.y1 - c.y3) - dy * (c.x1 - c.x3));
        } else {
            d = std::fabs(c.x1 - c.x2) + std::fabs(c.y1 - c.y2) + std::fabs(c.x1 - c.x3) + std::fabs(c.y1 - c.y3);
            l = 1;
        }
        if (d < kFlatness * l || levels[top] == 0) {
            xs.push_back(c.x4);
            ys.push_back(c.y4);
            --top;
        } else {
            Cubic first, second;
            c.Split(first, second);
            stack[top] = second;
            stack[top + 1] = first;
            levels[top + 1] = --levels[top];
            ++top;
        }
    }
}

// The quarter circle of radius r around (cx, cy) from angle `from`, a quarter turn on.
void QuarterArc(double cx, double cy, double r, double from, std::vector<double>& xs, std::vector<double>& ys) {
    const double to = from + kPi / 2;
    const double x1 = cx + r * std::cos(from), y1 = cy + r * std::sin(from);
    const double x4 = cx + r * std::cos(to), y4 = cy + r * std::sin(to);
    const double k = kKappa * r;
    Flatten({x1, y1, x1 - k * std::sin(from), y1 + k * std::cos(from), x4 + k * std::sin(to), y4 - k * std::cos(to), x4,
             y4},
            xs, ys);
}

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
    // Each round end is two quarter circles, each a cubic curve flattened as the painter flattens
    // it; around b from the left of the direction to its right, then around a back again.
    xs.push_back(bx + r * std::cos(angle - kPi / 2));
    ys.push_back(by + r * std::sin(angle - kPi / 2));
    for (int quarter = 0; quarter < 2; ++quarter) QuarterArc(bx, by, r, angle - kPi / 2 + quarter * kPi / 2, xs, ys);
    xs.push_back(ax + r * std::cos(angle + kPi / 2));
    ys.push_back(ay + r * std::sin(angle + kPi / 2));
    for (int quarter = 0; quarter < 2; ++quarter) QuarterArc(ax, ay, r, angle + kPi / 2 + quarter * kPi / 2, xs, ys);
    Close(edges, xs, ys);
    return edges;
}

}  // namespace platform::strokes
