#include "cli/program_texts.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/stop_signals.h"

namespace {

// Reads the descriptor to its end, or one character past limit, whichever comes first: an
// endless source (/dev/zero, a pipe that never ends) is refused once it is too long, not read
// without end. Waits for input only as long as no stop is in hand, so a signal or the timeout
// ends the reading too. Stops at the first end of input: a terminal's Ctrl-D is not sticky, and
// reading on after it would wait for a second one.
bool ReadDescriptor(int fd, size_t limit, std::string& out) {
    char chunk[8192];
    while (out.size() <= limit) {
        if (!WaitUntilReady(fd, POLLIN)) {
            errno = EINTR;
            return false;
        }
        const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, limit + 1 - out.size()));
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return false;
        if (n == 0) break;
        out.append(chunk, size_t(n));
    }
    return true;
}

bool ReadSource(const ProgramSource& source, size_t limit, std::string& text, std::string& error) {
    if (source.kind == ProgramSource::Kind::Text) {
        text = source.value;
        return true;
    }
    if (source.kind == ProgramSource::Kind::StandardInput) {
        if (ReadDescriptor(STDIN_FILENO, limit, text)) return true;
        error = std::string("cannot read standard input: ") + std::strerror(errno);
        return false;
    }
    // Without waiting for a writer: a named pipe's reading waits in ReadDescriptor, where a stop
    // is heard. The descriptor is this open's own, so its mode touches nobody else's.
    const int fd = ::open(source.value.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + source.value + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = ReadDescriptor(fd, limit, text);
    const int readErrno = errno;
    ::close(fd);
    if (!ok) error = "cannot read " + source.value + ": " + std::strerror(readErrno);
    return ok;
}

}  // namespace

bool LoadProgramTexts(const std::vector<ProgramSource>& sources, std::vector<ProgramText>& texts, std::string& error) {
    int textNumber = 0;
    for (const ProgramSource& source : sources) {
        ProgramText program;
        switch (source.kind) {
            case ProgramSource::Kind::File: program.label = program.place = source.value; break;
            case ProgramSource::Kind::StandardInput:
                program.label = "standard input";
                program.place = "-";
                break;
            case ProgramSource::Kind::Text:
                program.label = "-e #" + std::to_string(++textNumber);
                program.place = "-e " + std::to_string(textNumber);
                break;
        }
        if (!ReadSource(source, kLongestProgramText, program.text, error)) return false;
        if (program.text.size() > kLongestProgramText) {
            error = program.label + ": the program is longer than the " + std::to_string(kLongestProgramText) +
                    " characters the runner takes";
            return false;
        }
        // The engine would take the text only up to a NUL and silently run what comes before it.
        const size_t nul = program.text.find('\0');
        if (nul != std::string::npos) {
            error = program.label + ": a NUL byte at offset " + std::to_string(nul) + "; a program is text";
            return false;
        }
        texts.push_back(std::move(program));
    }
    return true;
}
