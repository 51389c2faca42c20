#pragma once
// Drawing with QPainter the way GDI drew: boxes whose right and bottom edges are exclusive.
#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QRect>

#include "platform/geometry.h"

namespace shell {

// The Qt rectangle covering the same pixels as a GDI box.
inline QRect ToQRect(const platform::Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// GDI's Rectangle: the outline in pen on the box's outermost pixels, the inside filled with brush.
void GdiRectangle(QPainter& painter, const platform::Rect& box, const QPen& pen, const QBrush& brush);

// The raised frame of a dialog-framed window of that size, thickness pixels wide.
void DrawDialogFrame(QPainter& painter, int width, int height, int thickness);

}  // namespace shell
