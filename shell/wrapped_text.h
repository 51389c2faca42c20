#pragma once
// Text word-wrapped into a column, as the dialog's text pane and the about box draw it: a line
// ends at a line feed, or between words where the next word would pass the column's right edge.
// Lines break only at blanks: a hyphen is part of its word ("non-commercial" stays whole), and a
// word wider than the column stands alone on its line, cut off at the edge. Lines stand a pitch
// apart that the caller gives: the font's cell height (ascent + descent) for plain drawing.
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>

#include "shell/shell_fonts.h"

namespace shell {

// The lines text makes in a column `width` pixels wide. A carriage return before a line feed is
// dropped; a line feed at the very end starts no further line.
QStringList WrapLines(const ShellFont& font, const QString& text, int width);

// The height of the wrapped text with its lines `pitch` pixels apart.
int WrappedTextHeight(const ShellFont& font, const QString& text, int width, int pitch);

// Draws text wrapped into box, its lines one cell height apart, clipped to the box, in the
// painter's pen; returns the height the lines take.
int DrawWrappedText(QPainter& painter, const ShellFont& font, const QRect& box, const QString& text);

}  // namespace shell
