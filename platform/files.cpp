#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

#ifdef SYS_openat2
#include <linux/openat2.h>
#endif

namespace platform {

HeldFolder::~HeldFolder() {
    if (fd >= 0) ::close(fd);
}

bool HoldFolder(const std::string& path, FileAccess& access) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    auto folder = std::make_shared<HeldFolder>();
    folder->fd = fd;
    access.kind = FileAccess::Kind::InsideFolder;
    access.folder = std::move(folder);
    return true;
}

namespace {

constexpr int kWaitSliceMs = 20;  // how long a blocked write waits between two looks at the host

// A file's place: an open folder (or AT_FDCWD) and the name within it, for the *at calls.
struct Place {
    int folder = AT_FDCWD;
    std::string name;
    bool inside = false;  // below a held folder: the last step follows no link either
    ~Place() {
        if (folder != AT_FDCWD) ::close(folder);
    }
};

bool ExistsAt(int folder, const std::string& name) {
    struct stat st;
    return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The one entry of the folder that matches base with letter case ignored; base itself when none
// or several match.
std::string MatchIgnoringCase(DIR* dir, const std::string& base) {
    if (!dir) return base;
    std::string match;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, base.c_str()) == 0) {
            match = entry->d_name;
            ++matches;
        }
    }
    ::closedir(dir);
    return matches == 1 ? match : base;
}

std::string ResolveExistingFileName(const std::string& name) {
    if (name.empty() || ExistsAt(AT_FDCWD, name)) return name;
    const size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : name.substr(0, slash));
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::string match = MatchIgnoringCase(::opendir(folder.c_str()), base);
    return slash == std::string::npos ? match : name.substr(0, slash + 1) + match;
}

// Splits a relative name into its folders and its last step, without empty and "." steps; false
// for an absolute name, a ".." anywhere, or no last step.
bool SplitRelativeName(const std::string& name, std::string& folders, std::string& base) {
    if (name.empty() || name[0] == '/') return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        const std::string step = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (step == "..") return false;
        if (slash == std::string::npos) {
            base = step;
            return !step.empty() && step != ".";
        }
        start = slash + 1;
        if (step.empty() || step == ".") continue;
        folders += (folders.empty() ? "" : "/") + step;
    }
}

// The folder the relative path names below top, opened; -1 when it leads out of top or through a
// symbolic link. One call where the kernel resolves names beneath a descriptor, else one step at a time.
int OpenFolderBelow(int top, const std::string& folders) {
#ifdef SYS_openat2
    open_how how = {};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, top, folders.empty() ? "." : folders.c_str(), &how, sizeof how);
    if (fd >= 0 || errno != ENOSYS) return int(fd);
