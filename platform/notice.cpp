// Notices: a modal box, or a line on standard error.
#include "platform/notice.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <cstdio>

namespace platform {
namespace {

// A box needs someone to close it: a widget application on a display that a person looks at.
bool CanShowBox() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
           QGuiApplication::platformName() != QLatin1String("offscreen") &&
           QGuiApplication::platformName() != QLatin1String("minimal");
}

}  // namespace

void ShowNotice(const char* text, void* owner) {
    if (text == nullptr) text = "";
    if (!CanShowBox()) {
        std::fprintf(stderr, "Logo: %s\n", text);
        std::fflush(stderr);
        return;
    }
    // exec() runs a local event loop, so the host keeps painting while the box is up.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Logo"), QString::fromLatin1(text), QMessageBox::Ok,
                    static_cast<QWidget*>(owner));
    box.exec();
}

}  // namespace platform
