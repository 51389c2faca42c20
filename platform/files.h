#pragma once
// Files by the names Logo words give them. Plain words arrive upper-cased while Linux names are
// case-sensitive: a name is used exactly as spelled, and only when no file has that exact name
// and exactly one file in its folder matches it with letter case ignored is that file used.
//
// Only regular files are read or probed (a folder, a device or a named pipe is refused), and an
// open never waits: a named pipe with no one at its other end is refused too. A write that cannot
// go on at once (a pipe or a device nobody drains) waits only as long as the caller lets it.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace platform {

// A folder held open by its descriptor for as long as any copy of the access rule lives.
struct HeldFolder {
    int fd = -1;
    ~HeldFolder();
};

// Where a program's file names may lead: everywhere (the default); nowhere, every name refused
// as a file that cannot be opened; or only into one folder, by relative names without "..", each
// name resolved below the folder's descriptor without following a symbolic link. The folder is
// opened once (HoldFolder), so renaming it or putting a link in its place later changes nothing.
// Inside the folder, SETREAD and SETWRITE take only regular files with a single link: another link
// could be a way to a file outside.
struct FileAccess {
    enum class Kind { Everywhere, Nowhere, InsideFolder };
    Kind kind = Kind::Everywhere;
    std::shared_ptr<const HeldFolder> folder;  // for InsideFolder
    // The bytes every file written under this rule may still take, all together; null: no limit.
    // A write beyond it fails, and the file keeps what fit.
    std::shared_ptr<uint64_t> bytesLeftToWrite;
};

// Opens the folder and makes access keep names inside it; false (errno set) when path is no
// folder that can be opened.
bool HoldFolder(const std::string& path, FileAccess& access);

// What a write that cannot go on at once does meanwhile: keepWaiting(context) lets the host's
// events through and answers whether to wait on (false: a stop was asked for, and the rest of the
// text is given up). Without it such a write waits as long as it takes.
struct WriteWait {
    bool (*keepWaiting)(void* context) = nullptr;
    void* context = nullptr;
};

// Each takes the access rule, null for everywhere. A refused name is one that cannot be opened.
FILE* OpenFileForReading(const FileAccess* access, const std::string& name);
// Creates or empties the file of the exact name.
FILE* CreateFileForWriting(const FileAccess* access, const std::string& name, WriteWait wait = {});
bool FileCanBeOpenedForReadAndWrite(const FileAccess* access, const std::string& name);
bool DeleteFileNamed(const FileAccess* access, const std::string& name);  // false when the deletion fails
// Whether the open stream is the file the name stands for (the same file on the same device).
bool StreamIsFileNamed(FILE* stream, const FileAccess* access, const std::string& name);

}  // namespace platform
