/*
 * Moves project options between the project, the options dialog and the maker's settings, and
 * checks and recreates default folders. TextFields and SwitchFields return pointers in the same
 * order as kTextKeys and kSwitchKeys, so each loop pairs a key with its field by index.
 * OptionsShown fills a project without an owner from the stored defaults, and AppliedOptions turns
 * the dialog's values into the project's. Warnings and components are stored under the main window
 * section, each with its own encoding. The line-break helpers convert between stored CRLF text,
 * editor LF text and single-line fields.
 */
#include "maker/core/options_rules.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "common/atomic_file.h"
#include "common/clean_path.h"
#include "common/maker_settings.h"
#include "common/text.h"

namespace tess::maker {

namespace {

// The order must match TextFields, and AppliedOptions treats the last two entries as the
// multi-line fields.
constexpr std::array<std::string_view, 7> kTextKeys = {
    "Name", "BusinessName", "WebSite", "Email", "Phone", "Address", "AdditionalInfo"};
// The order must match SwitchFields.
constexpr std::array<std::string_view, 4> kSwitchKeys = {"AllowScrolling", "AllowScrollingMusic",
                                                         "ShuffleSlides", "ShuffleMusic"};

// The pointers point into o, so they are valid only while that object lives; callers take a local
// copy first.
std::array<std::string*, 7> TextFields(ProjectOptions& o) {
    return {&o.Name,  &o.BusinessName, &o.WebSite,       &o.Email,
            &o.Phone, &o.Address,      &o.AdditionalInfo};
}

std::array<int16_t*, 4> SwitchFields(ProjectOptions& o) {
    return {&o.AllowScrolling, &o.AllowScrollingMusic, &o.ShuffleSlides, &o.ShuffleMusic};
}

std::string Key(std::string_view key) {
    return std::string(key);
}

std::string ComponentKey(int index) {
    return "LoadControls" + std::to_string(index);
}

int16_t ZeroOrOne(long long value) {
    // Any nonzero value becomes 1, e.g. -1 or 256 gives 1.
    return value != 0 ? 1 : 0;
}

}  // namespace

ProjectOptions OptionsShown(const ProjectOptions& project, const SettingsStore& store) {
    // A project with an owner shows its own options. One without an owner takes its texts,
    // switches and logo from the stored defaults, and its other fields stay unchanged.
    if (!project.OptionsOwner.empty())
        return project;
    ProjectOptions shown = project;
    const auto texts = TextFields(shown);
    for (std::size_t i = 0; i < kTextKeys.size(); ++i)
        *texts[i] = store.Read(kMakerSettingsApp, kDefaultOptionsSection, Key(kTextKeys[i]));
    const auto switches = SwitchFields(shown);
    for (std::size_t i = 0; i < kSwitchKeys.size(); ++i) {
        *switches[i] = ZeroOrOne(LenientInteger(
            store.Read(kMakerSettingsApp, kDefaultOptionsSection, Key(kSwitchKeys[i]), "0")));
    }
    shown.Logo = store.Read(kMakerSettingsApp, kDefaultOptionsSection, "Logo");
    return shown;
}

ProjectOptions AppliedOptions(const ProjectOptions& current, const ProjectOptions& edited,
                              const ComponentSwitches& components) {
    ProjectOptions applied = current;
    // This copy exists because TextFields needs a non-const object.
    ProjectOptions source = edited;
    const auto from = TextFields(source);
    const auto to = TextFields(applied);
    for (std::size_t i = 0; i < from.size(); ++i) {
        // Multi-line texts keep their breaks as CRLF; in the others each break becomes a blank.
        const bool multiLine = i >= 5;  // Address, AdditionalInfo
        *to[i] = multiLine ? StoredLineBreaks(*from[i]) : SingleLine(*from[i]);
    }
    const auto switchesFrom = SwitchFields(source);
    const auto switchesTo = SwitchFields(applied);
    for (std::size_t i = 0; i < switchesFrom.size(); ++i)
        *switchesTo[i] = ZeroOrOne(*switchesFrom[i]);
    applied.Logo = SingleLine(edited.Logo);
    // The component switches are taken by index 0, 1 and 2, the same order as LoadControls0 to
    // LoadControls2 in the settings.
    applied.LoadFlash = components[0];
    applied.LoadRealPlayer = components[1];
    applied.LoadMediaPlayer = components[2];
    // An empty owner becomes "unknown", so OptionsShown no longer replaces these options with the
    // stored defaults.
    if (applied.OptionsOwner.empty())
        applied.OptionsOwner = "unknown";
    return applied;
}

void StoreDefaultOptions(SettingsStore& store, const ProjectOptions& options) {
    // This copy exists because TextFields and SwitchFields need a non-const object.
    ProjectOptions copy = options;
    const auto texts = TextFields(copy);
    for (std::size_t i = 0; i < kTextKeys.size(); ++i)
        store.Write(kMakerSettingsApp, kDefaultOptionsSection, Key(kTextKeys[i]), *texts[i]);
    const auto switches = SwitchFields(copy);
    for (std::size_t i = 0; i < kSwitchKeys.size(); ++i) {
        store.Write(kMakerSettingsApp, kDefaultOptionsSection, Key(kSwitchKeys[i]),
                    std::to_string(*switches[i]));
    }
    store.Write(kMakerSettingsApp, kDefaultOptionsSection, "Logo", copy.Logo);
}

WarningSwitches ReadWarnings(const SettingsStore& store) {
    WarningSwitches switches{};
    for (std::size_t i = 0; i < kWarningKeys.size(); ++i)
        switches[i] =
            store.Read(kMakerSettingsApp, kMainWindowSection, Key(kWarningKeys[i])) == "256";
    return switches;
}

void StoreWarnings(SettingsStore& store, const WarningSwitches& switches) {
    for (std::size_t i = 0; i < kWarningKeys.size(); ++i) {
        store.Write(kMakerSettingsApp, kMainWindowSection, Key(kWarningKeys[i]),
                    switches[i] ? "256" : "0");
    }
}

ComponentSwitches ReadComponents(const SettingsStore& store) {
    ComponentSwitches switches{};
    // Component 0 is always on. Components 1 and 2 are on unless their stored value reads as 1, so
    // the stored value works as an off switch.
    switches[0] = true;
    for (int i : {1, 2}) {
        switches[static_cast<std::size_t>(i)] =
            LenientInteger(
                store.Read(kMakerSettingsApp, kMainWindowSection, ComponentKey(i), "0")) != 1;
    }
    return switches;
}

bool StoreComponents(SettingsStore& store, const ComponentSwitches& switches) {
    bool changed = false;
    for (int i = 0; i < kComponentCount; ++i) {
        // The value is stored inverted: on writes "0" and off writes "1", which matches
        // ReadComponents.
        const std::string value = switches[static_cast<std::size_t>(i)] ? "0" : "1";
        const std::string stored =
            store.Read(kMakerSettingsApp, kMainWindowSection, ComponentKey(i), "0");
        // The comparison is made against the stored text before the write. A missing key counts as
        // "0", so an on switch with nothing stored is not a change. Every key is written, changed
        // or not.
        if (stored != value)
            changed = true;
        store.Write(kMakerSettingsApp, kMainWindowSection, ComponentKey(i), value);
    }
    return changed;
}

std::string StoredLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR, LF and CRLF each become one CRLF: "a\nb\r\nc\r" gives "a\r\nb\r\nc\r\n".
        if (text[i] == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string EditorLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CRLF and a lone CR become LF, and a lone LF passes through unchanged.
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string SingleLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each break, with CRLF counted as one, becomes a single blank: "a\r\nb\nc" gives "a b c".
        if (text[i] == '\r' || text[i] == '\n') {
            out += ' ';
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

FolderProblem CheckFolder(const std::string& path) {
    // A path of blanks only counts as empty.
    if (TrimBlanks(path).empty())
        return FolderProblem::Empty;
    std::error_code error;
    // This overload reports failures through error instead of throwing. A failed status does not
    // count as existing, so it gives Missing.
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return FolderProblem::Missing;
    if (!std::filesystem::is_directory(status))
        return FolderProblem::NotFolder;
    // Writing into a folder needs both write and search permission; access() checks them for the
    // real user.
    if (::access(path.c_str(), W_OK | X_OK) != 0)
        return FolderProblem::NotWritable;
    return FolderProblem::None;
}

std::string FolderProblemText(FolderProblem problem, std::string_view what,
                              const std::string& path) {
    const std::string head = "The default folder for " + std::string(what) + " ";
    switch (problem) {
        case FolderProblem::None:
            return {};
        case FolderProblem::Empty:
            return head + "is empty. Please choose a folder.";
        case FolderProblem::Missing:
            return head + "'" + path + "' does not exist. Please choose an existing folder.";
        case FolderProblem::NotFolder:
            return head + "'" + path + "' is a file, not a folder. Please choose a folder.";
        case FolderProblem::NotWritable:
            return head + "'" + path +
                   "' cannot be written to. Please choose a folder that you may write in.";
    }
    return {};
}

DefaultFolders ResetDefaultFolders(const UserFolders& folders) {
    DefaultFolders result;
    if (folders.documents.empty())
        return result;
    // These are the first run's paths, in the order projects, slides, music, but they are made
    // without regard to the first-run mark and are returned instead of stored. A result entry
    // stays empty when its folder cannot be made.
    const std::array<std::string, 3> wanted = {
        folders.documents + "/My Screensavers",
        folders.pictures.empty() ? folders.documents + "/My Pictures" : folders.pictures,
        folders.music.empty() ? folders.documents + "/My Music" : folders.music};
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const std::string clean = CleanPath(wanted[i]);
        if (MakeFolders(clean, 0755))
            result[i] = clean;
    }
    return result;
}

}  // namespace tess::maker
