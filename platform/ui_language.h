#pragma once
// The language of the windows' own words (menus, buttons, status lines): Qt's translations built
// in from resources/translations/quorvan_LANG.ts. Languages are codes such as "de"; "" is English.
#include <string>

// The desktop's language when there is a translation for it (LC_ALL, LC_MESSAGES, LANG), else "".
std::string DesktopUiLanguage();

// The person's choice in the workbench (View > Language), remembered in the settings: "" follows
// the desktop, "en" is English, else a language code.
std::string SavedUiLanguageChoice();
void SaveUiLanguageChoice(const std::string& choice);

// The language a choice comes to: the desktop's for "", "" (English) for "en".
std::string UiLanguageOfChoice(const std::string& choice);

// Installs the translation of `language` for the whole application, in place of the one before;
// "" leaves English. False when the language has no built-in translation.
bool InstallUiLanguage(const std::string& language);

// The language InstallUiLanguage last installed ("" for English).
std::string CurrentUiLanguage();
