// Draws the demo's sixteen button faces and its icon, and writes them as PNG files.
//
//   quorvan-make-faces OUTPUT_DIR
//
// writes OUTPUT_DIR/faces/{run,prev,next,exit}{u,d,f,x}.png (64 x 48) and
// OUTPUT_DIR/icons/logoicon.png (32 x 32). Every picture uses only the sixteen colours of the
// classic desktop palette and is drawn without antialiasing, so the faces keep the crisp look of
// 16-colour bitmaps. Run it with the resources folder as OUTPUT_DIR to remake the committed files:
//   cmake --build BUILD --target quorvan-make-faces && BUILD/resources/quorvan-make-faces resources
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <cstdio>
#include <functional>

namespace {

// The sixteen colours a face may use.
const QRgb kPalette[16] = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};
const QColor kBlack = QColor::fromRgb(kPalette[0]), kDarkGreen = QColor::fromRgb(kPalette[2]),
             kOlive = QColor::fromRgb(kPalette[3]), kNavy = QColor::fromRgb(kPalette[4]),
             kTeal = QColor::fromRgb(kPalette[6]), kSilver = QColor::fromRgb(kPalette[7]),
             kGray = QColor::fromRgb(kPalette[8]), kRed = QColor::fromRgb(kPalette[9]),
             kGreen = QColor::fromRgb(kPalette[10]), kYellow = QColor::fromRgb(kPalette[11]),
             kCyan = QColor::fromRgb(kPalette[14]), kWhite = QColor::fromRgb(kPalette[15]);

constexpr int kFaceWidth = 64;
constexpr int kFaceHeight = 48;

enum class FaceState { Up, Down, Focused, Disabled };

// Draws a button's picture into a transparent layer; (0, 0) is the face's top-left corner.
using PictureFn = std::function<void(QPainter&)>;

void Outline(QPainter& p, const QColor& fill, const QPolygon& shape) {
    p.setPen(QPen(kBlack, 1));
    p.setBrush(fill);
    p.drawPolygon(shape);
}

void DrawRunArrow(QPainter& p) {
    // A fat arrow pointing right, with a darker lower edge for depth.
    QPolygon arrow({{15, 13}, {33, 13}, {33, 6}, {48, 17}, {33, 28}, {33, 21}, {15, 21}});
    Outline(p, kGreen, arrow);
    p.setPen(kDarkGreen);
    p.drawLine(16, 20, 33, 20);
    p.drawLine(34, 26, 46, 18);
}

void DrawTriangles(QPainter& p, bool pointLeft) {
    // Two triangles side by side, each with a teal shade along its lower edge.
    for (int i = 0; i < 2; ++i) {
        const int base = pointLeft ? 30 + i * 14 : 20 + i * 14;  // x of the flat side
        const int apex = pointLeft ? base - 14 : base + 14;
        QPolygon tri({{base, 7}, {apex, 17}, {base, 27}});
        Outline(p, kCyan, tri);
        p.setPen(kTeal);
        p.drawLine(base + (pointLeft ? -1 : 1), 26, apex + (pointLeft ? 2 : -2), 18);
    }
}

void DrawDoor(QPainter& p) {
    // The doorway: an olive frame around a dark opening, with a step below.
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kOlive);
    p.drawRect(24, 4, 18, 25);
    p.setBrush(kBlack);
    p.drawRect(27, 7, 12, 22);
    p.setPen(kNavy);
    p.drawLine(28, 28, 38, 28);
    // The open leaf, hinged on the doorway's left side and swung towards the viewer.
    QPolygon leaf({{27, 7}, {17, 3}, {17, 32}, {27, 29}});
    Outline(p, kYellow, leaf);
    p.setPen(kOlive);
    p.drawLine(19, 7, 19, 29);  // the leaf's panel edges
    p.drawLine(25, 10, 25, 27);
    p.setPen(kBlack);
    p.setBrush(kBlack);
    p.drawRect(20, 17, 1, 2);  // the knob
}

// The button's frame, drawn the way the desktop drew push buttons: black outline with cut
// corners, a light upper-left and a dark lower-right bevel (inverted and thinner when pressed).
void DrawFrame(QPainter& p, FaceState state) {
    p.fillRect(0, 0, kFaceWidth, kFaceHeight, kSilver);
    p.setBrush(Qt::NoBrush);
    p.setPen(kBlack);
    p.drawLine(1, 0, kFaceWidth - 2, 0);
    p.drawLine(1, kFaceHeight - 1, kFaceWidth - 2, kFaceHeight - 1);
    p.drawLine(0, 1, 0, kFaceHeight - 2);
    p.drawLine(kFaceWidth - 1, 1, kFaceWidth - 1, kFaceHeight - 2);
    const int r = kFaceWidth - 2, b = kFaceHeight - 2;
    if (state == FaceState::Down) {
        p.setPen(kGray);
        p.drawLine(1, 1, r, 1);
        p.drawLine(1, 1, 1, b);
        return;
    }
    if (state == FaceState::Focused) {
        // The default-button look: a second black outline inside the first.
        p.setPen(kBlack);
        p.drawRect(1, 1, r - 1, b - 1);
    }
    const int in = state == FaceState::Focused ? 2 : 1;
    p.setPen(kWhite);
    p.drawLine(in, in, r - in, in);
    p.drawLine(in, in + 1, r - in, in + 1);
    p.drawLine(in, in, in, b - in);
    p.drawLine(in + 1, in, in + 1, b - in);
    p.setPen(kGray);
    p.drawLine(in, b - in, r - in, b - in);
    p.drawLine(in + 1, b - in - 1, r - in, b - in - 1);
    p.drawLine(r - in, in, r - in, b - in);
    p.drawLine(r - in - 1, in + 1, r - in - 1, b - in);
}

