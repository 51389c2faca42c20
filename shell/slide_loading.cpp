#include "shell/slide_loading.h"

#include <cstdio>
#include <cstring>

namespace shell {

namespace {

// Number of bytes of the UTF-8 character that starts with lead (1 for ASCII and for stray bytes).
size_t Utf8CharacterLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

}  // namespace

size_t CopySlideResource(const char* src, size_t srcLength, char* dst, size_t capacity) {
    size_t n = 0;
    const size_t room = capacity - 1;
    while (n < srcLength) {
        const char c = src[n];
        if (c == '@' || c == '\0') break;
        // Step whole characters, as the original stepped double-byte characters.
        size_t step = Utf8CharacterLength(static_cast<unsigned char>(c));
        if (n + step > srcLength) step = 1;
        if (n + step > room) break;
        std::memcpy(dst + n, src + n, step);
        n += step;
    }
    dst[n] = '\0';
    return n;
}

SlideText SplitSlideText(char* buffer) {
    SlideText text;
    text.title = buffer;
    char* lineFeed = std::strchr(buffer, '\n');
    if (lineFeed == nullptr) {
        text.body = buffer + std::strlen(buffer);
        return text;
    }
    if (lineFeed > buffer && lineFeed[-1] == '\r') lineFeed[-1] = '\0';
    *lineFeed = '\0';
    text.body = lineFeed + 1;
    return text;
}

namespace {
std::string NumberedName(const char* pattern, int n) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}
}  // namespace

std::string SlideTextResourceName(int n) { return NumberedName("slides/text%02d.txt", n); }
std::string SlideDemoResourceName(int n) { return NumberedName("slides/demo%02d.lgo", n); }

}  // namespace shell
