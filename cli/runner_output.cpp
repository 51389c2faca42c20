#include "cli/runner_output.h"

#include <cstdio>
#include <cstring>

namespace {

bool gLineOpen = false;  // standard output's last line has no line end yet
int gNotices = 0;

}  // namespace

void WriteConsoleText(const char* text, size_t n) {
    if (n == 0) return;
    std::fwrite(text, 1, n, stdout);
    gLineOpen = text[n - 1] != '\n';
}

void WriteResultLine(const char* text) {
    if (gLineOpen) std::fputc('\n', stdout);
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    gLineOpen = false;
}

void WriteNoticeLine(const char* text) {
    ++gNotices;
    std::fflush(stdout);
    std::fprintf(stderr, "Logo: %s\n", text);
    std::fflush(stderr);
}

int NoticesShown() { return gNotices; }

void EndOpenLine() {
    if (gLineOpen) std::fputc('\n', stdout);
    gLineOpen = false;
}

void FlushOutput() {
    std::fflush(stdout);
    std::fflush(stderr);
}
