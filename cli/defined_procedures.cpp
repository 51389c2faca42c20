#include "cli/defined_procedures.h"

#include <cctype>

namespace {

std::string Upper(std::string word) {
    for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::vector<std::string> DefinedProcedureNames(const std::string& text) {
    std::vector<std::string> names;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        size_t i = pos;
        while (i < end && IsBlank(text[i])) ++i;
        if (end - i > 3 && Upper(text.substr(i, 2)) == "TO" && IsBlank(text[i + 2])) {
            i += 3;
            while (i < end && IsBlank(text[i])) ++i;
            size_t nameEnd = i;
            while (nameEnd < end && !IsBlank(text[nameEnd]) && text[nameEnd] != ';') ++nameEnd;
            if (nameEnd > i) names.push_back(Upper(text.substr(i, nameEnd - i)));
        }
        pos = end + 1;
    }
    return names;
}
