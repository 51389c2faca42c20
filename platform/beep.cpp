#include "platform/beep.h"

#include <QApplication>

namespace platform {

void DesktopBeep() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

}  // namespace platform
