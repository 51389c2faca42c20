// Fonts: FontSpec values resolved to Qt fonts, with GDI-shaped metrics and whole-pixel advances.
// Text is drawn glyph by glyph at whole-pixel advances (as GDI's TextOut places them), so a text's
// measured width and its drawn width always agree and a run drawn in pieces lands where one run would.
#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>
#include <QByteArray>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/font_cache.h"
#include "platform/font_faces.h"
#include "platform/font_glyphs.h"
#include "platform/qt_font.h"

namespace platform {
namespace detail {

// One resolved font: its Qt font, its metrics and the advance of every single-byte character, and
// the pixels of every glyph drawn so far (text is drawn without antialiasing, so a glyph is the
// same set of pixels wherever it lands; shaping it anew for every character cost microseconds).
struct ResolvedFont : KeptFont {
    QFont font;
};
const ResolvedFont& Resolve(const FontSpec& spec);

}  // namespace detail

namespace {

QString InstalledFamily(const char* face) {
    const char* installed = detail::MetricCompatibleFace(face);
    return QString::fromLatin1(installed != nullptr ? installed : face);
}

uint16_t ReadU16(const QByteArray& table, int offset) {
    if (offset + 2 > table.size()) return 0;
    return qFromBigEndian<uint16_t>(reinterpret_cast<const uchar*>(table.constData()) + offset);
}
int16_t ReadS16(const QByteArray& table, int offset) { return int16_t(ReadU16(table, offset)); }

// The average character width in font units as the classic OS/2 tables define xAvgCharWidth: the
// lowercase letters and the blank weighted by their frequency in English text. Newer fonts store
// the plain average of all glyphs instead, which for the Liberation faces is wider than the average
// their metric-compatible originals report.
double WeightedAverageWidth(const QRawFont& raw) {
    static constexpr int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                         56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    QRawFont designUnits = raw;
    designUnits.setPixelSize(raw.unitsPerEm());
    double sum = 0;
    for (int i = 0; i < 27; ++i) {
        const QChar c = i < 26 ? QChar(char16_t('a' + i)) : QChar(u' ');
        const QList<quint32> glyphs = designUnits.glyphIndexesForString(QString(c));
        if (glyphs.isEmpty() || glyphs[0] == 0) return -1;
        const QList<QPointF> advances = designUnits.advancesForGlyphIndexes(glyphs);
        if (advances.isEmpty()) return -1;
        sum += advances[0].x() * kWeights[i];
    }
    return sum / 1000.0;
}

// GDI's TEXTMETRIC for a TrueType font at ppem pixels per em: the cell height is the OS/2 Windows
// ascent plus descent scaled and rounded, the ascent is the scaled Windows ascent rounded up, and the
// average width is the weighted average width scaled and rounded. Fonts without an OS/2 table use
// Qt's metrics.
FontMetrics MetricsOf(const QFont& font, int ppem) {
    FontMetrics m;
    QRawFont raw = QRawFont::fromFont(font);
    QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
    const double unitsPerEm = raw.isValid() ? raw.unitsPerEm() : 0.0;
    if (os2.size() >= 78 && unitsPerEm > 0) {
        const double scale = ppem / unitsPerEm;
        const int winAscent = ReadU16(os2, 74);
        const int winDescent = ReadU16(os2, 76);
        double averageWidth = WeightedAverageWidth(raw);
        if (averageWidth <= 0) averageWidth = ReadS16(os2, 2);
        m.height = int(std::lround((winAscent + winDescent) * scale));
        m.ascent = int(std::ceil(winAscent * scale - 1e-9));
        m.descent = std::max(0, m.height - m.ascent);
        m.averageCharWidth = int(std::lround(averageWidth * scale));
    } else {
        QFontMetrics qm(font);
        m.ascent = qm.ascent();
        m.descent = qm.descent();
        m.height = m.ascent + m.descent;
        m.averageCharWidth = qm.averageCharWidth();
    }
    m.internalLeading = std::max(0, m.height - ppem);
    return m;
}

int PixelSizeOf(const FontSpec& spec, const QFont& probe) {
    return detail::PixelsPerEm(spec, [&] {
        QFont unit = probe;
        unit.setPixelSize(100);
        return MetricsOf(unit, 100).height;
    });
}

bool fontsResolved = false;  // whether this process has resolved a font of ours

void Build(detail::ResolvedFont& out, const FontSpec& spec) {
    fontsResolved = true;
    out.spec = spec;
    QFont font(InstalledFamily(spec.face));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    font.setWeight(QFont::Weight(std::clamp(spec.weight <= 0 ? 400 : spec.weight, 100, 900)));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    const int ppem = PixelSizeOf(spec, font);
    font.setPixelSize(ppem);
    out.font = font;
    out.metrics = MetricsOf(font, ppem);

    QFontMetrics qm(font);
    for (int c = 0; c < 256; ++c) {
        // Control characters have no glyph here; they take an average cell.
        out.advances[c] = c < 0x20 ? out.metrics.averageCharWidth : qm.horizontalAdvance(QChar(char16_t(c)));
    }
}

// Qt's fontconfig font database, at the application's end, destroys fontconfig's current
// configuration, and asking for it loads it first: a process that never drew or measured text would
// parse fontconfig's files and scan the font folders only to throw them away, more than all the rest
// of its start-up. The application's post routines run before that; when none of our fonts was
// resolved, an empty configuration is made current there, which is what Qt then destroys. Should
// Qt have loaded the real one for text of its own, making the empty one current destroys the real
// one, as Qt's end would have.
void GiveFontconfigAnEmptyEnd() {
    if (fontsResolved) return;
    FcConfig* empty = FcConfigCreate();
    if (empty != nullptr && FcConfigSetCurrent(empty)) FcConfigDestroy(empty);  // the current one keeps it
}

void WatchTheApplicationsEnd() { qAddPostRoutine(GiveFontconfigAnEmptyEnd); }
Q_COREAPP_STARTUP_FUNCTION(WatchTheApplicationsEnd)

}  // namespace

namespace detail {

const ResolvedFont& Resolve(const FontSpec& spec) { return CachedFont<ResolvedFont>(spec, Build); }

const std::vector<GlyphPixel>& GlyphPixels(const FontSpec& spec, uint8_t byte) {
    const ResolvedFont& font = Resolve(spec);
    return KeptGlyph(font, byte, [&](std::vector<GlyphPixel>& pixels) {
        // Room all round for glyphs that reach past their advance or above the ascent.
        const int margin = font.metrics.height + 2;
        QImage image(font.advances[byte] + 2 * margin, font.metrics.height + 2 * margin, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setFont(font.font);
            painter.setPen(Qt::white);
            painter.drawText(QPoint(margin, margin + font.metrics.ascent), QString(QChar(char16_t(byte))));
        }
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (row[x] & 0xFFFFFF)
                    pixels.push_back({int16_t(x - margin), int16_t(y - margin - font.metrics.ascent)});
        }
    });
}

FontCells CellsOf(const FontSpec& spec) {
    const ResolvedFont& resolved = Resolve(spec);
    return {resolved.advances.data(), resolved.metrics};
}

const QFont& QtFontOf(const FontSpec& spec) { return Resolve(spec).font; }

}  // namespace detail

int ResolvedFamily(const FontSpec& font, char* out, int capacity) {
    if (capacity <= 0) return 0;
    const QByteArray family = QFontInfo(detail::Resolve(font).font).family().toLatin1();
    const int n = std::min(int(family.size()), capacity - 1);
    std::memcpy(out, family.constData(), size_t(n));
    out[n] = '\0';
    return n;
}

}  // namespace platform
