#include "engine/host/translations.h"

#include <cstdlib>

#include "resources/translation_sources.h"

namespace {

struct Entry {
    std::string english;      // with %s places
    std::string translation;  // with as many %s places
    size_t fixedLength = 0;   // the English's characters outside its %s places
};

struct Catalogue {
    std::string language;
    std::vector<CatalogueEntry> lines;  // as written in the file
    std::vector<Entry> entries;         // message names resolved to their English
};

constexpr std::string_view kPiece = "%s";

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// "\n" in the string table and the catalogues stands for a line feed.
std::string Unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<CatalogueEntry> ParseStringTable() {
    std::vector<CatalogueEntry> messages;
    for (std::string_view line : Lines(kStringTableSource)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t idEnd = line.find('\t');
        const size_t nameEnd = idEnd == std::string_view::npos ? idEnd : line.find('\t', idEnd + 1);
        if (nameEnd == std::string_view::npos) continue;
        messages.push_back(
            {"@" + std::string(line.substr(idEnd + 1, nameEnd - idEnd - 1)), Unescaped(line.substr(nameEnd + 1))});
    }
    return messages;
}

size_t FixedLength(std::string_view english) {
    size_t pieces = 0;
    for (size_t at = english.find(kPiece); at != std::string_view::npos; at = english.find(kPiece, at + 2)) ++pieces;
    return english.size() - pieces * kPiece.size();
}

Catalogue ParseCatalogue(const TranslationSource& source, const std::vector<CatalogueEntry>& messages) {
    Catalogue catalogue;
    catalogue.language = source.language;
    for (std::string_view line : Lines(source.text)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        CatalogueEntry entry{Unescaped(line.substr(0, tab)), Unescaped(line.substr(tab + 1))};
        std::string english = entry.key;
        if (!english.empty() && english[0] == '@') {
            english.clear();
            for (const CatalogueEntry& m : messages)
                if (m.key == entry.key) english = m.text;
        }
        if (!english.empty() && !entry.text.empty())
            catalogue.entries.push_back({english, entry.text, FixedLength(english)});
        catalogue.lines.push_back(std::move(entry));
    }
    return catalogue;
}

const std::vector<Catalogue>& Catalogues() {
    static const std::vector<Catalogue> catalogues = [] {
        const std::vector<CatalogueEntry> messages = ParseStringTable();
        std::vector<Catalogue> all;
        for (size_t i = 0; i < kTranslationSourceCount; ++i)
            all.push_back(ParseCatalogue(kTranslationSources[i], messages));
        return all;
    }();
    return catalogues;
}

const Catalogue* CatalogueOf(std::string_view language) {
    for (const Catalogue& c : Catalogues())
        if (c.language == language) return &c;
    return nullptr;
}

// Whether `text` fits `pattern`, each %s standing for a piece of at least one character; the
// pieces are collected in order. The first fit with the shortest pieces wins.
bool Fits(std::string_view pattern, std::string_view text, std::vector<std::string_view>& pieces) {
    const size_t at = pattern.find(kPiece);
    if (at == std::string_view::npos) return pattern == text;
    if (text.substr(0, at) != pattern.substr(0, at)) return false;
    const std::string_view rest = pattern.substr(at + kPiece.size());
    for (size_t length = 1; at + length <= text.size(); ++length) {
        pieces.push_back(text.substr(at, length));
        if (Fits(rest, text.substr(at + length), pieces)) return true;
        pieces.pop_back();
    }
    return false;
}

std::string Filled(std::string_view translation, const std::vector<std::string>& pieces) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < translation.size(); ++i) {
        if (translation.substr(i, kPiece.size()) == kPiece && next < pieces.size()) {
            out += pieces[next++];
            ++i;
        } else {
            out += translation[i];
        }
    }
    return out;
}

// Pieces are translated too ("- takes the 7 left by PRINT as its first input"), to a small depth:
// a piece is mostly a name or a line of code, which no entry fits.
std::string Translated(const Catalogue& catalogue, std::string_view english, int depth) {
    const Entry* best = nullptr;
    std::vector<std::string_view> bestPieces;
    for (const Entry& e : catalogue.entries) {
        if (best && e.fixedLength <= best->fixedLength) continue;
        std::vector<std::string_view> pieces;
        if (Fits(e.english, english, pieces)) {
            best = &e;
            bestPieces = std::move(pieces);
        }
    }
    if (!best) return "";
    std::vector<std::string> pieces;
    for (std::string_view piece : bestPieces) {
        std::string inner = depth > 0 ? Translated(catalogue, piece, depth - 1) : std::string();
        pieces.push_back(inner.empty() ? std::string(piece) : inner);
    }
    return Filled(best->translation, pieces);
}

}  // namespace

std::vector<std::string> TranslatedLanguages() {
    std::vector<std::string> languages;
    for (const Catalogue& c : Catalogues()) languages.push_back(c.language);
    return languages;
}

std::string LanguageOfLocaleName(std::string_view name) {
    const size_t end = name.find_first_of("_.@-");
    const std::string_view language = name.substr(0, end);
    return CatalogueOf(language) ? std::string(language) : std::string();
}

std::string LanguageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return LanguageOfLocaleName(value);
    }
    return "";
}

std::string TranslateSentence(std::string_view language, std::string_view english) {
    const Catalogue* catalogue = language.empty() ? nullptr : CatalogueOf(language);
    return catalogue && !english.empty() ? Translated(*catalogue, english, 3) : std::string();
}

std::string Localized(std::string_view language, std::string_view english) {
    std::string translation = TranslateSentence(language, english);
    return translation.empty() ? std::string(english) : translation;
}

std::vector<CatalogueEntry> CatalogueEntries(std::string_view language) {
    const Catalogue* catalogue = CatalogueOf(language);
    return catalogue ? catalogue->lines : std::vector<CatalogueEntry>();
}

std::vector<CatalogueEntry> StringTableMessages() { return ParseStringTable(); }
