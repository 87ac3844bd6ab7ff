// Whole-file reads and writes that other processes never see half done: a write goes to a
// temporary file beside the target, is synced, and is renamed over the target.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace tess {

enum class FileReadResult { Read, Missing, Failed };

FileReadResult ReadWholeFile(const std::string& path, std::string& bytes);

// False when any step fails; the target then keeps its previous content.
bool WriteFileAtomically(const std::string& path, std::string_view content);

// Removes temporary files that a killed WriteFileAtomically of `path` left behind. Only call it
// while holding a lock that every writer of `path` takes, or a live write may lose its file.
void RemoveStaleWriteFiles(const std::string& path);

// The folder and every missing level above it; true when it is a folder afterwards.
bool MakeFolders(const std::string& folder, mode_t mode);

}  // namespace tess
