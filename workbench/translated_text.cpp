#include "workbench/translated_text.h"

#include "engine/host/translations.h"
#include "platform/ui_language.h"

namespace workbench {

QString InWorkbenchLanguage(const std::string& english) {
    return QString::fromStdString(Localized(CurrentUiLanguage(), english));
}

QString NoticeTranslation(const QString& notice) {
    // Notices are Latin-1, as the engine makes them.
    return QString::fromStdString(TranslateSentence(CurrentUiLanguage(), notice.toLatin1().toStdString()));
}

}  // namespace workbench
