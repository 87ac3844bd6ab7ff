// Whole-file reads and writes that other processes never see half done: a write goes to a
// temporary file beside the target, is synced, and is renamed over the target.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace tess {

// Writes every byte, retrying short writes and interruptions; false (errno set) on failure.
bool WriteAllBytes(int fd, std::string_view content);

enum class FileReadResult { Read, Missing, Failed };

FileReadResult ReadWholeFile(const std::string& path, std::string& bytes);

// Replaces the file's content as one step; on failure returns false, sets `error` to the errno
// of the step that failed, and the target keeps its previous content. A replaced file keeps its
// permissions and a symbolic link keeps pointing at the file; a new file gets `newFileMode`
// less the process's umask.
bool WriteFileAtomically(const std::string& path, std::string_view content, mode_t newFileMode,
                         int* error = nullptr);

// Removes temporary files that a killed WriteFileAtomically of `path` left behind. Only call it
// while holding a lock that every writer of `path` takes, or a live write may lose its file.
void RemoveStaleWriteFiles(const std::string& path);

// The folder and every missing level above it; true when it is a folder afterwards.
bool MakeFolders(const std::string& folder, mode_t mode);

}  // namespace tess
