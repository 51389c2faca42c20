#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool Exists(const std::string& name) {
    struct stat st;
    return ::stat(name.c_str(), &st) == 0;
}

}  // namespace

std::string ResolveExistingFileName(const std::string& name) {
    if (name.empty() || Exists(name)) return name;
    const size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : name.substr(0, slash));
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return name;
    std::string match;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, base.c_str()) == 0) {
            match = entry->d_name;
            ++matches;
        }
    }
    ::closedir(dir);
    if (matches != 1) return name;
    return slash == std::string::npos ? match : name.substr(0, slash + 1) + match;
}

FILE* OpenFileForReading(const std::string& name) { return std::fopen(ResolveExistingFileName(name).c_str(), "rb"); }

FILE* CreateFileForWriting(const std::string& name) { return std::fopen(name.c_str(), "wb"); }

bool FileCanBeOpenedForReadAndWrite(const std::string& name) {
    const std::string resolved = ResolveExistingFileName(name);
    struct stat st;
    if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const int fd = ::open(resolved.c_str(), O_RDWR);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool DeleteFileNamed(const std::string& name) { return ::unlink(ResolveExistingFileName(name).c_str()) == 0; }

}  // namespace platform
