/*
 * Keeps the Create Screensaver dialog's state in the settings store under one section, and turns
 * that state into names, checks and a build request. ReadCreateDialogState and
 * WriteCreateDialogState use the same keys, so whatever one writes the other reads back. The two
 * names are stored per project, under the project's path and under "Setup" plus that path. The
 * name helpers cut extensions through ExtensionStart, which looks only at the part after the last
 * '/'. CreateAllowed and CreateCheckMessage judge the names with blanks trimmed, and
 * CreateDialogRequest maps the usage to the request's distribution fields and cabinet format.
 */
#include "maker/saver_build/build_dialog_rules.h"

#include "common/maker_settings.h"
#include "common/text.h"
#include "common/trace_log.h"
#include "maker/saver_build/build_texts.h"

namespace tess {

namespace {

// Put in front of the project path to form the key of the remembered setup name, so "/p/a.tvp"
// gives "Setup/p/a.tvp".
const std::string kSetupKeyPrefix = "Setup";

// Where the extension of a path's file part starts; npos when it has none.
size_t ExtensionStart(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last '/' belongs to a folder. For "/x.d/song" the dot is at 2 and the slash
    // at 4, so there is no extension; "/x/s.tvp" gives 4. Only '/' counts as a separator.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string_view::npos;
    return dot;
}

// Keeps everything before the extension; substr with npos keeps the whole path when there is none.
std::string WithoutExtension(std::string_view path) {
    return std::string(path.substr(0, ExtensionStart(path)));
}

// The fallback goes in as "1" or "0", and any stored text other than "0" reads as on.
bool ReadFlag(const SettingsStore& store, const std::string& key, bool fallback) {
    return store.Read(kMakerSettingsApp, kCreateDialogSection, key, fallback ? "1" : "0") != "0";
}

int ReadNumber(const SettingsStore& store, const std::string& key, int fallback) {
    // Read with no fallback, so an absent or empty value is recognised here and becomes the
    // fallback.
    const std::string text = store.Read(kMakerSettingsApp, kCreateDialogSection, key);
    try {
        // std::stoi takes a leading number, so "2x" reads as 2. It throws on text with no leading
        // number or beyond int's range.
        return text.empty() ? fallback : std::stoi(text);
    } catch (...) {
        TraceCaughtError("ReadCreateDialogState");
        return fallback;  // a damaged value reads as the default
    }
}

}  // namespace

CreateDialogState ReadCreateDialogState(const SettingsStore& store,
                                        const std::string& projectPath) {
    CreateDialogState state;
    // Only 1 means slideshow; WriteCreateDialogState stores "1" or "0".
    state.slideshow = ReadNumber(store, "FileType", 0) == 1;
    const int usage = ReadNumber(store, "LocalUsage", 0);
    // Reverses the enum numbering that WriteCreateDialogState writes. Any other number, such as 3
    // or a negative, falls back to Local.
    state.usage = usage == 1   ? BuildUsage::SelfExtracting
                  : usage == 2 ? BuildUsage::MediaPackage
                               : BuildUsage::Local;
    state.packageFormat =
        store.Read(kMakerSettingsApp, kCreateDialogSection, "PackageFormat", "CD-ROM");
    state.saveBeforeCreate = ReadFlag(store, "SaveBeforeCreate", true);
    state.installAfterCreate = ReadFlag(store, "InstallAfterCreate", true);
    state.includeFlash = ReadFlag(store, "IncludeFlash", false);
    state.overwriteFile = ReadFlag(store, "OverwriteFile", false);
    state.generateReport = ReadFlag(store, "GenerateReport", true);
    // Names are kept only per project, so a project without a path gets empty names and no
    // defaults.
    if (!projectPath.empty()) {
        state.saverName = store.Read(kMakerSettingsApp, kCreateDialogSection, projectPath);
        state.setupName =
            store.Read(kMakerSettingsApp, kCreateDialogSection, kSetupKeyPrefix + projectPath);
        // An empty remembered name counts as none, so "/p/a.tvp" then gets "/p/a.scr" and
        // "/p/aSetup.exe".
        if (state.saverName.empty())
            state.saverName = DefaultSaverName(projectPath, state.slideshow);
        if (state.setupName.empty())
            state.setupName = DefaultSetupName(projectPath);
    }
    return state;
}

void WriteCreateDialogState(SettingsStore& store, const std::string& projectPath,
                            const CreateDialogState& state) {
    auto write = [&store](const std::string& key, const std::string& value) {
        store.Write(kMakerSettingsApp, kCreateDialogSection, key, value);
    };
    auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    write("FileType", state.slideshow ? "1" : "0");
    // Writes the enum's value 0, 1 or 2, which ReadCreateDialogState maps back.
    write("LocalUsage", std::to_string(static_cast<int>(state.usage)));
    write("PackageFormat", state.packageFormat);
    write("SaveBeforeCreate", flag(state.saveBeforeCreate));
    write("InstallAfterCreate", flag(state.installAfterCreate));
    write("IncludeFlash", flag(state.includeFlash));
    write("OverwriteFile", flag(state.overwriteFile));
    write("GenerateReport", flag(state.generateReport));
    if (!projectPath.empty()) {
        write(projectPath, state.saverName);
        write(kSetupKeyPrefix + projectPath, state.setupName);
    }
}

std::string DefaultSaverName(std::string_view projectPath, bool slideshow) {
    // For example, "/p/show.tvp" as a slideshow gives "/p/show.exe". A path with no extension just
    // gets ".exe" or ".scr" appended.
    return WithoutExtension(projectPath) + std::string(OutputExtension(slideshow));
}

std::string DefaultSetupName(std::string_view projectPath) {
    // "/p/show.tvp" gives "/p/showSetup.exe", with no separator before "Setup".
    return WithoutExtension(projectPath) + "Setup.exe";
}

std::string SwapOutputExtension(std::string_view name, bool slideshow) {
    // A blank field is returned untouched, so switching the type does not fill it with a bare
    // ".scr" or ".exe".
    if (TrimBlanks(name).empty())
        return std::string(name);
    return WithoutExtension(name) + std::string(OutputExtension(slideshow));
}

bool CreateAllowed(BuildUsage usage, std::string_view saverName, std::string_view setupName) {
    // Names made only of blanks count as missing.
    const bool hasSaver = !TrimBlanks(saverName).empty();
    if (usage == BuildUsage::Local)
        return hasSaver;
    return hasSaver && !TrimBlanks(setupName).empty();
}

std::optional<std::string> CreateCheckMessage(const CreateDialogState& state) {
    const std::string_view saver = TrimBlanks(state.saverName);
    // Local builds need only the saver's name; the setup name and folder are not looked at.
    if (state.usage == BuildUsage::Local) {
        if (saver.empty())
            return "Cannot build Screensaver because the 'File Name' has not been specified.";
        return std::nullopt;
    }
    const std::string_view setup = TrimBlanks(state.setupName);
    // Checked only for slideshows, whose output and setup program are both ".exe" files. The
    // trimmed texts are compared as typed, so two different spellings of one path pass.
    if (state.slideshow && !saver.empty() && saver == setup)
        return "Cannot start creation. Slideshow Name and Self-Extracting EXE Name must either "
               "be: \r\n- placed in seperate folders or, \r\n- named differently.";
    // The folder is where the self-extracting program goes, typed or chosen with its button.
    const bool noName = setup.empty();
    // A setup name with no '/', such as "Setup.exe", has no folder; "/Setup.exe" gives "/" and
    // passes.
    const bool noFolder = FolderOf(setup).empty();
    if (noName && noFolder)
        return "Cannot build Screensaver because the 'File Name' and the 'Folder' have not been "
               "specified.";
    if (noName)
        return "Cannot build Screensaver because the 'File Name' has not been specified.";
    // A name without any '/' lands here.
    if (noFolder)
        return "Cannot build Screensaver because the 'Folder' has not been specified.";
    return std::nullopt;
}

int MediaPackageCabFormat(std::string_view format) {
    // Blanks are dropped and case is folded first, so "1.44 MB" becomes "1.44mb" and gives
    // 1457664.
    const std::string key = ToLowerAscii(ReplaceAll(format, " ", ""));
    if (key == "1.44mb")
        return 1457664;
    if (key == "1.2mb")
        return 1213952;
    if (key == "2.88mb")
        return 2915328;
    if (key == "720kb")
        return 730112;
    // Any other text, "CD-ROM" included, gives 1, the CD-ROM format.
    return 1;
}

BuildRequest CreateDialogRequest(const CreateDialogState& state, const std::string& title) {
    BuildRequest request;
    request.SCRFile = state.saverName;
    request.Title = title;
    request.Install = state.installAfterCreate;  // the build installs screensavers only
    request.OverwriteFile = state.overwriteFile;
    request.IncludeFlash = state.includeFlash;
    request.GenerateReport = true;
    request.Slideshow = state.slideshow;
    // Local builds use format 1 and leave every distribution field at its default.
    if (state.usage == BuildUsage::Local) {
        request.CabFormat = 1;
        return request;
    }
    request.Distribution = true;
    // Self-extracting builds get format 0, which PackageReportHead reports as a self-extracting
    // program. Media packages get a disk size or 1.
    request.CabFormat =
        state.usage == BuildUsage::MediaPackage ? MediaPackageCabFormat(state.packageFormat) : 0;
    request.CreateFolders = true;
    // The one overwrite flag covers both the saver file and the self-extracting program or
    // cabinets.
    request.OverWriteSelfEXEorCAB = state.overwriteFile;
    request.SelfEXE = state.setupName;
    return request;
}

SaveDialogRequest SaverBrowseDialog(bool slideshow, const std::string& folder) {
    return OutputSaveDialog(slideshow, folder);
}

SaveDialogRequest SetupBrowseDialog(bool slideshow, const std::string& folder) {
    // Same layout as OutputSaveDialog: title, filter, default extension and starting folder.
    if (slideshow)
        return {"Save Slideshow Self-Extracting EXE as...",
                "Slideshow Self-Extracting EXE (*.exe) | *.exe", "*.exe", folder};
    return {"Save Screensaver Self-Extracting EXE as...",
            "Screensaver Self-Extracting EXE (*.exe) | *.exe", "*.exe", folder};
}

std::string DialogFilter(std::string_view filter) {
    // "Screensaver (*.scr) | *.scr" becomes "Screensaver (*.scr)". Without a '|', the whole text
    // is trimmed.
    return std::string(TrimBlanks(filter.substr(0, filter.find('|'))));
}

std::string WithDefaultExtension(std::string_view name, std::string_view defaultExtension) {
    // An empty name stays empty and an existing extension is kept, so "show.txt" does not change.
    if (name.empty() || ExtensionStart(name) != std::string_view::npos)
        return std::string(name);
    std::string_view extension = defaultExtension;
    // The pattern's '*' is dropped, so "show" with "*.scr" becomes "show.scr".
    if (extension.starts_with('*'))
        extension.remove_prefix(1);
    return std::string(name) + std::string(extension);
}

std::string FolderOf(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos)
        return {};
    // A slash at position 0 keeps the root: "/b.scr" gives "/" and "/a/b.scr" gives "/a".
    return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

}  // namespace tess
