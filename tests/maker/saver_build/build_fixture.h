// What the build tests share: media and projects written by the test, a fake player template
// served as the maker's resources, and question and progress doubles that record what the
// build asked and answer as the test says.
#pragma once

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/record_text.h"
#include "common/records.h"
#include "common/settings_store.h"
#include "common/text.h"
#include "maker/resources/maker_resource_ids.h"
#include "maker/saver_build/create_screensaver.h"
#include "tests/support/scratch_folder.h"

namespace tess::testing {

// Distinct bytes for every file, so that a stored item at a wrong offset cannot pass.
inline std::string MediaBytes(const std::string& seed, size_t size) {
    std::string bytes(size, '\0');
    unsigned state = static_cast<unsigned>(std::hash<std::string>{}(seed)) | 1u;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 23);
    }
    return bytes;
}

inline Record Slide(const std::string& number, const std::string& folder, const std::string& name,
                    const std::string& sizeValue = "0") {
    Record slide = MakeSlideRecord();
    slide[kSlideNumber] = number;
    slide[kSlideName] = name;
    slide[kSlideFolder] = folder;
    slide[kSlideSizeValue] = sizeValue;
    slide[kSlideSize] = FormatSize(std::stoll(sizeValue));
    return slide;
}

inline Record BlankSlide(const std::string& number) {
    Record slide = Slide(number, std::string(kBlankFolder), std::string(kBlankName));
    slide[kSlideType] = "Tessavue Blank";
    return slide;
}

inline Record Song(const std::string& number, const std::string& folder, const std::string& name,
                   const std::string& sizeValue = "0") {
    Record song = MakeSongRecord();
    song[kSongNumber] = number;
    song[kSongName] = name;
    song[kSongFolder] = folder;
    song[kSongSizeValue] = sizeValue;
    return song;
}

// A media file in the scratch folder, and its record's size.
inline std::string WriteMedia(const ScratchFolder& scratch, const std::string& name, size_t size) {
    WriteTextFile(scratch / name, MediaBytes(name, size));
    return std::to_string(size);
}

inline const std::string& FakeTemplate() {
    static const std::string bytes = "TEMPLATE-PLAYER" + MediaBytes("template", 4000);
    return bytes;
}
inline const std::string& FakeFlashTemplate() {
    static const std::string bytes = "TEMPLATE-FLASH" + MediaBytes("flash", 3000);
    return bytes;
}

struct ResourceRequests {
    std::vector<std::pair<std::string, int>> asked;
};

inline ResourceLookup FakeResources(ResourceRequests* requests = nullptr) {
    return [requests](std::string_view type, int id) -> std::optional<std::string_view> {
        if (requests)
            requests->asked.emplace_back(std::string(type), id);
        if (type == kScreenSaverTemplateType && id == kScreenSaverTemplateId)
            return FakeTemplate();
        if (type == kFlashScreenSaverType && id == kFlashScreenSaverId)
            return FakeFlashTemplate();
        return std::nullopt;
    };
}

// Answers from a script (else the box's default) and notes every box and dialog.
class ScriptedQuestions : public BuildQuestions {
  public:
    std::deque<BoxReply> replies;
    std::deque<std::optional<std::string>> saveFiles;
    std::deque<std::optional<std::string>> folders;
    std::vector<BoxRequest> asked;
    std::vector<SaveDialogRequest> saveDialogs;
    std::vector<std::string> errors;

    BoxReply Ask(const BoxRequest& request) override {
        asked.push_back(request);
        if (replies.empty())
            return {request.defaultAnswer, false};
        BoxReply reply = replies.front();
        replies.pop_front();
        return reply;
    }
    std::optional<std::string> ChooseSaveFile(const SaveDialogRequest& request) override {
        saveDialogs.push_back(request);
        if (saveFiles.empty())
            return std::nullopt;
        auto file = saveFiles.front();
        saveFiles.pop_front();
        return file;
    }
    std::optional<std::string> ChooseFolder(const std::string&) override {
        if (folders.empty())
            return std::nullopt;
        auto folder = folders.front();
        folders.pop_front();
        return folder;
    }
    void ShowError(const TessError& error, const std::string& context) override {
        errors.push_back(error.Description() + " | " + context);
    }

    int Count(BuildBox box) const {
        int count = 0;
        for (const BoxRequest& request : asked)
            count += request.box == box ? 1 : 0;
        return count;
    }
};

// Counts pauses instead of waiting; can ask the build to stop after a number of checks.
class RecordingProgress : public BuildProgress {
  public:
    int pauses = 0;
    int stopAfterChecks = -1;  // -1: never
    int checks = 0;
    std::vector<std::string> statusTexts;
    bool inProgress = false;
    int maximum = 0;

    void SetBuildInProgress(bool value) override { inProgress = value; }
    void SetProgressMaximum(int value) override { maximum = value; }
    bool StopRequested() override { return stopAfterChecks >= 0 && ++checks > stopAfterChecks; }
    void Pause(int) override { ++pauses; }
    void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }
};

class FakeInstaller : public ScreensaverInstaller {
  public:
    InstallResult answer{true, ""};
    std::vector<std::string> installed;
    int settingsOpened = 0;
    InstallResult Install(const std::string& path) override {
        installed.push_back(path);
        return answer;
    }
    void OpenSettings() override { ++settingsOpened; }
};

// One build of a document with doubles around it.
struct BuildRig {
    ProjectDocument document;
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    ScriptedQuestions questions;
    RecordingProgress progress;
    FakeInstaller installer;
    ResourceRequests resources;

    BuildRig() { document.options.OptionsOwner = "test"; }

    BuildOutcome Run(BuildRequest request) {
        BuildContext context{document,   *store,   FakeResources(&resources),
                             questions,  progress, "/",
                             "frmTest",  false,    {},
                             &installer, {}};
        return CreateScreenSaver(request, context);
    }
};

// The index text of a built file: between the media and the trailer.
inline std::string TextSection(const std::string& built) {
    std::string bytes = ReadTextFile(built);
    long long start = std::stoll(bytes.substr(bytes.size() - 11, 10));
    return bytes.substr(static_cast<size_t>(start), bytes.size() - 15 - static_cast<size_t>(start));
}

inline std::vector<std::string> TextLines(const std::string& built) {
    std::vector<std::string> lines = SplitText(TextSection(built), "\r\n");
    lines.pop_back();  // after the last CR LF
    return lines;
}

// The bytes a built file stores at `offset`, `size` long (both as the index text gives them).
inline std::string StoredBytes(const std::string& built, const std::string& offset,
                               const std::string& size) {
    return ReadTextFile(built).substr(std::stoul(offset), std::stoul(size));
}

// A build that asks nothing: every question takes its silent answer.
inline BuildRequest Silent(const std::string& output, bool slideshow = false) {
    BuildRequest request;
    request.SCRFile = output;
    request.Slideshow = slideshow;
    request.NoMsgBox = true;
    return request;
}

// The files in a folder, hidden ones included, by name.
inline std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tess::testing
