#pragma once
// View > Language: the workbench's own words in the desktop's language, English, German, French or
// Spanish. The choice is remembered; menus and dialogs take it at the next start, the translations
// beneath notices and the hints at once.
#include <QMenu>

namespace workbench {

QMenu* BuildLanguageMenu(QWidget* parent);

}  // namespace workbench
