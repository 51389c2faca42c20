// BackingSurface: a QImage (RGB32) drawn by rules of our own where GDI's coverage matters (lines,
// rectangles, ellipses, block copies) and by QPainter, antialiasing off, where Qt's coverage already
// agrees (wide round-ended lines, winding polygon fill, glyphs).
#include "platform/surface.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/files_replace.h"
#include "platform/font_glyphs.h"
#include "platform/pixel_rows.h"
#include "platform/qt_font.h"

namespace platform {
namespace {

// Glyphs of fonts taller than this are drawn straight onto the surface, clipped to it, instead of
// being stamped from kept pixels: a glyph is kept by drawing it once on an image about three times
// the font's height on a side, which for the largest point sizes would take gigabytes.
constexpr int kTallestStampedFont = 256;

QColor ToQColor(Rgb c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace

struct BackingSurface::Impl : PixelRows {
    QImage image;
    // Invariant: image is RGB32 of the size given at construction, never null, never resized,
    // never copied or shared (so its pixels never move); the rows are its own, taken once: asking
    // QImage for a row checks for sharing at every call, which cost a third of a run that scrolls
    // the console.

    explicit Impl(QImage made) : image(std::move(made)) {
        bits = image.bits();
        stride = image.bytesPerLine();
        width = image.width();
        height = image.height();
    }

    // Turns the painter's antialiasing off for shapes and text, so that each pixel is either drawn or
    // left as it was. The transform stays the identity: pixel (x, y) covers x..x+1 and y..y+1.
    void SetUpPainter(QPainter& painter) const {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
    }
    QPen WidePen() const {
        QPen qpen(ToQColor(pen.color));
        qpen.setWidth(ClampPenWidth(pen.width));
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
        return qpen;
    }
};

BackingSurface::BackingSurface(int width, int height)
    : impl_(std::make_unique<Impl>(QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32))) {
    impl_->image.fill(0xFFFFFFFFu);
}
BackingSurface::~BackingSurface() = default;
BackingSurface::BackingSurface(BackingSurface&&) noexcept = default;
BackingSurface& BackingSurface::operator=(BackingSurface&&) noexcept = default;

PixelRows& BackingSurface::Rows() { return *impl_; }
const PixelRows& BackingSurface::Rows() const { return *impl_; }

Rect BackingSurface::Fill(Rgb color) {
    impl_->image.fill(kOpaque | (color & 0xFFFFFF));
    return Bounds();
}

Rect BackingSurface::LineTo(Point end) {
    return DrawLine(*impl_, end, [&](Point start, Point to) {
        QPainter painter(&impl_->image);
        impl_->SetUpPainter(painter);
        painter.setPen(impl_->WidePen());
        painter.drawLine(QPointF(start.x + 0.5, start.y + 0.5), QPointF(to.x + 0.5, to.y + 0.5));
    });
}

// Polygon: the inside by the winding rule, with the vertices on pixel centres (a pixel belongs to the
// fill when its centre is inside; on an edge it is in for left and top edges and out for right and
// bottom ones), then the closed outline with the pen over it, through the same pixel centres.
Rect BackingSurface::Polygon(const Point* points, int count) {
    const auto fill = [&](const Point* vertices, int n) {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        // Vertices sit on pixel centres, as the outline's pixels do; the slight shift up and left makes a
        // centre lying exactly on an edge count as inside on left and top edges, outside on right and bottom.
        constexpr double kCentre = 0.5 - 1.0 / 32;
        path.moveTo(vertices[0].x + kCentre, vertices[0].y + kCentre);
        for (int i = 1; i < n; ++i) path.lineTo(vertices[i].x + kCentre, vertices[i].y + kCentre);
        path.closeSubpath();
        QPainter painter(&impl_->image);
        impl_->SetUpPainter(painter);
        painter.fillPath(path, ToQColor(impl_->brush.color));
    };
    const auto wideOutline = [&](const Point* vertices, int n) {
        QPolygonF outline;
        for (int i = 0; i < n; ++i) outline << QPointF(vertices[i].x + 0.5, vertices[i].y + 0.5);
        QPainter painter(&impl_->image);
        impl_->SetUpPainter(painter);
        painter.setPen(impl_->WidePen());
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(outline);
    };
    return DrawPolygon(*impl_, points, count, fill, wideOutline);
}

Rect BackingSurface::TextOut(Point topLeft, std::string_view text, const FontSpec& font, Rgb textColor, bool opaque,
                             Rgb background) {
    if (text.empty()) return {};
    const detail::FontCells cells = detail::CellsOf(font);
    const Rect cell = detail::TextCell(topLeft, text, cells);
    if (opaque) impl_->Box(cell, background);

    // On the baseline one ascent below the cell's top. Glyphs are stamped from their kept pixels,
    // or, for a font too tall to keep, drawn by a painter.
    const QRgb color = ToQColor(textColor).rgb();
    const int baseline = topLeft.y + cells.metrics.ascent;
    if (cells.metrics.height > kTallestStampedFont) {
        QPainter painter(&impl_->image);
        impl_->SetUpPainter(painter);
        painter.setFont(detail::QtFontOf(font));
        painter.setPen(QColor::fromRgb(color));
        detail::ForEachGlyph(topLeft.x, text, cells.advances, [&](int x, uint8_t byte) {
            painter.drawText(QPoint(x, baseline), QString(QChar(char16_t(byte))));
        });
        return Intersected(cell, Bounds());
    }
    const int imageWidth = impl_->width;
    const int imageHeight = impl_->height;
    uchar* bits = impl_->bits;
    const qsizetype stride = impl_->stride;
    detail::ForEachGlyph(topLeft.x, text, cells.advances, [&](int x, uint8_t byte) {
        for (const detail::GlyphPixel& p : detail::GlyphPixels(font, byte)) {
            const int px = x + p.dx;
            const int py = baseline + p.dy;
            if (px >= 0 && py >= 0 && px < imageWidth && py < imageHeight)
                reinterpret_cast<QRgb*>(bits + py * stride)[px] = color;
        }
    });
    return Intersected(cell, Bounds());
}

namespace {

// The picture is encoded in memory and replaces the file only once complete.
bool SaveImagePng(const QImage& image, const char* path) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
    return ReplaceFileContents(path, png.constData(), std::size_t(png.size()));
}

}  // namespace

bool BackingSurface::SavePng(const char* path) const { return SaveImagePng(impl_->image, path); }

bool BackingSurface::SavePng(const char* path, Rect box) const {
    box = Intersected(Normalized(box), Bounds());
    if (box.Empty()) return false;
    return SaveImagePng(impl_->image.copy(box.left, box.top, box.Width(), box.Height()), path);
}

}  // namespace platform
