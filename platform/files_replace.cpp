#include "platform/files_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace platform {
namespace {

std::atomic<unsigned> gTemporaryCount{0};

// The new file being written beside its target, for RemoveUnfinishedReplacement: a signal handler
// may read it, so it is a fixed buffer and a lock-free flag set only while the name in it is whole.
char gUnfinished[PATH_MAX + 64];
std::atomic<bool> gHasUnfinished{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void NoteUnfinished(const std::string& name) {
    gHasUnfinished.store(false);
    if (name.size() >= sizeof gUnfinished) return;
    name.copy(gUnfinished, name.size());
    gUnfinished[name.size()] = '\0';
    gHasUnfinished.store(true);
}

// The new file has been renamed into place or removed.
void ForgetUnfinished() { gHasUnfinished.store(false); }

// The file a path names: a symbolic link is followed, so that the file it points to is replaced
// and the link stays.
std::string TargetOf(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// A new, empty file beside target with a name no one else uses; -1 with errno when it cannot
// be made. Created with mode 0666 less the umask, as the target itself would be.
int CreateBeside(const std::string& target, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(gTemporaryCount++);
        NoteUnfinished(name);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const void* bytes, std::size_t size) {
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t n = ::write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= std::size_t(n);
    }
    return true;
}

bool WriteDirectly(const std::string& path, const void* bytes, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes, size);
    const int failure = errno;
    if (::close(fd) != 0) return false;
    errno = failure;
    return written;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, const void* bytes, std::size_t size) {
    const std::string target = TargetOf(path);
    struct stat existing;
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return WriteDirectly(target, bytes, size);
    std::string temporary;
    const int fd = CreateBeside(target, temporary);
    if (fd < 0) {
        ForgetUnfinished();
        return false;
    }
    bool written = WriteAll(fd, bytes, size);
    if (written && exists) ::fchmod(fd, existing.st_mode & 07777);  // the replacement keeps the old mode
    int failure = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
        written = false;
        failure = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        errno = failure;
    }
    ForgetUnfinished();
    return written;
}

bool FileCanBeReplaced(const std::string& path) {
    const std::string target = TargetOf(path);
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (!S_ISDIR(existing.st_mode)) return ::access(target.c_str(), W_OK) == 0;
        errno = EISDIR;
        return false;
    }
    std::string temporary;
    const int fd = CreateBeside(target, temporary);
    if (fd < 0) {
        ForgetUnfinished();
        return false;
    }
    ::close(fd);
    ::unlink(temporary.c_str());
    ForgetUnfinished();
    return true;
}

void RemoveUnfinishedReplacement() {
    if (gHasUnfinished.load()) ::unlink(gUnfinished);
}

}  // namespace platform