QFont CaptionFont() {
    QFont font("Liberation Sans");
    font.setPixelSize(10);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);  // whole-pixel advances: even spacing
    return font;
}

// The picture and caption on a transparent layer, before any state is applied.
QImage DrawContent(const PictureFn& picture, const QString& caption, QRect* captionBox) {
    QImage layer(kFaceWidth, kFaceHeight, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing, false);
    picture(p);
    p.setFont(CaptionFont());
    p.setPen(kBlack);
    const QRect box(2, 31, kFaceWidth - 4, 13);
    p.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, caption);
    *captionBox = p.fontMetrics().boundingRect(box, Qt::AlignHCenter | Qt::AlignVCenter, caption);
    return layer;
}

// The dark pixels of `layer` (outlines, text, shadows) in one colour, everything else clear:
// the disabled look is this layer in white, one pixel down and right, under it in grey, so
// the picture shows as an engraved outline.
QImage DarkPixels(const QImage& layer, const QColor& colour) {
    QImage out(layer.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb px = layer.pixel(x, y);
            if (qAlpha(px) != 0 && qGray(px) < 100) out.setPixel(x, y, colour.rgb());
        }
    return out;
}

QImage DrawFace(const PictureFn& picture, const QString& caption, FaceState state) {
    QImage face(kFaceWidth, kFaceHeight, QImage::Format_RGB32);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawFrame(p, state);
    QRect captionBox;
    const QImage content = DrawContent(picture, caption, &captionBox);
    switch (state) {
        case FaceState::Up: p.drawImage(0, 0, content); break;
        case FaceState::Down:
            p.drawImage(1, 1, content);  // the picture sinks with the button
            break;
        case FaceState::Focused: {
            p.drawImage(0, 0, content);
            QPen dotted(kBlack, 1, Qt::CustomDashLine);
            dotted.setDashPattern({1, 1});
            p.setPen(dotted);
            p.setBrush(Qt::NoBrush);
            p.drawRect(captionBox.adjusted(-2, -1, 1, 0));
            break;
        }
        case FaceState::Disabled:
            p.drawImage(1, 1, DarkPixels(content, kWhite));
            p.drawImage(0, 0, DarkPixels(content, kGray));
            break;
    }
    p.end();
    QList<QRgb> table(std::begin(kPalette), std::end(kPalette));
    return face.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
}

// The application icon: a green turtle seen from above, walking up the picture, at the end of
// the red line its pen has drawn. The transparent background lets the icon sit on any colour.
QImage DrawIcon() {
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The trail: a square corner the turtle has just turned.
    p.fillRect(2, 28, 14, 2, kRed);
    p.fillRect(2, 14, 2, 16, kRed);
    p.fillRect(15, 24, 2, 6, kRed);
    // Legs and head, under the shell.
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kGreen);
    p.drawEllipse(QRect(8, 9, 5, 5));
    p.drawEllipse(QRect(20, 9, 5, 5));
    p.drawEllipse(QRect(8, 19, 5, 5));
    p.drawEllipse(QRect(20, 19, 5, 5));
    p.drawEllipse(QRect(13, 1, 7, 7));
    p.drawPolygon(QPolygon({{15, 24}, {17, 24}, {16, 27}}));  // tail
    // The shell with its plates.
    p.setBrush(kDarkGreen);
    p.drawEllipse(QRect(10, 7, 13, 17));
    p.setPen(kGreen);
    p.drawLine(16, 9, 16, 22);
    p.drawLine(12, 13, 21, 13);
    p.drawLine(12, 18, 21, 18);
    p.setPen(kYellow);
    p.drawPoint(14, 11);
    p.drawPoint(19, 11);
    p.drawPoint(14, 16);
    p.drawPoint(19, 16);
    p.drawPoint(14, 20);
    p.drawPoint(19, 20);
    // Eyes.
    p.setPen(kBlack);
    p.drawPoint(15, 3);
    p.drawPoint(18, 3);
    p.end();
    return icon;
}

bool Save(const QImage& image, const QString& path) {
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "quorvan-make-faces: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvan-make-faces OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath("faces");
    out.mkpath("icons");

    struct Button {
        const char* name;
        const char* caption;
        PictureFn picture;
    };
    const Button buttons[] = {
        {"run", "Run Demo", DrawRunArrow},
        {"prev", "Previous", [](QPainter& p) { DrawTriangles(p, true); }},
        {"next", "Next", [](QPainter& p) { DrawTriangles(p, false); }},
        {"exit", "Exit", DrawDoor},
    };
    struct State {
        char letter;
        FaceState state;
    };
    const State states[] = {
        {'u', FaceState::Up}, {'d', FaceState::Down}, {'f', FaceState::Focused}, {'x', FaceState::Disabled}};

    bool ok = true;
    for (const Button& b : buttons)
        for (const State& s : states) {
            const QString file = QString("faces/%1%2.png").arg(b.name).arg(QChar(s.letter));
            ok = Save(DrawFace(b.picture, b.caption, s.state), out.filePath(file)) && ok;
        }
    ok = Save(DrawIcon(), out.filePath("icons/logoicon.png")) && ok;
    return ok ? 0 : 1;
}
