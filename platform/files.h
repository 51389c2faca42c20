#pragma once
// Files by the names Logo words give them. Plain words arrive upper-cased while Linux names are
// case-sensitive: a name is used exactly as spelled, and only when no file has that exact name
// and exactly one file in its folder matches it with letter case ignored is that file used.
//
// Only regular files are read or probed (a folder, a device or a named pipe is refused), and an
// open never waits: a named pipe with no one at its other end is refused too.
#include <cstdio>
#include <string>

namespace platform {

// Where a program's file names may lead: everywhere (the default); nowhere, every name refused
// as a file that cannot be opened; or only into one folder, by relative names without "..", each
// step opened below the folder without following a symbolic link.
struct FileAccess {
    enum class Kind { Everywhere, Nowhere, InsideFolder };
    Kind kind = Kind::Everywhere;
    std::string folder;  // for InsideFolder
};

// Each takes the access rule, null for everywhere. A refused name is one that cannot be opened.
FILE* OpenFileForReading(const FileAccess* access, const std::string& name);
FILE* CreateFileForWriting(const FileAccess* access, const std::string& name);  // creates or empties; the exact name
bool FileCanBeOpenedForReadAndWrite(const FileAccess* access, const std::string& name);
bool DeleteFileNamed(const FileAccess* access, const std::string& name);  // false when the deletion fails
// Whether the open stream is the file the name stands for (the same file on the same device).
bool StreamIsFileNamed(FILE* stream, const FileAccess* access, const std::string& name);

}  // namespace platform
