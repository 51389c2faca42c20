#pragma once
// The hosts' own sentences in the person's language: hints, the checker's findings, the runner's
// and the prompt's lines, and beside a notice its translation. The engine's notices themselves stay
// English everywhere; a translation is only ever shown in addition to them or instead of a host's
// own English sentence.
//
// A catalogue (resources/translations/catalogue_LANG.txt) holds lines "ENGLISH<TAB>TRANSLATION",
// where %s stands for a piece the sentence was built with (a name, a value, a line of code), and
// lines "@Name<TAB>TRANSLATION" for the string table's messages by name (resources/strings.txt).
// A sentence is translated by the entry whose English it fits with the most fixed text; the pieces
// go into the translation's %s places in order, themselves translated where an entry fits them.
#include <string>
#include <string_view>
#include <vector>

// The languages with a catalogue ("de", "fr", "es").
std::vector<std::string> TranslatedLanguages();

// "de" from a locale name such as "de_DE.UTF-8" or "de"; "" for English, C, POSIX or a language
// without a catalogue.
std::string LanguageOfLocaleName(std::string_view name);

// The language the messages of this process are read in: LC_ALL, else LC_MESSAGES, else LANG.
std::string LanguageFromEnvironment();

// `english` in `language`, or "" when the catalogue has no entry that fits (or language is "").
std::string TranslateSentence(std::string_view language, std::string_view english);

// The translation when there is one, else the English unchanged.
std::string Localized(std::string_view language, std::string_view english);

// For the completeness test: one entry of a catalogue or of the string table.
struct CatalogueEntry {
    std::string key;   // the English with %s places, or "@Name" for a message of the string table
    std::string text;  // the translation (for the string table: the English message)
};
std::vector<CatalogueEntry> CatalogueEntries(std::string_view language);
std::vector<CatalogueEntry> StringTableMessages();  // key "@Name", text the English
