// libFuzzer target: file names from arbitrary bytes through the file layer under the rule that
// keeps a program inside one folder, checking every descriptor it opens. The folder holds what a
// program might try to escape through: a link to a file outside, a link to the folder above, a
// hard link to a file outside, a named pipe and a subfolder. The first byte chooses the operation
// (read, write, probe, delete), the rest is the name.
//
// Every stream opened must be a regular file with one link whose path lies inside the folder, and
// the file outside must never change: a finding is an abort.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

const char* const kOutsideText = "outside\n";

struct Sandbox {
    fs::path top;     // holds box/ and the file outside it
    std::string box;  // the folder's real path, with a slash after it
    platform::FileAccess access;
};

void Put(const fs::path& path, const char* text) { std::ofstream(path, std::ios::binary) << text; }

// Makes what is missing: a deletion or a write may have removed or replaced an entry.
void Furnish(const Sandbox& s) {
    const fs::path box = s.top / "box";
    fs::create_directories(box / "sub");
    if (!fs::exists(s.top / "outside.txt")) Put(s.top / "outside.txt", kOutsideText);
    if (!fs::exists(box / "in.txt")) Put(box / "in.txt", "inside\n");
    if (!fs::exists(box / "sub" / "deep.txt")) Put(box / "sub" / "deep.txt", "deeper\n");
    std::error_code ignored;
    if (!fs::is_symlink(box / "link.txt")) fs::create_symlink(s.top / "outside.txt", box / "link.txt", ignored);
    if (!fs::is_symlink(box / "up")) fs::create_directory_symlink(s.top, box / "up", ignored);
    if (!fs::exists(box / "hard.txt")) fs::create_hard_link(s.top / "outside.txt", box / "hard.txt", ignored);
    if (!fs::exists(box / "pipe")) ::mkfifo((box / "pipe").c_str(), 0600);
}

Sandbox& TheSandbox() {
    static Sandbox* sandbox = [] {
        auto* s = new Sandbox;
        char pattern[] = "/tmp/quorvan-fuzz-files-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        s->top = pattern;
        Furnish(*s);
        s->box = fs::canonical(s->top / "box").string() + "/";
        if (!platform::HoldFolder(s->box, s->access)) std::abort();
        return s;
    }();
    return *sandbox;
}

// The descriptor check: a regular file with one link, inside the folder.
void CheckDescriptor(const Sandbox& s, int fd) {
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) std::abort();
    char path[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
    if (n <= 0) std::abort();
    if (std::string(path, size_t(n)).rfind(s.box, 0) != 0) std::abort();
}

// The descriptors open now that are no folder (the listing's own is one).
std::set<int> OpenFiles() {
    std::set<int> open;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        const int fd = std::atoi(entry.path().filename().c_str());
        struct stat st;
        if (::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode)) open.insert(fd);
    }
    return open;
}

// Every descriptor the operation opened and left open (the stream's) passes the check.
void CheckNewDescriptors(const Sandbox& s, const std::set<int>& before) {
    for (const int fd : OpenFiles())
        if (!before.count(fd)) CheckDescriptor(s, fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 300) return 0;
    Sandbox& s = TheSandbox();
    Furnish(s);
    const std::string name(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (name.find('\0') != std::string::npos) return 0;
    const std::set<int> before = OpenFiles();
    switch (data[0] % 4) {
        case 0:
            if (FILE* in = platform::OpenFileForReading(&s.access, name)) {
                CheckNewDescriptors(s, before);
                std::fclose(in);
            }
            break;
        case 1:
            if (FILE* out = platform::CreateFileForWriting(&s.access, name)) {
                CheckNewDescriptors(s, before);
                std::fputs("written\n", out);
                std::fclose(out);
            }
            break;
        case 2: platform::FileCanBeOpenedForReadAndWrite(&s.access, name); break;
        default: platform::DeleteFileNamed(&s.access, name); break;
    }
    std::ifstream outside(s.top / "outside.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(outside)), std::istreambuf_iterator<char>());
    if (text != kOutsideText) std::abort();  // reached through a link
    return 0;
}
