#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// A file's place: an open folder (or AT_FDCWD) and the name within it, for the *at calls.
struct Place {
    int folder = AT_FDCWD;
    std::string name;
    int noFollow = 0;  // O_NOFOLLOW where the final step must not follow a link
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

// Walks a relative name down from the folder, one step at a time, refusing "..", an absolute
// name and every symbolic link on the way.
bool PlaceInside(const std::string& top, const std::string& name, bool existing, Place& place) {
    if (name.empty() || name[0] == '/') return false;
    place.folder = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (place.folder < 0) {
        place.folder = AT_FDCWD;
        return false;
    }
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        const std::string step = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (step == "..") return false;
        if (slash == std::string::npos) {
            if (step.empty() || step == ".") return false;
            place.name = step;
            break;
        }
        start = slash + 1;
        if (step.empty() || step == ".") continue;
        const int next = ::openat(place.folder, step.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) return false;
        ::close(place.folder);
        place.folder = next;
    }
    place.noFollow = O_NOFOLLOW;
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
        placed = PlaceInside(access->folder, name, existing, place);
    }
    if (!placed) errno = EACCES;
    return placed;
}

// Opens without waiting for the other end of a named pipe; -1 when refused, and when regularOnly
// for anything but a regular file.
int OpenWithoutWaiting(const FileAccess* access, const std::string& name, bool existing, int flags, bool regularOnly) {
    Place place;
    if (!PlaceOf(access, name, existing, place)) return -1;
    const int fd = ::openat(place.folder, place.name.c_str(), flags | place.noFollow | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat st;
    if (regularOnly && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FILE* StreamOf(int fd, const char* mode) {
    if (fd < 0) return nullptr;
    FILE* stream = ::fdopen(fd, mode);
    if (!stream) ::close(fd);
    return stream;
}

}  // namespace

FILE* OpenFileForReading(const FileAccess* access, const std::string& name) {
    return StreamOf(OpenWithoutWaiting(access, name, true, O_RDONLY, true), "rb");
}

FILE* CreateFileForWriting(const FileAccess* access, const std::string& name) {
    return StreamOf(OpenWithoutWaiting(access, name, false, O_WRONLY | O_CREAT | O_TRUNC, false), "wb");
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
    return stream && ::fstat(::fileno(stream), &open) == 0 && PlaceOf(access, name, true, place) &&
           ::fstatat(place.folder, place.name.c_str(), &named, place.noFollow ? AT_SYMLINK_NOFOLLOW : 0) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace platform
