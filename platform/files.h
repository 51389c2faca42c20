#pragma once
// Files by the names Logo words give them. Plain words arrive upper-cased while Linux names are
// case-sensitive: a name is used exactly as spelled, and only when no file has that exact name
// and exactly one file in its folder matches it with letter case ignored is that file used.
#include <cstdio>
#include <string>

namespace platform {

// The name to open for reading, probing or deleting.
std::string ResolveExistingFileName(const std::string& name);
FILE* OpenFileForReading(const std::string& name);
FILE* CreateFileForWriting(const std::string& name);  // creates or empties; the exact name
bool FileCanBeOpenedForReadAndWrite(const std::string& name);
bool DeleteFileNamed(const std::string& name);  // false when the deletion fails

}  // namespace platform
