#pragma once
// Whole files written so that a write that fails or is cut short never destroys the file that was
// there: the bytes go to a new file beside the target, which is renamed over it once complete.
// A target that exists and is not a regular file (a device such as /dev/stdout) is written
// directly, since it cannot be replaced. Failures leave errno set.
#include <cstddef>
#include <string>

namespace platform {

// False when the file could not be written completely; the old file, if any, is unchanged.
bool ReplaceFileContents(const std::string& path, const void* bytes, std::size_t size);

// Whether ReplaceFileContents could create its new file beside path now (nothing is left
// behind): the check made before anything depends on writing there.
bool FileCanBeReplaced(const std::string& path);

// Removes the new file a replacement is writing at this moment, if any; safe in a signal handler,
// for a process about to end in the middle of one.
void RemoveUnfinishedReplacement();

}  // namespace platform
