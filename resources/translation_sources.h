#pragma once
// The raw texts the translations are made from, compiled in by cmake/embed_catalogues.cmake: the
// string table (resources/strings.txt) and one catalogue per language
// (resources/translations/catalogue_LANG.txt). engine/host/translations.h reads them.
#include <cstddef>

struct TranslationSource {
    const char* language;  // "de", "fr", "es"
    const char* text;      // the catalogue file's text
};

extern const char* const kStringTableSource;
extern const TranslationSource kTranslationSources[];
extern const size_t kTranslationSourceCount;
