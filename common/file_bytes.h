// Whole files in and out, with the system's error numbers when that fails.
#pragma once

#include <string>
#include <string_view>

namespace tess {

// The file's bytes in one read. Throws TessError: errFileNotFound when there is no such file,
// errPathFileAccess when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// Replaces the file's content as one step: the bytes go to a new file in the same folder, which
// is synced and renamed over the target, so a failure at any point leaves the old file as it
// was. A replaced file keeps its permissions; a symbolic link keeps pointing at the file.
// Throws TessError with errPathNotFound, errPermissionDenied, errDiskFull, errDeviceIO or
// errPathFileAccess.
void ReplaceFileBytes(const std::string& path, std::string_view bytes);

}  // namespace tess