#endif
    int folder = ::openat(top, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (size_t start = 0; folder >= 0 && start < folders.size();) {
        const size_t slash = std::min(folders.find('/', start), folders.size());
        const std::string step = folders.substr(start, slash - start);
        const int next = ::openat(folder, step.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(folder);
        folder = next;
        start = slash + 1;
    }
    return folder;
}

bool PlaceInside(const HeldFolder* top, const std::string& name, bool existing, Place& place) {
    std::string folders;
    if (!top || !SplitRelativeName(name, folders, place.name)) return false;
    const int folder = OpenFolderBelow(top->fd, folders);
    if (folder < 0) return false;
    place.folder = folder;
    place.inside = true;
    if (existing && !ExistsAt(place.folder, place.name)) {
        const int listing = ::openat(place.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        place.name = MatchIgnoringCase(listing < 0 ? nullptr : ::fdopendir(listing), place.name);
    }
    return true;
}

// Where the name leads under the access rule; false (errno EACCES) when the rule refuses it.
bool PlaceOf(const FileAccess* access, const std::string& name, bool existing, Place& place) {
    const FileAccess::Kind kind = access ? access->kind : FileAccess::Kind::Everywhere;
    bool placed = false;
    if (kind == FileAccess::Kind::Everywhere) {
        place.name = existing ? ResolveExistingFileName(name) : name;
        placed = true;
    } else if (kind == FileAccess::Kind::InsideFolder) {
        placed = PlaceInside(access->folder.get(), name, existing, place);
    }
    if (!placed) errno = EACCES;
    return placed;
}

int Refuse(int fd) {
    if (fd >= 0) ::close(fd);
    errno = EACCES;
    return -1;
}

// Opens without waiting for the other end of a named pipe; -1 when refused, and when regularOnly
// for anything but a regular file. Inside a held folder only a regular file with one link is
// opened at all (what is there is looked at first, so no device is opened), and it is emptied
// (O_TRUNC) only once it has passed. A file that is not regular stays non-blocking: its writes
// wait for room themselves.
int OpenWithoutWaiting(const FileAccess* access, const std::string& name, bool existing, int flags, bool regularOnly) {
    Place place;
    if (!PlaceOf(access, name, existing, place)) return -1;
    struct stat st;
    if (place.inside && ::fstatat(place.folder, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(st.st_mode))
        return Refuse(-1);
    const int openFlags = (place.inside ? (flags & ~O_TRUNC) | O_NOFOLLOW : flags) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = ::openat(place.folder, place.name.c_str(), openFlags, 0666);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0) return Refuse(fd);
    if ((regularOnly || place.inside) && !S_ISREG(st.st_mode)) return Refuse(fd);
    if (place.inside && (st.st_nlink != 1 || ((flags & O_TRUNC) && ::ftruncate(fd, 0) != 0))) return Refuse(fd);
    if (S_ISREG(st.st_mode)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FILE* StreamOf(int fd, const char* mode) {
    if (fd < 0) return nullptr;
    FILE* stream = ::fdopen(fd, mode);
    if (!stream) ::close(fd);
    return stream;
}

// A file written through its own stream, so that a write can give way and count its bytes.
struct WriteStream {
    int fd;
    std::shared_ptr<uint64_t> bytesLeft;
    WriteWait wait;
    FILE* stream = nullptr;
};

// The descriptors of the write streams, which the C library does not know (fileno gives -1).
std::mutex gWriteStreamsLock;
std::vector<const WriteStream*> gWriteStreams;

int DescriptorOf(FILE* stream) {
    const int fd = ::fileno(stream);
    if (fd >= 0) return fd;
    const std::lock_guard<std::mutex> lock(gWriteStreamsLock);
    for (const WriteStream* s : gWriteStreams)
        if (s->stream == stream) return s->fd;
    return -1;
}

// Waits until the file takes more; false when the host asks to give up.
bool WaitForRoom(const WriteStream& s) {
    for (;;) {
        pollfd p{s.fd, POLLOUT, 0};
        if (::poll(&p, 1, kWaitSliceMs) != 0) return true;  // room, an error or a reader gone: write says
        if (s.wait.keepWaiting && !s.wait.keepWaiting(s.wait.context)) return false;
    }
}

// Writes what the limit leaves room for; when not all of it could go, the stream is in error
// (EFBIG past the limit, EINTR when the wait was given up, or the write's own reason).
ssize_t WriteToFile(void* cookie, const char* bytes, size_t size) {
    WriteStream& s = *static_cast<WriteStream*>(cookie);
    const size_t allowed = s.bytesLeft ? size_t(std::min<uint64_t>(size, *s.bytesLeft)) : size;
    size_t done = 0;
    int failure = EFBIG;
    while (done < allowed) {
        const ssize_t n = ::write(s.fd, bytes + done, allowed - done);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        const int error = n < 0 ? errno : EIO;
        if (error == EINTR || (error == EAGAIN && WaitForRoom(s))) continue;
        failure = error == EAGAIN ? EINTR : error;
        break;
    }
    if (s.bytesLeft) *s.bytesLeft -= done;
    if (done == size) return ssize_t(done);
    // What was written stays in the file; -1 marks the stream in error with every C library
    // (glibc also takes a short count as one, musl only -1).
    errno = failure;
    return -1;
}

int CloseFile(void* cookie) {
    WriteStream* s = static_cast<WriteStream*>(cookie);
    {
        const std::lock_guard<std::mutex> lock(gWriteStreamsLock);
        gWriteStreams.erase(std::remove(gWriteStreams.begin(), gWriteStreams.end(), s), gWriteStreams.end());
    }
    const int closed = ::close(s->fd);
    delete s;
    return closed;
}

FILE* WriteStreamOf(int fd, const FileAccess* access, WriteWait wait) {
    if (fd < 0) return nullptr;
    auto* cookie = new WriteStream{fd, access ? access->bytesLeftToWrite : nullptr, wait};
    cookie_io_functions_t functions = {};
    functions.write = WriteToFile;
    functions.close = CloseFile;
    FILE* stream = ::fopencookie(cookie, "w", functions);
    if (!stream) {
        CloseFile(cookie);
        return nullptr;
    }
    cookie->stream = stream;
    const std::lock_guard<std::mutex> lock(gWriteStreamsLock);
    gWriteStreams.push_back(cookie);
    return stream;
}

}  // namespace

FILE* OpenFileForReading(const FileAccess* access, const std::string& name) {
    return StreamOf(OpenWithoutWaiting(access, name, true, O_RDONLY, true), "rb");
}

FILE* CreateFileForWriting(const FileAccess* access, const std::string& name, WriteWait wait) {
    return WriteStreamOf(OpenWithoutWaiting(access, name, false, O_WRONLY | O_CREAT | O_TRUNC, false), access, wait);
}

bool FileCanBeOpenedForReadAndWrite(const FileAccess* access, const std::string& name) {
    const int fd = OpenWithoutWaiting(access, name, true, O_RDWR, true);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool DeleteFileNamed(const FileAccess* access, const std::string& name) {
    Place place;
    return PlaceOf(access, name, true, place) && ::unlinkat(place.folder, place.name.c_str(), 0) == 0;
}

bool StreamIsFileNamed(FILE* stream, const FileAccess* access, const std::string& name) {
    Place place;
    struct stat open, named;
    return stream && ::fstat(DescriptorOf(stream), &open) == 0 && PlaceOf(access, name, true, place) &&
           ::fstatat(place.folder, place.name.c_str(), &named, place.inside ? AT_SYMLINK_NOFOLLOW : 0) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace platform
