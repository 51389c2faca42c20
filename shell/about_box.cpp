#include "shell/about_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "resources/messages.h"
#include "resources/string_table.h"
#include "shell/gdi_paint.h"
#include "shell/shell_resources.h"
#include "shell/wrapped_text.h"

namespace shell {

namespace {

constexpr int kLongestWaitMs = 60000;
constexpr int kSplashWaitMs = 6000;
const QColor kButtonFace(0xC0, 0xC0, 0xC0);
const QColor kShadowGrey(0x80, 0x80, 0x80);

QString Strings(std::initializer_list<Message> ids) {
    QString text;
    for (Message id : ids) {
        const char* s = LoadStringResource(int(id));
        if (s != nullptr) text += QString::fromUtf8(s);
    }
    return text;
}

}  // namespace

QString SplashText() { return Strings({Message::DemoTitle, Message::DemoLicence}); }
QString AboutText() {
    return Strings({Message::DemoTitle, Message::DemoLicence, Message::DemoRestrictions, Message::DemoWarranty});
}

AboutBoxLayout ComputeAboutBoxLayout(const ShellFont& font, const QString& text) {
    AboutBoxLayout l;
    const int h = font.LineHeight();
    l.lineHeight = h;
    l.iconRect = platform::Offset({0, 0, 2 * kIconSize, 2 * kIconSize}, h, h);
    const int columnWidth = kTextColumnChars * font.metrics.averageCharWidth;
    l.textRect = platform::Offset({0, 0, columnWidth, kIconSize}, 2 * kIconSize + 2 * h + 3, h);
    // Measured with the external leading between lines, drawn without it: the box leaves that
    // much room below the text.
    l.textRect.bottom = l.textRect.top + WrappedTextHeight(font, text, columnWidth, h);
    l.windowWidth =
        3 * h + l.iconRect.right + l.textRect.right - l.iconRect.left - l.textRect.left + 2 * kDialogFrame + 3;
    l.windowHeight = 2 * kDialogFrame + 2 * h + std::max(l.iconRect.Height(), l.textRect.Height());
    return l;
}

AboutBox::AboutBox(const QString& text, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), text_(text) {
    setObjectName(kAboutBoxObjectName);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    icon_ = LoadLogoIcon();
    font_ = MakeShellFont("Arial", 10, 400, LogicalDpiY());
    layout_ = ComputeAboutBoxLayout(font_, text_);
    setFixedSize(layout_.windowWidth, layout_.windowHeight);
    // Centre over the parent, or over the screen when there is none.
    QRect over = parent != nullptr ? parent->frameGeometry()
                                   : (screen() != nullptr ? screen()->availableGeometry() : QRect(0, 0, 640, 480));
    move(over.center() - QPoint(width() / 2, height() / 2));
    qApp->installEventFilter(this);
}

AboutBox::~AboutBox() { qApp->removeEventFilter(this); }

AboutBoxEnd AboutBox::Wait(int minimumMs, int maximumMs) {
    minimumMs = std::min(minimumMs, kLongestWaitMs);
    if (maximumMs == -1) maximumMs = kLongestWaitMs;
    maximumMs = std::min(maximumMs, kLongestWaitMs);
    closing_ = maximumMs == 0;
    end_ = AboutBoxEnd::TimedOut;

    // The offscreen platform (tests, rendering) has no stacking and no grabs; only ask where
    // the window system provides them.
    const bool windowSystem = QGuiApplication::platformName() != QLatin1String("offscreen");
    show();
    if (windowSystem) raise();
    activateWindow();
    repaint();
    QElapsedTimer clock;
    clock.start();
    if (windowSystem) {
        grabMouse();
        grabKeyboard();
    }
    // The loop sleeps until an event arrives; this timer is the event that ends the longest wait.
    QTimer wake;
    wake.setSingleShot(true);
    while (!closing_) {
        const qint64 elapsed = clock.elapsed();
        if (elapsed > maximumMs) {
            closing_ = true;
            end_ = AboutBoxEnd::TimedOut;
            break;
        }
        if (!wake.isActive()) wake.start(int(maximumMs - elapsed) + 1);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (quitSeen_) {
            end_ = AboutBoxEnd::Quit;
            break;
        }
        if (clock.elapsed() < minimumMs) closing_ = false;  // clicks and keys count only after the minimum
    }
    if (windowSystem) {
        releaseKeyboard();
        releaseMouse();
    }
    hide();
    return end_;
}

void AboutBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        closing_ = true;
        end_ = AboutBoxEnd::Clicked;
    }
}

void AboutBox::keyPressEvent(QKeyEvent*) {
    closing_ = true;
    end_ = AboutBoxEnd::KeyPressed;
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    // The quit is only noticed here; it goes on to the application, whose loop ends with it.
    if (watched == qApp && event->type() == QEvent::Quit) quitSeen_ = true;
    return false;
}

void AboutBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kButtonFace);
    DrawDialogFrame(p, width(), height(), kDialogFrame);
    p.translate(kDialogFrame, kDialogFrame);

    // The icon at its normal size over white, then doubled pixel for pixel.
    QImage normal(kIconSize, kIconSize, QImage::Format_RGB32);
    normal.fill(Qt::white);
    {
        QPainter ip(&normal);
        ip.drawImage(QRect(0, 0, kIconSize, kIconSize), icon_);
    }
    const platform::Rect& icon = layout_.iconRect;
    p.drawImage(ToQRect(icon), normal);

    // The frame one pixel outside the icon, and the shadow strips below and to the right.
    GdiRectangle(p, platform::Inflated(icon, 1), QPen(kShadowGrey), Qt::NoBrush);
    GdiRectangle(p, {icon.left + 3, icon.bottom, icon.right, icon.bottom + 3}, QPen(Qt::black), kShadowGrey);
    GdiRectangle(p, {icon.right, icon.top + 3, icon.right + 3, icon.bottom + 3}, QPen(Qt::black), kShadowGrey);

    p.setPen(Qt::black);
    DrawWrappedText(p, font_, ToQRect(layout_.textRect), text_);
}

AboutBoxEnd ShowSplash(QWidget* parent) {
    AboutBox box(SplashText(), parent);
    return box.Wait(0, kSplashWaitMs);
}

AboutBoxEnd ShowAboutBox(QWidget* parent) {
    AboutBox box(AboutText(), parent);
    return box.Wait(0, -1);
}

}  // namespace shell
