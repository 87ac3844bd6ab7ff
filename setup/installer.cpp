/*
 * Installs a show package and uninstalls it again through a log of items. Install::Run checks the
 * setup list, unpacks the cabinet into a private staging folder and checks the runtime packages.
 * It installs the shared Flash runtime when asked and removes an earlier install of the same id.
 * It then moves the program and this setup program into the show's folder and registers a
 * screensaver or writes a slideshow's menu entries. Items are appended to logged_ as the install
 * goes, so Fail can undo exactly those, and the log file is written last from the same list.
 * UninstallShow reads that log back and removes its items through RemoveLogged.
 */
#include "setup/installer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/atomic_file.h"
#include "common/desktop_exec.h"
#include "common/text.h"
#include "maker/saver_build/install_xscreensaver.h"
#include "maker/saver_build/package/cabinet_reader.h"
#include "maker/saver_build/package/flash_component.h"
#include "setup/flash_install.h"
#include "setup/install_log.h"
#include "setup/setup_list_reader.h"

namespace tess::setup {

namespace fs = std::filesystem;

namespace {

std::string ReadText(const std::string& path, bool& found) {
    std::string bytes;
    // found is true only when ReadWholeFile reports Read, so callers can tell an absent or
    // unreadable file from an empty one.
    found = ReadWholeFile(path, bytes) == FileReadResult::Read;
    return bytes;
}

std::string LaunchEntry(const std::string& name, const std::string& exec,
                        const std::string& comment) {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nComment=" + comment +
           "\nExec=" + exec + "\nTerminal=false\nCategories=AudioVideo;Player;\n";
}

// A private folder under the installation root for unpacking: no one else can plant a file in
// it, and moving out of it into the show's folder stays on one file system.
std::string MakeStaging(const InstallPlaces& places) {
    if (!MakeFolders(places.Root(), 0700))
        return "";
    std::string pattern = places.Root() + "/.setup-XXXXXX";
    // mkdtemp replaces the six X characters in place and creates the folder with mode 0700. On
    // failure the empty result makes Run stop before unpacking.
    return ::mkdtemp(pattern.data()) ? pattern : "";
}

// The show's folder, made and checked: a symbolic link anywhere below the root that leads out
// of it would let the install write elsewhere.
bool MakeShowFolder(const InstallPlaces& places, const std::string& folder) {
    if (!MakeFolders(folder, 0755))
        return false;
    std::error_code error;
    // canonical resolves every link, so a folder reached through a link that leads out of the root
    // gets a real path outside it, and the check fails.
    const fs::path root = fs::canonical(places.Root(), error);
    const fs::path real = fs::canonical(folder, error);
    return !error && IsInside(real.string(), root.string());
}

bool CopyExecutable(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error)
        return false;
    // The mode is 0755 whatever the source's mode was, so the copied uninstaller can be run.
    fs::permissions(to,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    error);
    return !error;
}

// Removes what a log names, within the places the setup program writes to.
void RemoveLogged(const std::vector<LoggedItem>& items, SetupEnvironment& environment) {
    const InstallPlaces& places = environment.places;
    // Only paths strictly inside the data root or the applications folder are touched, so a log
    // naming any other path removes nothing there.
    auto ours = [&](const std::string& path) {
        return IsInside(path, places.Root()) || IsInside(path, places.Applications());
    };
    // Shared items match neither branch, so the Flash runtime is left in place.
    for (const LoggedItem& item : items) {
        // An XScreenSaver item names the program, not a file to delete. Its entry is taken out of
        // ~/.xscreensaver, and the file is rewritten only when that changed it.
        if (item.kind == LoggedKind::XScreenSaver) {
            bool found = false;
            const std::string file = places.XScreenSaverFile();
            const std::string text = ReadText(file, found);
            const std::string edited = found ? RemoveFromXScreenSaver(text, item.path) : text;
            if (found && edited != text)
                WriteFileAtomically(file, edited, 0644);
        } else if (item.kind == LoggedKind::File && ours(item.path)) {
            ::unlink(item.path.c_str());
        }
    }
    // Folders last, deepest first, and only when empty.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        // Walking backwards works because LogNewFolders logs parents before children and files
        // after their folder. rmdir leaves any folder that still holds something not logged.
        if (item->kind == LoggedKind::Folder && ours(item->path))
            ::rmdir(item->path.c_str());
    }
}

