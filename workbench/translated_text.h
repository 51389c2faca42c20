#pragma once
// The hosts' own sentences (hints, the checker's findings) and the notices' translations in the
// workbench's language (View > Language), from the catalogues of engine/host/translations.h.
#include <QString>
#include <string>

namespace workbench {

// The sentence in the workbench's language, or the English as it is when there is no translation.
QString InWorkbenchLanguage(const std::string& english);

// The translation of an engine notice to show beneath it, or "" (English, or no translation).
QString NoticeTranslation(const QString& notice);

}  // namespace workbench
