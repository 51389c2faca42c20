#include "shell/wrapped_text.h"

#include <QFontMetrics>

namespace shell {

namespace {

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Appends the lines of one paragraph (text without line feeds).
void WrapParagraph(const QFontMetrics& metrics, const QString& paragraph, int width, QStringList& lines) {
    const qsizetype n = paragraph.size();
    qsizetype start = 0;
    do {
        // The line takes words while they fit; the first word is taken even when it does not.
        qsizetype end = start;
        while (end < n && IsBlank(paragraph[end])) ++end;  // blanks a paragraph starts with stay
        while (end < n && !IsBlank(paragraph[end])) ++end;
        for (;;) {
            qsizetype next = end;
            while (next < n && IsBlank(paragraph[next])) ++next;
            if (next == n) {
                end = n;  // blanks at the end of the paragraph belong to its last line
                break;
            }
            qsizetype wordEnd = next;
            while (wordEnd < n && !IsBlank(paragraph[wordEnd])) ++wordEnd;
            if (metrics.horizontalAdvance(paragraph.mid(start, wordEnd - start)) > width) break;
            end = wordEnd;
        }
        lines << paragraph.mid(start, end - start);
        // The blanks at a break belong to neither line.
        start = end;
        while (start < n && IsBlank(paragraph[start])) ++start;
    } while (start < n);
}

}  // namespace

QStringList WrapLines(const ShellFont& font, const QString& text, int width) {
    const QFontMetrics metrics(font.font);
    QStringList lines;
    if (text.isEmpty()) return lines;
    QStringList paragraphs = text.split(QLatin1Char('\n'));
    if (paragraphs.size() > 1 && paragraphs.last().isEmpty()) paragraphs.removeLast();
    for (QString& paragraph : paragraphs) {
        if (paragraph.endsWith(QLatin1Char('\r'))) paragraph.chop(1);
        WrapParagraph(metrics, paragraph, width, lines);
    }
    return lines;
}

int WrappedTextHeight(const ShellFont& font, const QString& text, int width, int pitch) {
    return int(WrapLines(font, text, width).size()) * pitch;
}

int DrawWrappedText(QPainter& painter, const ShellFont& font, const QRect& box, const QString& text) {
    const QStringList lines = WrapLines(font, text, box.width());
    const int pitch = font.metrics.height;
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(font.font);
    int top = box.top();
    for (const QString& line : lines) {
        painter.drawText(QPoint(box.left(), top + font.metrics.ascent), line);
        top += pitch;
    }
    painter.restore();
    return int(lines.size()) * pitch;
}

}  // namespace shell
