#include "shell/bitmap_button.h"

#include <QPainter>

#include "shell/shell_resources.h"

namespace shell {

BitmapButton::BitmapButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::StrongFocus); }

bool BitmapButton::LoadFaces(const QString& caption) {
    static const char kStateLetters[4] = {'u', 'd', 'f', 'x'};
    QPixmap loaded[4];
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("faces/%1%2.png").arg(caption.toLower()).arg(QChar(kStateLetters[i]));
        loaded[i] = QPixmap::fromImage(LoadResourceImage(name.toStdString()));
        if (loaded[i].isNull()) return false;
    }
    for (int i = 0; i < 4; ++i) faces_[i] = loaded[i];
    setText(caption);  // for accessibility and tests; never drawn
    setFixedSize(faces_[0].size());
    return true;
}

BitmapButton::Face BitmapButton::CurrentFace() const {
    if (!isEnabled()) return Face::Disabled;
    if (isDown()) return Face::Down;
    if (hasFocus()) return Face::Focused;
    return Face::Up;
}

QSize BitmapButton::sizeHint() const { return faces_[0].isNull() ? QSize(64, 48) : faces_[0].size(); }

void BitmapButton::paintEvent(QPaintEvent*) {
    const QPixmap& face = faces_[static_cast<int>(CurrentFace())];
    if (face.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, face);
}

}  // namespace shell
