/*
 * Works out where recovery copies live and writes, finds and removes the pair of files for one
 * slot. A note holding the project's path is written beside the copy of the project text. Finding
 * a left copy compares the copy's time with the project file's time, so a later save makes the
 * copy obsolete.
 */
#include "maker/core/recovery.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/atomic_file.h"

namespace tess::maker {

namespace fs = std::filesystem;

std::string DefaultRecoveryFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // Only an absolute XDG_STATE_HOME is used; an empty or relative value falls through to HOME,
    // as the XDG base directory rules require.
    if (state && *state == '/')
        return (fs::path(state) / "Tessavue").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home ? home : "/tmp") / ".local" / "state" / "Tessavue").string();
}

RecoveryStore::RecoveryStore(std::string folder, std::string slot)
    : folder_(std::move(folder)), slot_(std::move(slot)) {}

std::string RecoveryStore::CopyPath() const {
    return (fs::path(folder_) / (slot_ + "-recovery.tvp")).string();
}

std::string RecoveryStore::NotePath() const {
    return (fs::path(folder_) / (slot_ + "-recovery.txt")).string();
}

bool RecoveryStore::Write(const std::string& projectText, const std::string& projectPath) const {
    // The folder is private to the user (0700) and the files are written 0600, since they hold
    // unsaved project content.
    if (!MakeFolders(folder_, 0700))
        return false;
    // The note first: a copy without its note would be restored as a new project.
    return WriteFileAtomically(NotePath(), projectPath, 0600) &&
           WriteFileAtomically(CopyPath(), projectText, 0600);
}

std::optional<RecoveryStore::Found> RecoveryStore::FindLeftCopy() const {
    std::error_code error;
    if (!fs::is_regular_file(CopyPath(), error))
        return std::nullopt;
    Found found{CopyPath(), {}};
    std::string note;
    if (ReadWholeFile(NotePath(), note) == FileReadResult::Read)
        found.projectPath = note;
    // When the project file exists and both times can be read, a project written after the copy
    // makes the copy obsolete. A copy without a note, or whose project file is gone, is always
    // offered.
    if (!found.projectPath.empty() && fs::exists(found.projectPath, error)) {
        const auto copyTime = fs::last_write_time(CopyPath(), error);
        const auto projectTime = fs::last_write_time(found.projectPath, error);
        if (!error && projectTime > copyTime)
            return std::nullopt;
    }
    return found;
}

void RecoveryStore::Remove() const {
    std::error_code ignored;
    // Errors are ignored, so removing files that were never written is harmless.
    fs::remove(CopyPath(), ignored);
    fs::remove(NotePath(), ignored);
}

}  // namespace tess::maker
