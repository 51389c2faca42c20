// The turtle window: a QWidget that shows the middle of a BackingSurface, draws its caret and focus
// frame, passes keys and mouse clicks on to its parent and hands typed characters to the engine.
#include "platform/window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>

#include "platform/surface.h"
#include "platform/window_pixels.h"

namespace platform {

// The handle is the widget itself, so a window destroyed with its parent leaves nothing behind.
struct TurtleWindow : public QWidget {
    TurtleWindow(QWidget* parent, const TurtleWindowParams& params)
        : QWidget(parent), maxWidth(params.width), maxHeight(params.height), callbacks(params.callbacks) {
        setAttribute(Qt::WA_OpaquePaintEvent);  // every paint covers its whole region from the surface
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);  // the focus comes from the engine (a console read), not clicks
        setMouseTracking(true);       // mouse moves go on to the parent as they happen
        setMaximumSize(maxWidth, maxHeight);
        setMinimumSize(std::min(kMinimumTrack, maxWidth), std::min(kMinimumTrack, maxHeight));
        setCursor(params.arrowCursor ? Qt::ArrowCursor : Qt::BlankCursor);
        setGeometry(0, 0, maxWidth, maxHeight);
        if (params.visible) show();
    }
    ~TurtleWindow() override {
        if (callbacks.destroyed != nullptr) callbacks.destroyed(callbacks.context);
    }

    static constexpr int kMinimumTrack = 40;

    // Invariant: maxWidth and maxHeight are the creation size and never change.
    const int maxWidth;
    const int maxHeight;
    TurtleWindowCallbacks callbacks;
    // The pixels shown: a surface's rows, which never move while it lives. Null bits: none.
    const uchar* bits = nullptr;
    int stride = 0;
    int surfaceW = 0;
    int surfaceH = 0;
    bool reading = false;
    bool caretExists = false;
    bool caretShown = false;
    QRect caret;    // window coordinates
    int scale = 1;  // screen pixels per window pixel, each way

    int VisibleW() const { return std::min(width() / scale, maxWidth); }
    int VisibleH() const { return std::min(height() / scale, maxHeight); }
    int SurfaceW() const { return bits != nullptr ? surfaceW : maxWidth + 1; }
    int SurfaceH() const { return bits != nullptr ? surfaceH : maxHeight + 1; }
    QPoint Offset() const { return {(SurfaceW() - VisibleW()) / 2, (SurfaceH() - VisibleH()) / 2}; }

    // The surface as an image sharing its pixels (no copy).
    QImage SurfaceImage() const { return QImage(bits, surfaceW, surfaceH, stride, QImage::Format_RGB32); }

    // A box in window coordinates as the screen pixels that show it, and the window pixels that a
    // box of screen pixels touches.
    QRect OnScreen(const QRect& box) const { return {box.topLeft() * scale, box.size() * scale}; }
    // The window pixel a screen pixel shows (rounded down, also left of or above the window).
    QPoint InWindow(QPoint screen) const {
        auto down = [this](int v) { return v >= 0 ? v / scale : -((-v + scale - 1) / scale); };
        return {down(screen.x()), down(screen.y())};
    }
    QRect InWindow(const QRect& screenBox) const {
        return {InWindow(screenBox.topLeft()), InWindow(screenBox.bottomRight())};
    }

    void UpdateCaretArea() {
        if (caretExists && isVisible()) update(OnScreen(caret));
    }

protected:
    // At a scale above 1 every window pixel is a square of screen pixels (nearest neighbour: the
    // painter is not asked to smooth), and the focus frame stays one screen pixel wide.
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.scale(scale, scale);
        const QRect area = InWindow(event->rect());
        const QPoint offset = Offset();
        if (bits != nullptr) {
            const QImage image = SurfaceImage();
            const QRect source = area.translated(offset) & image.rect();
            if (!source.isEmpty()) painter.drawImage(source.topLeft() - offset, image, source);
            // Parts of the client area beyond the surface (a window stretched past its limits) stay white.
            const QRect shown = source.translated(-offset);
            if (shown != area) {
                const QRegion rest = QRegion(area).subtracted(shown);
                for (const QRect& r : rest) painter.fillRect(r, Qt::white);
            }
        } else {
            painter.fillRect(area, Qt::white);
        }
        if (caretShown) DrawCaret(painter, offset);
        painter.resetTransform();
        if (isEnabled() && hasFocus()) {
            painter.setPen(QPen(Qt::black, 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
        }
    }

    // A pixel of the surface, as BackingSurface::Pixel reads it; white where none is shown.
    Rgb PixelAt(int x, int y) const {
        if (bits == nullptr) return 0xFFFFFF;
        if (x < 0 || y < 0 || x >= surfaceW || y >= surfaceH) return 0;
        return reinterpret_cast<const uint32_t*>(bits + qsizetype(y) * stride)[x] & 0xFFFFFF;
    }

    // The caret inverts the picture under it, as a solid system caret does.
    void DrawCaret(QPainter& painter, QPoint offset) {
        const QRect box = caret & QRect(0, 0, VisibleW(), VisibleH());
        if (box.isEmpty()) return;
        QImage block(box.size(), QImage::Format_RGB32);
        for (int y = 0; y < box.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(block.scanLine(y));
            for (int x = 0; x < box.width(); ++x) {
                const Rgb under = PixelAt(box.left() + x + offset.x(), box.top() + y + offset.y());
                row[x] = 0xFF000000u | (~under & 0xFFFFFF);
            }
        }
        painter.drawImage(box.topLeft(), block);
    }

    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (callbacks.resized != nullptr) callbacks.resized(callbacks.context, VisibleW(), VisibleH());
    }

