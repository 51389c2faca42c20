#include "cli/standard_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "cli/stop_signals.h"

namespace {

// Pieces of at most PIPE_BUF bytes: a pipe that polls writable takes that much without waiting.
ssize_t WriteWhenThereIsRoom(void*, const char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        if (!WaitUntilReady(STDOUT_FILENO, POLLOUT)) {
            errno = EINTR;
            break;
        }
        const ssize_t n = ::write(STDOUT_FILENO, bytes + done, std::min<size_t>(size - done, PIPE_BUF));
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done == size ? ssize_t(done) : -1;  // the stream is then in error; what went out stays out
}

}  // namespace

bool OpenNullOntoClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is the one closed, since those below it are open.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened < 0) return false;
        if (opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
    return true;
}

bool GuardStandardOutput() {
    // A terminal is drained by the person at it; and with a terminal for input the prompt's line
    // editing may write to standard output through its descriptor, which this stream has not.
    if (::isatty(STDOUT_FILENO) || ::isatty(STDIN_FILENO)) return true;
    cookie_io_functions_t functions = {};
    functions.write = WriteWhenThereIsRoom;
    FILE* guarded = ::fopencookie(nullptr, "w", functions);
    if (!guarded) return false;
    std::setvbuf(guarded, nullptr, _IOFBF, BUFSIZ);
    stdout = guarded;  // the C library lets a program point stdout elsewhere
    return true;
}