class Install {
  public:
    Install(const std::string& setupFolder, SetupEnvironment& environment)
        : setupFolder_(setupFolder), environment_(environment) {}
    // Runs on every exit from Run, success or failure. It removes the staging folder with whatever
    // is still in it, such as an old Flash runtime swapped out of place.
    ~Install() {
        std::error_code ignored;
        if (!staging_.empty())
            fs::remove_all(staging_, ignored);
    }

    SetupResult Run();

  private:
    // Removes what this run has logged so far, then reports the failure. The Shared Flash runtime
    // stays, since RemoveLogged does not delete it.
    SetupResult Fail(const std::string& message) {
        RemoveLogged(logged_, environment_);
        return {false, message, ""};
    }
    void Log(LoggedKind kind, const std::string& path) { logged_.push_back({kind, path}); }
    // Each missing level of the show's folder, so that uninstalling removes it again.
    void LogNewFolders(const std::string& folder);

    const std::string setupFolder_;
    SetupEnvironment& environment_;
    // Empty until MakeStaging succeeds, and the destructor removes it only when set.
    std::string staging_;
    // Items in the order they were made. Fail undoes them, and the log file is written from them.
    std::vector<LoggedItem> logged_;
};

// Walks up from folder while it is still inside the root and collects the levels that do not exist
// yet. With only the root present, root/shows/id yields root/shows/id and root/shows, which are
// then logged reversed, parents first. This has to run before the folders are made.
void Install::LogNewFolders(const std::string& folder) {
    std::vector<std::string> levels;
    for (fs::path level = folder; IsInside(level.string(), environment_.places.Root());
         level = level.parent_path()) {
        if (!fs::exists(level))
            levels.push_back(level.string());
    }
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        Log(LoggedKind::Folder, *level);
}