    bool event(QEvent* event) override {
        WindowMessage message;
        if (DecodeWindowMessage(event, message)) {
            if (callbacks.message != nullptr) callbacks.message(callbacks.context, message);
            return true;
        }
        // While reading, Tab is a character for the console, not a move to the next widget.
        if (reading && event->type() == QEvent::KeyPress) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
        return QWidget::event(event);
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) update();  // the focus frame follows the state
        QWidget::changeEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override {
        update();
        if (callbacks.focusChanged != nullptr) callbacks.focusChanged(callbacks.context, true);
        QWidget::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        update();
        if (callbacks.focusChanged != nullptr) callbacks.focusChanged(callbacks.context, false);
        QWidget::focusOutEvent(event);
    }

    // Keys: while reading they are the console's (typed characters go to the engine, nothing goes on);
    // otherwise they go on to the parent unchanged (an ignored key event travels to the parent).
    void keyPressEvent(QKeyEvent* event) override { HandleKey(event, KeyAction::Press); }
    void keyReleaseEvent(QKeyEvent* event) override { HandleKey(event, KeyAction::Release); }

    void HandleKey(QKeyEvent* event, KeyAction action) {
        if (callbacks.key != nullptr) callbacks.key(callbacks.context, action, event->key());
        if (!reading) {
            event->ignore();
            return;
        }
        event->accept();
        if (action == KeyAction::Press && callbacks.character != nullptr) {
            const int ch = CharacterOf(*event);
            if (ch >= 0) callbacks.character(callbacks.context, ch);
        }
    }

    // The byte a key types (as WM_CHAR delivers it), or -1 for a key that types nothing.
    static int CharacterOf(const QKeyEvent& event) {
        const QString text = event.text();
        if (!text.isEmpty() && text.at(0).unicode() <= 0xFF) return text.at(0).unicode();
        switch (event.key()) {
            case Qt::Key_Backspace: return 8;
            case Qt::Key_Tab: return 9;
            case Qt::Key_Return:
            case Qt::Key_Enter: return 13;
            case Qt::Key_Escape: return 27;
            default: return -1;
        }
    }

    // Mouse: moves and the presses the engine's parent listens to go on to the parent (ignored events
    // travel up); the other buttons' events stop here.
    void mouseMoveEvent(QMouseEvent* event) override { ForwardMouse(event, MouseAction::Move); }
    void mousePressEvent(QMouseEvent* event) override {
        switch (event->button()) {
            case Qt::LeftButton: ForwardMouse(event, MouseAction::LeftPress); break;
            case Qt::RightButton: ForwardMouse(event, MouseAction::RightPress); break;
            case Qt::MiddleButton: ForwardMouse(event, MouseAction::MiddlePress); break;
            default: event->accept(); break;
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton) ForwardMouse(event, MouseAction::RightDoubleClick);
        else event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }

    void ForwardMouse(QMouseEvent* event, MouseAction action) {
        if (callbacks.mouse != nullptr) {
            const QPoint p = InWindow(event->position().toPoint());
            callbacks.mouse(callbacks.context, action, Point{p.x(), p.y()});
        }
        event->ignore();
    }
};

TurtleWindow* CreateTurtleWindow(const TurtleWindowParams& params) {
    if (QCoreApplication::instance() == nullptr || params.width < 1 || params.height < 1) return nullptr;
    return new TurtleWindow(static_cast<QWidget*>(params.parent), params);
}

void DestroyTurtleWindow(TurtleWindow* window) { delete window; }

void* TurtleWindowWidget(TurtleWindow* window) { return static_cast<QWidget*>(window); }

void SetTurtleWindowCallbacks(TurtleWindow* window, const TurtleWindowCallbacks& callbacks) {
    window->callbacks = callbacks;
}

