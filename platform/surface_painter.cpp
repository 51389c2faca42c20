// The painter's share of the drawing, on rows that a QImage is laid over for the call (the image
// shares the rows' pixels and never copies them).
#include "platform/surface_painter.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>

#include "platform/font_glyphs.h"
#include "platform/qt_font.h"

namespace platform::painter {
namespace {

// Glyphs of fonts taller than this are drawn straight onto the surface, clipped to it, instead of
// being stamped from kept pixels: a glyph is kept by drawing it once on an image about three times
// the font's height on a side, which for the largest point sizes would take gigabytes.
constexpr int kTallestStampedFont = 256;

QColor ToQColor(Rgb c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

QImage ImageOver(PixelRows& rows) {
    return QImage(rows.bits, rows.width, rows.height, rows.stride, QImage::Format_RGB32);
}

// A painter with antialiasing off for shapes and text, so that each pixel is either drawn or left as
// it was. The transform stays the identity: pixel (x, y) covers x..x+1 and y..y+1.
void SetUpPainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
}

QPen WidePen(const Pen& pen) {
    QPen qpen(ToQColor(pen.color));
    qpen.setWidth(ClampPenWidth(pen.width));
    qpen.setCapStyle(Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
    return qpen;
}

}  // namespace

void WideLine(PixelRows& rows, Point start, Point end) {
    QImage image = ImageOver(rows);
    QPainter painter(&image);
    SetUpPainter(painter);
    painter.setPen(WidePen(rows.pen));
    painter.drawLine(QPointF(start.x + 0.5, start.y + 0.5), QPointF(end.x + 0.5, end.y + 0.5));
}

void FillWinding(PixelRows& rows, const Point* vertices, int count) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // Vertices sit on pixel centres, as the outline's pixels do; the slight shift up and left makes a
    // centre lying exactly on an edge count as inside on left and top edges, outside on right and bottom.
    constexpr double kCentre = 0.5 - 1.0 / 32;
    path.moveTo(vertices[0].x + kCentre, vertices[0].y + kCentre);
    for (int i = 1; i < count; ++i) path.lineTo(vertices[i].x + kCentre, vertices[i].y + kCentre);
    path.closeSubpath();
    QImage image = ImageOver(rows);
    QPainter painter(&image);
    SetUpPainter(painter);
    painter.fillPath(path, ToQColor(rows.brush.color));
}

void WideOutline(PixelRows& rows, const Point* vertices, int count) {
    QPolygonF outline;
    for (int i = 0; i < count; ++i) outline << QPointF(vertices[i].x + 0.5, vertices[i].y + 0.5);
    QImage image = ImageOver(rows);
    QPainter painter(&image);
    SetUpPainter(painter);
    painter.setPen(WidePen(rows.pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(outline);
}

Rect TextOut(PixelRows& rows, Point topLeft, std::string_view text, const FontSpec& font, Rgb textColor, bool opaque,
             Rgb background) {
    if (text.empty()) return {};
    const detail::FontCells cells = detail::CellsOf(font);
    const Rect cell = detail::TextCell(topLeft, text, cells);
    if (opaque) rows.Box(cell, background);

    // On the baseline one ascent below the cell's top. Glyphs are stamped from their kept pixels,
    // or, for a font too tall to keep, drawn by a painter.
    const QRgb color = ToQColor(textColor).rgb();
    const int baseline = topLeft.y + cells.metrics.ascent;
    if (cells.metrics.height > kTallestStampedFont) {
        QImage image = ImageOver(rows);
        QPainter painter(&image);
        SetUpPainter(painter);
        painter.setFont(detail::QtFontOf(font));
        painter.setPen(QColor::fromRgb(color));
        detail::ForEachGlyph(topLeft.x, text, cells.advances, [&](int x, uint8_t byte) {
            painter.drawText(QPoint(x, baseline), QString(QChar(char16_t(byte))));
        });
        return Intersected(cell, rows.Bounds());
    }
    detail::ForEachGlyph(topLeft.x, text, cells.advances, [&](int x, uint8_t byte) {
        for (const detail::GlyphPixel& p : detail::GlyphPixels(font, byte)) {
            const int px = x + p.dx;
            const int py = baseline + p.dy;
            if (px >= 0 && py >= 0 && px < rows.width && py < rows.height) rows.Row(py)[px] = color;
        }
    });
    return Intersected(cell, rows.Bounds());
}

bool EncodePng(const PixelRows& rows, Rect box, std::string& png) {
    const QImage whole(rows.bits, rows.width, rows.height, rows.stride, QImage::Format_RGB32);
    const QImage image = box == rows.Bounds() ? whole : whole.copy(box.left, box.top, box.Width(), box.Height());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
    png.assign(bytes.constData(), size_t(bytes.size()));
    return true;
}

}  // namespace platform::painter