SetupResult Install::Run() {
    const InstallPlaces& places = environment_.places;
    // A relative HOME gives a relative dataHome, which is rejected here before anything is
    // written.
    if (places.dataHome.empty() || places.dataHome[0] != '/')
        return {false, "HOME does not name an absolute folder, so there is nowhere to install.",
                ""};
    bool found = false;
    const std::string listText = ReadText(setupFolder_ + "/setup.lst", found);
    if (!found)
        return {false, "There is no setup list (setup.lst) in " + setupFolder_ + ".", ""};
    const SetupListRead list = ReadSetupList(listText);
    if (!list.problem.empty())
        return {false, list.problem, ""};
    const SetupPlan& plan = list.plan;
    // The id names the show's folder, its log and its menu entries, so an unusable program name
    // stops the install before anything is made.
    const std::string id = InstallId(plan.program);
    if (id.empty())
        return {false, "The setup list names no usable program (" + plan.program + ").", ""};
    environment_.status("Install - Tessavue " + plan.title);
    environment_.status("Made with Tessavue -  Copying Files, please stand by.");

    if (!CabinetReaderAvailable()) {
        // Everything the show could need, as its media cannot be read yet.
        std::vector<std::string> missing = MissingPackages({true, true}, environment_.probe);
        // The cabinet package goes first unless the probe already listed it, so it appears once.
        if (std::find(missing.begin(), missing.end(), kCabinetPackage) == missing.end())
            missing.insert(missing.begin(), kCabinetPackage);
        return {false, MissingRuntimeText(plan.title, missing), ""};
    }
    staging_ = MakeStaging(places);
    if (staging_.empty())
        return {false, "No folder for unpacking could be made in " + places.Root() + ".", ""};
    const std::string problem = ExtractCabinet(setupFolder_ + "/" + plan.cabinet, staging_);
    if (!problem.empty())
        return {false, problem + "\nNothing was installed.", ""};
    const std::string unpacked = staging_ + "/" + plan.program;
    struct stat info {};
    // lstat with S_ISREG rejects a link or a folder under the program's name, so only a plain
    // unpacked file is moved into place.
    if (::lstat(unpacked.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return {false, "The cabinet does not hold " + plan.program + ". Nothing was installed.",
                ""};
    // Media are read from the unpacked program itself, while it is still in staging.
    const std::vector<std::string> missing =
        MissingPackages(MediaOfShow(unpacked), environment_.probe);
    if (!missing.empty())
        return {false, MissingRuntimeText(plan.title, missing), ""};
    // The shared Flash runtime first: when it cannot be installed, nothing of the show is.
    std::string flashMessage;
    if (plan.flashComponent) {
        const FlashInstallResult flash =
            InstallFlashComponent(staging_ + "/" + std::string(kFlashComponentFolder), places);
        if (flash.outcome == FlashInstall::Failed)
            return {false, flash.message + "\nNothing was installed.", ""};
        flashMessage = "\n" + flash.message;
        // Shared is logged for Kept as well as Installed, so uninstalling can say that the runtime
        // stays.
        Log(LoggedKind::Shared, FlashComponentTarget(places));
    }

    // An earlier install with the same id is removed through its own log, so files it had that
    // this package lacks do not linger.
    if (fs::exists(places.LogPath(id))) {
        environment_.status("Replacing the installed " + plan.title + "...");
        // Its final rmdir of the root fails here, because the staging folder still lies inside it.
        UninstallShow(id, environment_);
    }

    const std::string folder = places.ShowFolder(id);
    // The missing levels are logged before MakeShowFolder creates them, since afterwards they
    // would all exist.
    LogNewFolders(folder);
    if (!MakeShowFolder(places, folder))
        return Fail("The folder " + folder + " could not be made, or leads outside " +
                    places.Root() + ". Nothing was installed.");
    const std::string program = folder + "/" + plan.program;
    ::chmod(unpacked.c_str(), 0755);
    if (::rename(unpacked.c_str(), program.c_str()) != 0)
        return Fail("The show could not be copied to " + program + ".");
    Log(LoggedKind::File, program);
    const std::string uninstaller = folder + "/tesssetup";
    if (!environment_.selfPath.empty()) {
        // The uninstaller is copied into staging first and then renamed, so it appears in the
        // show's folder whole, never half-written.
        const std::string staged = staging_ + "/tesssetup";
        if (!CopyExecutable(environment_.selfPath, staged) ||
            ::rename(staged.c_str(), uninstaller.c_str()) != 0)
            return Fail("The uninstall program could not be copied to " + uninstaller + ".");
        Log(LoggedKind::File, uninstaller);
    }

    std::string message;
    if (plan.slideshow) {
        const std::string applications = places.Applications();
        // The applications folder is logged only when missing, so uninstalling removes it only if
        // this install made it and it is empty again.
        LogNewFolders(applications);
        MakeFolders(applications, 0755);
        // The names carry the id: "myshow" gives tessavue-myshow.desktop and
        // tessavue-myshow-uninstall.desktop.
        const std::string launcher = applications + "/tessavue-" + id + ".desktop";
        const std::string remover = applications + "/tessavue-" + id + "-uninstall.desktop";
        if (!WriteFileAtomically(launcher,
                                 LaunchEntry(plan.title, DesktopExecArgument(program),
                                             "Slideshow made with Tessavue"),
                                 0644))
            return Fail("The menu entry " + launcher + " could not be written.");
        Log(LoggedKind::File, launcher);
        if (!environment_.selfPath.empty()) {
            if (!WriteFileAtomically(
                    remover,
                    LaunchEntry("Uninstall " + plan.title,
                                DesktopExecArgument(uninstaller) + " --uninstall " + id,
                                "Removes " + plan.title),
                    0644))
                return Fail("The menu entry " + remover + " could not be written.");
            Log(LoggedKind::File, remover);
        }
        message = "The slideshow \"" + plan.title + "\" was installed in " + folder +
                  " and added to the applications menu.";
    } else {
        XScreenSaverInstaller installer(
            XScreenSaverPlaces{places.XScreenSaverFile(), environment_.xscreensaverDefaults},
            environment_.findProgram, [](const std::string&) {});
        InstallResult registered = installer.Install(program);
        // A failed registration does not fail the install. The show stays, and no XScreenSaver
        // item is logged, so uninstalling leaves ~/.xscreensaver alone.
        if (registered.installed) {
            Log(LoggedKind::XScreenSaver, program);
            message = "The screensaver \"" + plan.title + "\" was installed in " + folder +
                      " and is now XScreenSaver's screensaver.";
        } else {
            message = "The screensaver \"" + plan.title + "\" was installed in " + folder +
                      ", but it is not registered with XScreenSaver: " + registered.problem;
        }
    }

    const std::string log = places.LogPath(id);
    // The log's folder is logged before it is made, and the log lists itself, so uninstalling also
    // removes the log's folder when it is empty.
    LogNewFolders(fs::path(log).parent_path().string());
    MakeFolders(fs::path(log).parent_path().string(), 0755);
    logged_.push_back({LoggedKind::File, log});
    // The log is written last, from the complete list. If writing fails, Fail removes everything
    // logged, the log path included.
    if (!WriteFileAtomically(log, InstallLogText(logged_), 0644))
        return Fail("The record of the installation " + log + " could not be written.");
    message += flashMessage;
    message += "\nTo remove it, run: " + DesktopExecArgument(uninstaller) + " --uninstall " + id;
    // This happens only after the log is written. An empty selfPath just makes that unlink fail.
    if (environment_.removePackage) {
        for (const std::string& file : {setupFolder_ + "/setup.lst",
                                        setupFolder_ + "/" + plan.cabinet, environment_.selfPath})
            ::unlink(file.c_str());
    }
    return {true, message, id};
}

}  // namespace

SetupEnvironment SystemSetupEnvironment() {
    SetupEnvironment environment;
    environment.places = PlacesFromEnvironment();
    environment.probe = SystemProbe();
    std::error_code error;
    // /proc/self/exe names this running program. When it cannot be read, selfPath stays empty and
    // Run installs no uninstaller and no uninstall menu entry.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        environment.selfPath = self.string();
    environment.findProgram = FindProgramInPath;
    return environment;
}

SetupResult InstallPackage(const std::string& setupFolder, SetupEnvironment& environment) {
    // The Install object lives only for this call, so its destructor removes the staging folder
    // once Run has returned.
    return Install(setupFolder, environment).Run();
}

SetupResult UninstallShow(const std::string& id, SetupEnvironment& environment) {
    // An id that InstallId would change (a slash, a space, an extension) is refused, so LogPath
    // cannot be led outside the installed folder.
    if (id.empty() || InstallId(id) != id)
        return {false, "\"" + id + "\" is not the name of an installed show.", ""};
    const std::string log = environment.places.LogPath(id);
    bool found = false;
    const std::string text = ReadText(log, found);
    if (!found)
        return {false, "No show named \"" + id + "\" is installed for this user.", ""};
    const std::vector<LoggedItem> items = ReadInstallLog(text);
    // Removal goes by the log alone: lines that did not parse touch nothing.
    RemoveLogged(items, environment);
    ::unlink(log.c_str());
    std::string kept;
    for (const LoggedItem& item : items) {
        if (item.kind == LoggedKind::Shared && fs::exists(item.path))
            kept += "\nThe Flash runtime in " + item.path + " stays: other shows may use it.";
    }
    // The shared folders go with the last show.
    for (const std::string& folder :
         {fs::path(log).parent_path().string(), environment.places.Root() + "/shows",
          environment.places.Root()})
        ::rmdir(folder.c_str());
    return {true, "\"" + id + "\" was uninstalled." + kept, id};
}

}  // namespace tess::setup
