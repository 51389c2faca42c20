#include "shell/gdi_paint.h"

namespace shell {

void GdiRectangle(QPainter& painter, const platform::Rect& box, const QPen& pen, const QBrush& brush) {
    if (box.Empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(box.left + 1, box.top + 1, box.Width() - 2, box.Height() - 2), brush);
    QPen outline = pen;
    outline.setWidth(1);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    // A stroked QRect covers one pixel more than its size: the GDI box's last column and row.
    painter.drawRect(QRect(box.left, box.top, box.Width() - 1, box.Height() - 1));
    painter.restore();
}

void DrawDialogFrame(QPainter& painter, int width, int height, int thickness) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // Outermost line black; then a light upper-left and a dark lower-right edge; the rest face colour.
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, width - 1, height - 1);
    if (thickness >= 2) {
        painter.setPen(Qt::white);
        painter.drawLine(1, 1, width - 3, 1);
        painter.drawLine(1, 1, 1, height - 3);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawLine(1, height - 2, width - 2, height - 2);
        painter.drawLine(width - 2, 1, width - 2, height - 2);
    }
    painter.restore();
}

}  // namespace shell
