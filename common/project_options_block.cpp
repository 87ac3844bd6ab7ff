/*
 * Writes and reads the options block that ends a project file. Both SaveOptions forms take the
 * twelve labelled values and three component choices from a BlockSource. That source is built from
 * the project's own options or, when OptionsOwner is empty, from the stored defaults. The project
 * form writes the choices as they stand; the build form writes them from the target's needs and
 * may append the logo file. ReadOptions goes the other way, matching labels without regard to case
 * and ignoring any line it does not know.
 */
#include "common/project_options_block.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>

#include "common/clean_path.h"
#include "common/error_report.h"
#include "common/maker_settings.h"
#include "common/record_text.h"
#include "common/records.h"
#include "common/text.h"

namespace tess {

namespace {

constexpr std::string_view kOwner = "frmMain";
// Empty lines between the labelled values and the component lines; the reader passes over them
// because they hold no colon.
constexpr int kReservedLineCount = 4;
constexpr std::array<std::string_view, 3> kComponentLabels = {
    "LoadFlash:", "LoadRealPlayer:", "LoadMediaPlayer:"};

// Lines 1 to 12 of the block and the component choices, from the project's own options or from
// the stored defaults.
struct BlockSource {
    std::array<std::string, 12> values;
    // The text written after each component label: "0" means load and "1" means skip, the reverse
    // of loadComponent.
    std::array<std::string, 3> componentSettings;  // project mode text, inverted sense
    std::array<bool, 3> loadComponent{};
};

constexpr std::array<std::string_view, 12> kLabels = {
    "Name:",           "BusinessName:",   "WebSite:",
    "Email:",          "Phone:",          "Address:",
    "AdditionalInfo:", "AllowScrolling:", "AllowScrollingMusic:",
    "ShuffleSlides:",  "ShuffleMusic:",   "Logo:"};
constexpr size_t kAddressLine = 5, kAdditionalInfoLine = 6, kLogoLine = 11;

BlockSource FromOwnOptions(const ProjectOptions& options) {
    BlockSource source;
    source.values = {options.Name,
                     options.BusinessName,
                     options.WebSite,
                     options.Email,
                     options.Phone,
                     options.Address,
                     options.AdditionalInfo,
                     std::to_string(options.AllowScrolling),
                     std::to_string(options.AllowScrollingMusic),
                     std::to_string(options.ShuffleSlides),
                     std::to_string(options.ShuffleMusic),
                     options.Logo};
    source.loadComponent = {options.LoadFlash, options.LoadRealPlayer, options.LoadMediaPlayer};
    for (size_t i = 0; i < 3; ++i)
        source.componentSettings[i] = source.loadComponent[i] ? "0" : "1";
    return source;
}

BlockSource FromStoredDefaults(const SettingsStore& store) {
    BlockSource source;
    for (size_t i = 0; i < kLabels.size(); ++i) {
        // The settings key is the label without its colon, e.g. "BusinessName:" reads the key
        // "BusinessName".
        std::string key(kLabels[i].substr(0, kLabels[i].size() - 1));
        // Indices 7 to 10 (AllowScrolling through ShuffleMusic) are numbers and default to "0";
        // the text values default to empty.
        bool isNumber = i > kAdditionalInfoLine && i < kLogoLine;
        source.values[i] =
            store.Read(kMakerSettingsApp, kDefaultOptionsSection, key, isNumber ? "0" : "");
    }
    for (size_t i = 0; i < 3; ++i) {
        source.componentSettings[i] = store.Read(kMakerSettingsApp, kMainWindowSection,
                                                 "LoadControls" + std::to_string(i), "0");
        // Only a stored 1 turns a component off; the default "0" leaves it on.
        source.loadComponent[i] = LenientInteger(source.componentSettings[i]) != 1;
    }
    return source;
}

BlockSource SourceFor(const ProjectOptions& options, const SettingsStore& store) {
    BlockSource source =
        options.OptionsOwner.empty() ? FromStoredDefaults(store) : FromOwnOptions(options);
    // Address and AdditionalInfo hold real CR LF pairs that would split the block. They are
    // escaped here for both sources and restored by ApplyOptionLine.
    source.values[kAddressLine] = EscapeLineBreaks(source.values[kAddressLine]);
    source.values[kAdditionalInfoLine] = EscapeLineBreaks(source.values[kAdditionalInfoLine]);
    source.values[kLogoLine] = CleanPath(source.values[kLogoLine]);
    return source;
}

void AppendOptionLines(std::string& text, const BlockSource& source) {
    for (size_t i = 0; i < kLabels.size(); ++i)
        AppendLine(text, std::string(kLabels[i]) + source.values[i]);
    for (int i = 0; i < kReservedLineCount; ++i)
        AppendLine(text, "");
}

void AppendFileType(std::string& text, const ProjectOptions& options) {
    AppendLine(text, "FileType:" + std::to_string(options.FileType));
}

}  // namespace

void SaveOptions(std::string& text, const ProjectOptions& options, const SettingsStore& store,
                 ProjectProgress& progress) {
    try {
        progress.SetStatusText("Saving options...");
        BlockSource source = SourceFor(options, store);
        AppendOptionLines(text, source);
        // The project form writes each stored choice as it is, so a later load restores it.
        for (size_t i = 0; i < 3; ++i)
            AppendLine(text, std::string(kComponentLabels[i]) + source.componentSettings[i]);
        AppendFileType(text, options);
    } catch (...) {
        RethrowChained(kOwner, "SaveOptions");
    }
}

void SaveOptions(std::string& text, const ProjectOptions& options, const SettingsStore& store,
                 const BuildTarget& target, ProjectProgress& progress) {
    try {
        progress.SetStatusText("Saving options...");
        AppendLine(text, kOptionsMarker);
        BlockSource source = SourceFor(options, store);
        AppendOptionLines(text, source);
        // A component the target does not need is written "1". A needed component is written "0"
        // only when it is to be loaded; otherwise no line is written for it at all.
        const std::array<bool, 3> needed = {target.needs.flash, target.needs.realPlayer,
                                            target.needs.mediaPlayer};
        for (size_t i = 0; i < 3; ++i) {
            if (!needed[i])
                AppendLine(text, std::string(kComponentLabels[i]) + "1");
            else if (source.loadComponent[i])
                AppendLine(text, std::string(kComponentLabels[i]) + "0");
        }
        AppendFileType(text, options);

        // The stored default logo is embedded too: the block names it either way, and a player
        // can only show a logo that travels with it.
        const std::string& logo = source.values[kLogoLine];
        std::error_code ignored;
        // The error_code form keeps is_regular_file from throwing; a missing logo just leaves out
        // the LogoFileName line.
        if (!logo.empty() && std::filesystem::is_regular_file(logo, ignored)) {
            AppendedFile appended = target.appendFile(logo);
            // Names the logo with the size and offset that appendFile reports, each part ending in
            // ";" as the record fields do.
            AppendLine(text, "LogoFileName:" + logo + ";" + std::to_string(appended.size) + ";" +
                                 std::to_string(appended.offset) + ";");
        }
    } catch (...) {
        RethrowChained(kOwner, "SaveOptions");
    }
}

namespace {

int16_t ToOptionInteger(std::string_view value) {
    // Clamps before narrowing, so "70000" becomes 32767 instead of wrapping.
    return static_cast<int16_t>(std::clamp<long long>(LenientInteger(value), INT16_MIN, INT16_MAX));
}

void ApplyOptionLine(std::string_view line, ProjectOptions& options) {
    size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return;
    // Unknown labels, FileType and LogoFileName among them, fall through every branch and change
    // nothing.
    std::string label = ToLowerAscii(line.substr(0, colon));
    std::string_view value = line.substr(colon + 1);

    if (label == "name")
        options.Name = value;
    else if (label == "businessname")
        options.BusinessName = value;
    else if (label == "website")
        options.WebSite = value;
    else if (label == "email")
        options.Email = value;
    else if (label == "phone")
        options.Phone = value;
    else if (label == "address")
        options.Address = RestoreLineBreaks(value);
    else if (label == "additionalinfo")
        options.AdditionalInfo = RestoreLineBreaks(value);
    else if (label == "allowscrolling")
        options.AllowScrolling = ToOptionInteger(value);
    else if (label == "allowscrollingmusic")
        options.AllowScrollingMusic = ToOptionInteger(value);
    else if (label == "shuffleslides")
        options.ShuffleSlides = ToOptionInteger(value);
    else if (label == "shufflemusic")
        options.ShuffleMusic = ToOptionInteger(value);
    else if (label == "logo")
        options.Logo = value;
    else if (label == "loadflash")
        options.LoadFlash = LenientInteger(value) != 1;
    else if (label == "loadrealplayer")
        options.LoadRealPlayer = LenientInteger(value) != 1;
    else if (label == "loadmediaplayer")
        options.LoadMediaPlayer = LenientInteger(value) != 1;
}

}  // namespace

void ReadOptions(LineReader& lines, ProjectOptions& options) {
    try {
        // Runs to the end of the text; Next decodes each line first, so values arrive as UTF-8.
        while (std::optional<std::string> line = lines.Next())
            ApplyOptionLine(*line, options);
    } catch (...) {
        RethrowChained(kOwner, "ReadOptions");
    }
}

// For an options block held on its own, outside a project file.
void ReadOptions(std::string_view text, ProjectOptions& options) {
    LineReader lines(text);
    ReadOptions(lines, options);
}

}  // namespace tess
