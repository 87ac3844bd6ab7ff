#include "setup/flash_install.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "maker/saver_build/package/flash_component.h"
#include "player/render/flash/flash_runtime.h"

namespace tess::setup {

namespace fs = std::filesystem;

namespace {

// Only plain files, straight inside the folder: the cabinet reader allows nothing else, and a
// link or a folder here would mean the staging folder is not what it unpacked.
bool HoldsOnlyFiles(const std::string& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->is_symlink(error))
            return false;
    }
    return !error;
}

void MakeReadable(const std::string& folder) {
    ::chmod(folder.c_str(), 0755);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        ::chmod(it->path().c_str(), 0644);
}

// Puts `from` in the place of `to`, which may exist (a folder, or a link: never followed).
// What `to` held, if anything, ends up beside `from`. True when `to` is the new folder.
bool TakePlace(const std::string& from, const std::string& to) {
    struct stat info {};
    if (::lstat(to.c_str(), &info) != 0)
        return errno == ENOENT && ::rename(from.c_str(), to.c_str()) == 0;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // No exchange on this file system: two renames, and the old copy back when the second fails.
    // The old copy stays beside `from`, in the staging folder that is removed afterwards.
    const std::string old = from + ".old";
    if (::rename(to.c_str(), old.c_str()) != 0)
        return false;
    if (::rename(from.c_str(), to.c_str()) != 0) {
        ::rename(old.c_str(), to.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string FlashComponentTarget(const InstallPlaces& places) {
    return places.Root() + "/" + std::string(kFlashComponentFolder);
}

FlashInstallResult InstallFlashComponent(const std::string& unpacked, const InstallPlaces& places) {
    const std::string target = FlashComponentTarget(places);
    struct stat info {};
    if (::lstat(unpacked.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        !HoldsOnlyFiles(unpacked) || !render::HoldsFlashRuntime(unpacked))
        return {FlashInstall::Failed,
                "The package's Flash runtime is incomplete (the cabinet has no ruffle.js and "
                "WebAssembly file in its \"flash\" folder)."};
    const std::string offered = FlashComponentVersion(unpacked);
    if (render::HoldsFlashRuntime(target)) {
        const std::string installed = FlashComponentVersion(target);
        // A version that cannot be told is not taken as newer: a working runtime stays.
        if (offered == "?" || (installed != "?" && CompareVersions(installed, offered) >= 0))
            return {FlashInstall::Kept, "The Flash runtime in " + target +
                                            " is kept: the package's copy (version " + offered +
                                            ") is not newer."};
    }
    MakeReadable(unpacked);
    if (!TakePlace(unpacked, target))
        return {FlashInstall::Failed, "The Flash runtime could not be put in " + target + "."};
    // What was there before now sits in the staging folder, which is removed with it.
    const std::string named = offered == "?" ? "" : " (Ruffle " + offered + ")";
    return {FlashInstall::Installed, "The Flash runtime" + named + " was installed in " + target +
                                         " for every show of this user."};
}

}  // namespace tess::setup
