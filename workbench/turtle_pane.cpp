#include "workbench/turtle_pane.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/window.h"
#include "platform/window_messages.h"
#include "workbench/engine_session.h"

namespace workbench {

namespace {

constexpr intptr_t kReadStarts = 2;
constexpr intptr_t kReadEnds = 3;
constexpr int kLargestScale = 3;
constexpr int kFrame = 16;  // the pane's grey edge around a window shown whole

void SendKey(QWidget* window, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &press);
}

}  // namespace

TurtlePane::TurtlePane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("turtlePane"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x8a, 0x8f, 0x96));
    setPalette(p);
    setMinimumSize(200, 200);
}

void TurtlePane::SetSession(EngineSession* session) {
    session_ = session;
    if (watched_) watched_->removeEventFilter(this);
    watched_ = session ? session->TurtleWindow() : nullptr;
    if (watched_) watched_->installEventFilter(this);
    reading_ = false;
    source_ = Source::None;
    Place();
}

QSize TurtlePane::sizeHint() const {
    platform::TurtleWindow* window = watched_ ? platform::TurtleWindowOfWidget(watched_.data()) : nullptr;
    if (!window) return {500, 500};
    const int k = std::max(scaleChoice_, 1);
    return QSize(platform::MaximumWidth(window), platform::MaximumHeight(window)) * k + QSize(kFrame, kFrame);
}

void TurtlePane::SetScaleChoice(int choice) {
    scaleChoice_ = std::clamp(choice, 0, kLargestScale);
    Place();
    updateGeometry();
}

int TurtlePane::Scale() const {
    platform::TurtleWindow* window = watched_ ? platform::TurtleWindowOfWidget(watched_.data()) : nullptr;
    return window ? platform::TurtleWindowScale(window) : 1;
}

void TurtlePane::Place() {
    platform::TurtleWindow* window = watched_ ? platform::TurtleWindowOfWidget(watched_.data()) : nullptr;
    if (!window) return;
    const int maxW = platform::MaximumWidth(window);
    const int maxH = platform::MaximumHeight(window);
    int k = scaleChoice_;
    if (k == 0) {
        k = 1;
        while (k < kLargestScale && (k + 1) * maxW + kFrame <= width() && (k + 1) * maxH + kFrame <= height()) ++k;
    }
    if (platform::TurtleWindowScale(window) != k) platform::SetTurtleWindowScale(window, k);
    // A room smaller than the window at its scale shows its middle, in whole window pixels.
    const int shownW = std::max(std::min(width(), maxW * k) / k, 1) * k;
    const int shownH = std::max(std::min(height(), maxH * k) / k, 1) * k;
    watched_->setGeometry((width() - shownW) / 2, (height() - shownH) / 2, shownW, shownH);
}

void TurtlePane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place();
}

void TurtlePane::mousePressEvent(QMouseEvent* event) {
    // The turtle window takes no focus by clicking; during a read a click gives it the keys.
    if (reading_ && watched_ && source_ != Source::Listener) watched_->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

bool TurtlePane::event(QEvent* event) {
    platform::WindowMessage message;
    if (platform::DecodeWindowMessage(event, message)) {
        if (message.id == platform::kTwmInputState && (message.wparam == kReadStarts || message.wparam == kReadEnds)) {
            reading_ = message.wparam == kReadStarts;
            source_ = Source::None;
            if (session_) session_->OnReadState(reading_);
        }
        return true;
    }
    return QWidget::event(event);
}

bool TurtlePane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_ && event->type() == QEvent::KeyPress && reading_ && !typing_) {
        if (source_ == Source::Listener) return true;  // this read takes the listener's line
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            source_ = Source::Pane;
    }
    return QWidget::eventFilter(watched, event);
}

bool TurtlePane::TypeLine(const QString& line) {
    if (!reading_ || !watched_ || source_ == Source::Pane) return false;
    source_ = Source::Listener;
    typing_ = true;
    QWidget* window = watched_.data();
    for (const QChar c : line) {
        const QChar typed = c.unicode() <= 0xFF ? c : QChar('?');
        SendKey(window, Qt::Key_unknown, QString(typed));
        if (!reading_) break;  // a READCHAR took its character and ended
    }
    if (reading_) SendKey(window, Qt::Key_Return, QStringLiteral("\r"));
    typing_ = false;
    return true;
}

}  // namespace workbench
