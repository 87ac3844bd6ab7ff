/*
 * Finds a support file, or the Flash runtime's folder, for a package build: first the given or
 * stored location, then a file of the same name in the search folders and the folder the user
 * chose last, then the user through a question and the locate callback. A location that is found
 * is written back under the file's settings key, so the next run reads it directly. Each give-up
 * adds to missing_, and while missing_ is above zero an unforced check returns Found without
 * looking, so one build asks about a missing file only once.
 */
#include "maker/saver_build/package/support_file.h"

#include <sys/stat.h>

#include <filesystem>

#include "common/maker_settings.h"
#include "common/records.h"
#include "common/text.h"
#include "player/render/flash/flash_runtime.h"

namespace tess {

namespace {

// stat follows links; an empty path, a folder or anything else that is not a regular file counts
// as absent.
bool IsFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The Flash component is the runtime's folder; every other support file is one file.
bool IsFolderKey(const std::string& key) {
    return key == kFlashComponentKey;
}

// The Flash key needs a non-empty folder that render::HoldsFlashRuntime accepts; every other key
// needs a regular file.
bool IsPresent(const std::string& key, const std::string& location) {
    return IsFolderKey(key) ? !location.empty() && render::HoldsFlashRuntime(location)
                            : IsFile(location);
}

// The file the locate dialog asks for: the runtime's script for its folder.
std::string LocateNameOf(const std::string& key, const std::string& location) {
    // For the runtime folder the dialog names its script, not the folder's own last component.
    return IsFolderKey(key) ? std::string(render::kFlashRuntimeScript)
                            : std::filesystem::path(location).filename().string();
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

}  // namespace

std::string SupportFileMissingText(const std::string& location, const std::string& fileName) {
    const std::string crlf(kCrLf);
    return "A critical file is missing. Cannot continue creating the self-extracting EXE." + crlf +
           "File '" + location + "' could not be found." + crlf + crlf +
           "You may try to specify the path location or re-intsall the application." + crlf +
           "Do you want to specify the new location of file '" + fileName + "'?";
}

SupportFileChecker::SupportFileChecker(SettingsStore& store, BuildQuestions& questions,
                                       LocateSupportFile locate,
                                       std::vector<std::string> searchFolders)
    : store_(store),
      questions_(questions),
      locate_(std::move(locate)),
      searchFolders_(std::move(searchFolders)) {}

SupportCheck SupportFileChecker::CheckSupportFile(const std::string& key, std::string& location,
                                                  bool force) {
    // Once something is missing, unforced checks stop looking; `force` checks anyway.
    if (missing_ > 0 && !force)
        return SupportCheck::Found;
    // A location passed in wins over the stored one; the store is read only when it is empty.
    if (location.empty())
        location = store_.Read(kMakerSettingsApp, kMainWindowSection, key);
    location = std::string(TrimBlanks(location));
    // Nothing given and nothing stored: counted as missing, yet reported as Found and no question
    // is asked.
    if (location.empty()) {
        ++missing_;
        return SupportCheck::Found;
    }
    if (IsPresent(key, location))
        return SupportCheck::Found;
    const std::string fileName = FileNameOf(location);
    // A copy, so that the user's last folder is tried after the search folders: with searchFolders
    // {"/opt/a"} and chosenFolder_ "/home/u", "/opt/a/name" is tried before "/home/u/name".
    std::vector<std::string> folders = searchFolders_;
    if (!chosenFolder_.empty())
        folders.push_back(chosenFolder_);
    for (const std::string& folder : folders) {
        // For the Flash key the name is the folder's last component, so a folder of that name is
        // looked for.
        const std::string candidate = folder + "/" + fileName;
        // An empty folder is skipped so that "/name" at the root is never tried.
        if (!folder.empty() && IsPresent(key, candidate)) {
            location = candidate;
            store_.Write(kMakerSettingsApp, kMainWindowSection, key, location);
            return SupportCheck::Found;
        }
    }
    return Ask(key, location);
}

SupportCheck SupportFileChecker::Ask(const std::string& key, std::string& location) {
    const std::string fileName = LocateNameOf(key, location);
    BoxReply reply =
        questions_.Ask({BuildBox::SupportFileMissing, SupportFileMissingText(location, fileName),
                        BoxButtons::YesNoCancel, BoxIcon::Critical, BoxAnswer::Yes, ""});
    // No and Cancel both give up and count as missing.
    if (reply.answer != BoxAnswer::Yes) {
        ++missing_;
        return SupportCheck::GaveUp;
    }
    const LocateRequest request{"Open - Tessavue",
                                "Screensaver Dependency (" + fileName + ")|" + fileName,
                                FolderOf(location)};
    for (;;) {
        // With no locate callback the dialog counts as cancelled, so the loop ends at once.
        std::optional<std::string> chosen = locate_ ? locate_(request) : std::nullopt;
        if (!chosen || chosen->empty()) {
            ++missing_;
            return SupportCheck::GaveUp;
        }
        // Kept even when the choice turns out invalid, so later checks in this run search that
        // folder too.
        chosenFolder_ = FolderOf(*chosen);
        // The expected name in the chosen folder: a file of another name is not the one. For
        // the runtime, the folder that holds the chosen script is the location.
        const std::string candidate =
            IsFolderKey(key) ? chosenFolder_ : chosenFolder_ + "/" + fileName;
        if (IsPresent(key, candidate)) {
            location = candidate;
            store_.Write(kMakerSettingsApp, kMainWindowSection, key, location);
            return SupportCheck::Found;
        }
        // No is the default so that an answerer without a user cannot loop here.
        BoxReply again =
            questions_.Ask({BuildBox::SupportFileInvalid, std::string(kSupportFileInvalidText),
                            BoxButtons::YesNo, BoxIcon::Critical, BoxAnswer::No, ""});
        if (again.answer != BoxAnswer::Yes) {
            ++missing_;
            return SupportCheck::GaveUp;
        }
    }
}

}  // namespace tess
