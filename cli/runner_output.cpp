#include "cli/runner_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/notice_text.h"

namespace {

bool gLineOpen = false;  // standard output's last line has no line end yet
int gNotices = 0;
int gOutputErrno = 0;  // why standard output first lost text; 0 while it has lost none

void NoteOutput(bool written) {
    if (!written && gOutputErrno == 0) gOutputErrno = errno ? errno : EIO;
}

}  // namespace

void WriteConsoleText(const char* text, size_t n) {
    if (n == 0) return;
    NoteOutput(std::fwrite(text, 1, n, stdout) == n);
    gLineOpen = text[n - 1] != '\n';
}

void WriteResultLine(const char* text) {
    if (gLineOpen) NoteOutput(std::fputc('\n', stdout) != EOF);
    NoteOutput(std::fputs(text, stdout) != EOF);
    NoteOutput(std::fputc('\n', stdout) != EOF);
    gLineOpen = false;
}

void WriteNoticeLine(const char* text, const char* place) {
    ++gNotices;
    NoteOutput(std::fflush(stdout) == 0);
    std::fprintf(stderr, "%s%s\n", EscapeControlCharacters(place).c_str(), EscapeControlCharacters(text).c_str());
    std::fflush(stderr);
}

void WriteNoticeNote(const char* text) {
    std::fprintf(stderr, "%s\n", EscapeControlCharacters(text).c_str());
    std::fflush(stderr);
}

int NoticesShown() { return gNotices; }

void EndOpenLine() {
    if (gLineOpen) std::fputc('\n', stdout);
    gLineOpen = false;
}

void FlushOutput() {
    NoteOutput(std::fflush(stdout) == 0);
    std::fflush(stderr);
}

bool StandardOutputLost() { return gOutputErrno != 0; }

const char* StandardOutputFailure() {
    NoteOutput(std::fflush(stdout) == 0);
    NoteOutput(!std::ferror(stdout));
    return gOutputErrno ? std::strerror(gOutputErrno) : nullptr;
}