void SetTurtleWindowSurface(TurtleWindow* window, const BackingSurface* surface) {
    if (surface == nullptr) SetTurtleWindowPixels(window, nullptr, 0, 0, 0);
    else
        SetTurtleWindowPixels(window, surface->ScanLine(0), surface->BytesPerLine(), surface->Width(),
                              surface->Height());
}

void SetTurtleWindowPixels(TurtleWindow* window, const uint32_t* firstRow, int bytesPerLine, int width, int height) {
    window->bits = reinterpret_cast<const uchar*>(firstRow);
    window->stride = bytesPerLine;
    window->surfaceW = width;
    window->surfaceH = height;
    window->update();
}

int MaximumWidth(const TurtleWindow* window) { return window->maxWidth; }
int MaximumHeight(const TurtleWindow* window) { return window->maxHeight; }
int VisibleWidth(const TurtleWindow* window) { return window->VisibleW(); }
int VisibleHeight(const TurtleWindow* window) { return window->VisibleH(); }
Point VisibleOffset(const TurtleWindow* window) {
    const QPoint offset = window->Offset();
    return {offset.x(), offset.y()};
}

void ResizeTurtleWindow(TurtleWindow* window, int width, int height) {
    window->resize(std::clamp(width, 1, window->maxWidth) * window->scale,
                   std::clamp(height, 1, window->maxHeight) * window->scale);
}
void MoveTurtleWindow(TurtleWindow* window, int x, int y) { window->move(x, y); }

void RepaintSurfaceBox(TurtleWindow* window, Rect surfaceBox) {
    if (!window->isVisible()) return;
    const QPoint offset = window->Offset();
    const QRect box = QRect(QPoint(surfaceBox.left, surfaceBox.top) - offset,
                            QSize(surfaceBox.right - surfaceBox.left, surfaceBox.bottom - surfaceBox.top)) &
                      QRect(0, 0, window->VisibleW(), window->VisibleH());
    if (!box.isEmpty()) window->repaint(window->OnScreen(box));
}

void RepaintWindow(TurtleWindow* window) {
    if (window->isVisible()) window->repaint();
}
void InvalidateWindow(TurtleWindow* window) { window->update(); }

TurtleWindow* TurtleWindowOfWidget(void* widget) { return dynamic_cast<TurtleWindow*>(static_cast<QWidget*>(widget)); }

void SetTurtleWindowScale(TurtleWindow* window, int scale) {
    const int visibleW = window->VisibleW();
    const int visibleH = window->VisibleH();
    window->scale = std::max(scale, 1);
    const int minimum = TurtleWindow::kMinimumTrack;
    window->setMinimumSize(std::min(minimum, window->maxWidth) * window->scale,
                           std::min(minimum, window->maxHeight) * window->scale);
    window->setMaximumSize(window->maxWidth * window->scale, window->maxHeight * window->scale);
    window->resize(visibleW * window->scale, visibleH * window->scale);
    window->update();
}
int TurtleWindowScale(const TurtleWindow* window) { return window->scale; }

void SetReadingMode(TurtleWindow* window, bool reading) { window->reading = reading; }

void EnableTurtleWindow(TurtleWindow* window, bool enabled) { window->setEnabled(enabled); }
bool TurtleWindowEnabled(const TurtleWindow* window) { return window->isEnabled(); }
void FocusTurtleWindow(TurtleWindow* window) { window->setFocus(Qt::OtherFocusReason); }
bool TurtleWindowHasFocus(const TurtleWindow* window) { return window->hasFocus(); }
void ShowTurtleWindow(TurtleWindow* window, bool shown) { window->setVisible(shown); }

void CreateCaret(TurtleWindow* window, int width, int height) {
    window->UpdateCaretArea();
    window->caretExists = true;
    window->caretShown = false;
    window->caret.setSize(QSize(std::max(width, 1), std::max(height, 1)));
}
void SetCaretPosition(TurtleWindow* window, Point windowPoint) {
    window->UpdateCaretArea();
    window->caret.moveTopLeft(QPoint(windowPoint.x, windowPoint.y));
    window->UpdateCaretArea();
}
void ShowCaret(TurtleWindow* window) {
    if (!window->caretExists) return;
    window->caretShown = true;
    window->UpdateCaretArea();
}
void HideCaret(TurtleWindow* window) {
    window->caretShown = false;
    window->UpdateCaretArea();
}
void DestroyCaret(TurtleWindow* window) {
    window->caretShown = false;
    window->UpdateCaretArea();
    window->caretExists = false;
}
bool CaretVisible(const TurtleWindow* window) { return window->caretShown; }

void SendToParent(TurtleWindow* window, const WindowMessage& message) {
    SendWindowMessage(window->parentWidget(), message);
}
void PostToParent(TurtleWindow* window, const WindowMessage& message) {
    PostWindowMessage(window->parentWidget(), message);
}

}  // namespace platform
