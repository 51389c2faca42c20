#include "cli/runner_language.h"

#include "engine/host/translations.h"

std::string RunnerText(std::string_view english) {
    static const std::string language = LanguageFromEnvironment();
    if (language.empty()) return std::string(english);
    std::string out;
    while (!english.empty()) {
        const size_t end = english.find('\n');
        std::string_view line = english.substr(0, end);
        const size_t text = std::min(line.find_first_not_of(' '), line.size());
        out += line.substr(0, text);
        out += Localized(language, line.substr(text));
        if (end == std::string_view::npos) break;
        out += '\n';
        english.remove_prefix(end + 1);
    }
    return out;
}
