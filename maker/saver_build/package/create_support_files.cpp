/*
 * Builds a setup package for a built screensaver or slideshow. PackageRun drives the steps in
 * order: refuse disk-size formats, pick the package folder (a private temporary one for the
 * self-extracting form) and the program name, clear leftovers, check the setup program and the
 * Flash component, write the directive files, copy the setup program, write the cabinet with live
 * progress and write the setup list; then, depending on the format, it makes a self-extracting
 * program, packs everything into a single cabinet, or stops there. Each path it makes is recorded
 * in created_ and removed, newest first, when a step fails or throws. The free functions compute
 * progress text and range and wrap a run as a reusable PackageStep.
 */
#include "maker/saver_build/package/create_support_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "common/error_report.h"
#include "common/maker_settings.h"
#include "common/record_text.h"
#include "common/records.h"
#include "common/text.h"
#include "common/trace_log.h"
#include "maker/saver_build/build_texts.h"
#include "maker/saver_build/package/cabinet_writer.h"
#include "maker/saver_build/package/directive_file.h"
#include "maker/saver_build/package/flash_component.h"
#include "maker/saver_build/package/package_names.h"
#include "maker/saver_build/package/setup_list.h"

namespace tess {

namespace fs = std::filesystem;

namespace {

// Added to the built file's length both in the bytes a cabinet is expected to reach and in the
// progress range.
constexpr long long kRuntimeAllowance = 1572864;  // the run-time files a cabinet also carried
// Progress units added by each preparation step through Advance.
constexpr int kStepProgress = 3;

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

long long LengthOf(const std::string& path) {
    struct stat info {};
    // Gives -1 for a missing file; CabinetPass clamps component lengths to 0 before adding them.
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// The stream is closed before the check so that a failed flush is reported too; the TessError
// makes Run remove what was created.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        throw TessError(errPathFileAccess, "The file " + path + " could not be written.");
}

// The cabinets of this name in the folder: name + ".CAB" and name + a number + ".CAB", sorted.
// Only names a package makes: another file that merely starts with the name is the user's.
std::vector<std::string> NumberedCabinets(const std::string& folder, const std::string& name) {
    std::vector<std::string> found;
    std::error_code error;
    // With the error_code form, an unreadable folder yields no entries instead of throwing.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() < name.size() + 4 || !file.starts_with(name) || !file.ends_with(".CAB"))
            continue;
        const std::string middle = file.substr(name.size(), file.size() - name.size() - 4);
        // An empty middle also passes, so for name "Saver", "Saver.CAB" and "Saver2.CAB" are kept
        // but "SaverOld.CAB" and "Saver.cab" are not.
        if (middle.find_first_not_of("0123456789") == std::string::npos)
            found.push_back(entry.path().string());
    }
    // The order is lexicographic ("Saver10.CAB" before "Saver2.CAB"); the callers here only remove
    // the cabinets or count them.
    std::sort(found.begin(), found.end());
    return found;
}

// One package build; its members hold the state shared by the steps. silent_ is declared before
// ask_, and when NoMsgBox is set ask_ refers to it, so no question reaches the user.
class PackageRun {
  public:
    PackageRun(const PackageJob& job, PackageEnvironment& environment)
        : job_(job),
          request_(job.request),
          environment_(environment),
          ask_(request_.NoMsgBox ? static_cast<BuildQuestions&>(silent_) : environment.questions),
          progress_(environment.progress) {}

    PackageResult Run();

  private:
    bool Steps();
    bool ChoosePackageFolder();
    bool ChooseSelfExe();
    bool CheckSupportFiles(std::string& setupProgram, bool& packageFlash, std::string& flash);
    bool CabinetPass(const std::string& directivePath, bool single);
    void Advance(int steps);
    void Fail(BuildBox box, BoxIcon icon, const std::string& text);
    void Stop();
    void RemoveCreated();
    void Created(const std::string& path) { created_.push_back(path); }

    const PackageJob& job_;
    const BuildRequest& request_;
    PackageEnvironment& environment_;
    SilentBuildQuestions silent_;
    BuildQuestions& ask_;
    BuildProgress& progress_;
    PackageNames names_;
    std::string selfExe_;
    std::string privateFolder_;  // the self-extracting form's own folder, removed at the end
    std::vector<std::string> created_;
    // value_ is the current progress value and only grows within a cabinet pass; range_ is the
    // progress maximum, set in step 6 and 0 before it.
    int value_ = 0;
    int range_ = 0;
    PackageResult result_;
};

void PackageRun::Advance(int steps) {
    value_ += steps;
    progress_.SetProgressValue(value_);
}

// Only the first line of the text becomes failureText; the full text is shown in a box unless
// NoMsgBox is set.
void PackageRun::Fail(BuildBox box, BoxIcon icon, const std::string& text) {
    result_.completed = false;
    result_.failureText = FirstLine(text);
    if (!request_.NoMsgBox)
        ask_.Ask({box, text, BoxButtons::Ok, icon, BoxAnswer::Ok, ""});
}

void PackageRun::Stop() {
    result_.completed = false;
    result_.failureText = std::string(kBuildStopped);
}

// What a package that is not complete leaves behind: nothing of its own.
void PackageRun::RemoveCreated() {
    std::error_code ignored;
    // Newest first, so each path goes before anything made earlier; the ignored error_code keeps
    // paths that are already gone from throwing.
    for (auto path = created_.rbegin(); path != created_.rend(); ++path)
        fs::remove_all(*path, ignored);
    created_.clear();
}

PackageResult PackageRun::Run() {
    try {
        if (Steps()) {
            result_.completed = true;
            result_.failureText.clear();
        } else {
            RemoveCreated();
        }
    } catch (...) {
        RemoveCreated();
        try {
            // The rethrow is expected to arrive as a TessError, whose description becomes the
            // failure text; what was created is already removed by then.
            RethrowChained("frmMain", "CreateSupportFiles");
        } catch (const TessError& error) {
            result_.completed = false;
            result_.failureText = error.Description();
            if (!request_.NoMsgBox)
                environment_.questions.ShowError(error, "frmMain - CreateSupportFiles");
        }
    }
    // The private folder goes in every outcome, success included: for the self-extracting form
    // only the program named by selfExe_ outlives the run.
    if (!privateFolder_.empty()) {
        std::error_code ignored;
        fs::remove_all(privateFolder_, ignored);
    }
    return result_;
}

bool PackageRun::ChoosePackageFolder() {
    if (request_.CabFormat == kCabSelfExtracting) {
        // A private folder: fixed names in the shared temporary folder could be planted or
        // taken by another build.
        std::string pattern = job_.folder;
        if (!pattern.ends_with('/'))
            pattern += '/';
        pattern += "tessavue-package-XXXXXX";
        // mkdtemp rewrites the trailing "XXXXXX" in place, hence the writable buffer, and creates
        // the folder with access for its owner only.
        if (!::mkdtemp(pattern.data()))
            throw TessError(errPathFileAccess, "No package folder could be made in " + job_.folder);
        privateFolder_ = pattern;
        names_ = MakePackageNames(job_.builtFile, pattern);
        return true;
    }
    // The request's folder overrides the job's; a blank folder or "/" leads to the folder chooser.
    std::string folder(TrimBlanks(request_.Folder.empty() ? job_.folder : request_.Folder));
    for (;;) {
        if (folder.empty() || folder == "/") {
            std::optional<std::string> chosen = ask_.ChooseFolder(std::string(kSelectFolderTitle));
            if (!chosen || chosen->empty()) {
                Fail(BuildBox::PackageFailed, BoxIcon::Exclamation,
                     "No folder was chosen for the setup package.");
                // The box shows one wording, while failureText is then overwritten with another.
                result_.failureText = "No folder was given for the setup package.";
                return false;
            }
            folder = *chosen;
        }
        // Strips one trailing slash, e.g. "/data/" becomes "/data"; "/" itself stays as it is.
        if (folder.size() > 1 && folder.ends_with('/'))
            folder.pop_back();
        if (IsFolder(folder))
            break;
        std::error_code error;
        if (request_.CreateFolders && fs::create_directories(folder, error) && !error)
            break;
        const std::string question =
            "Directory '" + folder + "' " +
            (request_.CreateFolders ? "could not be created." : "is invalid.") +
            " To continue, you must specify a valid folder. Do you want to select a 'setup "
            "package' folder?";
        BoxReply reply = ask_.Ask({BuildBox::PackageFailed, question, BoxButtons::YesNo,
                                   BoxIcon::Warning, BoxAnswer::No, ""});
        if (reply.answer != BoxAnswer::Yes) {
            result_.completed = false;
            // Keeps the part before " To continue", e.g. "Directory '/x' is invalid.".
            result_.failureText = question.substr(0, question.find(" To continue"));
            return false;
        }
        // An empty folder sends the loop back to the chooser.
        folder.clear();
    }
    names_ = MakePackageNames(job_.builtFile, folder);
    return true;
}

bool PackageRun::ChooseSelfExe() {
    const bool slideshow = request_.Slideshow;
    std::string path = request_.SelfEXE.empty() ? "" : WithExeExtension(request_.SelfEXE);
    std::string silentText = "No name was given for the self-extracting program.";
    const SaveDialogRequest dialog{slideshow ? "Save Slideshow Self-Extracting EXE as..."
                                             : "Save Screensaver Self-Extracting EXE as...",
                                   slideshow ? "Slideshow Self-Extracting EXE (*.exe) | *.exe"
                                             : "Screensaver Self-Extracting EXE (*.exe) | *.exe",
                                   "*.exe", fs::path(job_.builtFile).parent_path().string()};
    for (;;) {
        if (path.empty()) {
            std::optional<std::string> chosen = ask_.ChooseSaveFile(dialog);
            if (!chosen || chosen->empty()) {
                result_.completed = false;
                result_.failureText = silentText;
                return false;
            }
            // A chosen name also gets the ".exe" extension before it is checked.
            path = WithExeExtension(*chosen);
        }
        // Paths are compared after lexical normalisation only, so "a/./s.exe" matches "a/s.exe";
        // links are not resolved.
        if (fs::path(path).lexically_normal() == fs::path(job_.builtFile).lexically_normal()) {
            Fail(BuildBox::PackageFailed, BoxIcon::Exclamation,
                 "Cannot start creation. Slideshow Name and Self-Extracting EXE Name must either "
                 "be: \r\n- placed in seperate folders or, \r\n- named differently.");
            return false;
        }
        struct stat info {};
        // lstat counts a symbolic link as an existing file, even a dangling one.
        if (::lstat(path.c_str(), &info) != 0)
            break;
        BoxAnswer answer = BoxAnswer::Yes;
        const std::string question =
            "The file: \"" + path + "\" already exists.\r\nDo you want to overwrite it?";
        // With OverWriteSelfEXEorCAB set, the answer is Yes without asking.
        if (!request_.OverWriteSelfEXEorCAB)
            answer = ask_.Ask({BuildBox::OverwriteExisting, question, BoxButtons::YesNoCancel,
                               BoxIcon::Question, BoxAnswer::No, ""})
                         .answer;
        if (answer == BoxAnswer::Yes) {
            if (::unlink(path.c_str()) != 0) {
                Fail(BuildBox::DeleteFailed, BoxIcon::Exclamation,
                     "The file \"" + path + "\" could not be replaced.");
                return false;
            }
            break;
        }
        // Any answer other than Yes or No (Cancel) stops the build; No clears the path so a new
        // name is asked for, and a silent run that gives none fails with the question's first
        // line.
        if (answer != BoxAnswer::No) {
            Stop();
            return false;
        }
        silentText = FirstLine(question);
        path.clear();
    }
    selfExe_ = path;
    return true;
}

bool PackageRun::CheckSupportFiles(std::string& setupProgram, bool& packageFlash,
                                   std::string& flash) {
    progress_.SetStatusText(std::string(kCheckingStatus));
    SettingsStore& store = environment_.store;
    std::vector<std::string> folders = environment_.searchFolders;
    // Without configured search folders, the two system program folders and the maker's own folder
    // are searched.
    if (folders.empty())
        folders = {"/usr/local/bin", "/usr/bin", environment_.makerFolder};
    SupportFileChecker checker(store, ask_, environment_.locate, folders);
    setupProgram = store.Read(kMakerSettingsApp, kMainWindowSection, kSetupProgramKey,
                              environment_.makerFolder + "/" + kSetupProgramFile);
    checker.CheckSupportFile(kSetupProgramKey, setupProgram, false);
    // The Flash component is checked only when the setup program was found and a component is
    // wanted.
    if (checker.Missing() == 0 && packageFlash) {
        flash = store.Read(kMakerSettingsApp, kMainWindowSection, kFlashComponentKey,
                           DefaultFlashComponentLocation(environment_.makerFolder));
        // Asked only when the check gave up and loadFlash is set; Yes forgets the missing count
        // and builds without the component, any other answer stops the build.
        if (checker.CheckSupportFile(kFlashComponentKey, flash, false) == SupportCheck::GaveUp &&
            environment_.loadFlash) {
            BoxReply reply =
                ask_.Ask({BuildBox::FlashMissing, FlashMissingText(), BoxButtons::YesNoCancel,
                          BoxIcon::Critical, BoxAnswer::Yes, ""});
            if (reply.answer != BoxAnswer::Yes) {
                Stop();
                return false;
            }
            checker.ResetMissing();
            packageFlash = false;
        }
    }
    if (checker.Missing() > 0) {
        Fail(BuildBox::PackageFailed, BoxIcon::Critical, std::string(kCriticalFilesMissing));
        return false;
    }
    return true;
}

bool PackageRun::CabinetPass(const std::string& directivePath, bool single) {
    std::ifstream in(directivePath, std::ios::binary);
    // A directive file that cannot be opened reads as empty text.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Directive directive = ReadDirective(text);
    const fs::path folder = fs::path(names_.supportFolder) / directive.diskDirectory;
    const std::string cabinet = (folder / directive.cabinetName).lexically_normal().string();
    std::vector<CabinetItem> items;
    // A carried component counts too, or its megabytes would show as more than 100 %.
    long long expected = LengthOf(job_.builtFile) + kRuntimeAllowance;
    for (const std::string& file : directive.files) {
        // Plain files go in under their bare names; a folder is a component whose files go in as
        // "folder\name", one level deep, the form IsSafeCabinetPath accepts when the cabinet is
        // read back.
        if (!IsFolder(file)) {
            items.push_back({file, fs::path(file).filename().string()});
            continue;
        }
        // A component's folder: its files under the component's folder name.
        for (const std::string& inside : FlashComponentFiles(file)) {
            items.push_back({inside, std::string(kFlashComponentFolder) + "\\" +
                                         fs::path(inside).filename().string()});
            // LengthOf gives -1 for a missing file; the clamp keeps it from lowering the total.
            expected += std::max(0LL, LengthOf(inside));
        }
    }
    // Recorded before writing so that a later failure removes the finished cabinet; WriteCabinet
    // itself removes only its partial file.
    Created(cabinet);
    CabinetWatch watch;
    watch.progress = [&](long long bytes) {
        progress_.SetStatusText(CabinetProgressText(bytes, expected, single));
        // The fraction is capped at 1 and value_ never goes down, e.g. expected 2,000,000 bytes,
        // 500,000 written and range_ 80 give 20; in a second pass small early sizes leave the
        // higher value standing.
        const double fraction = std::min(1.0, static_cast<double>(bytes) / expected);
        value_ = std::max(value_, static_cast<int>(std::lround(fraction * range_)));
        progress_.SetProgressValue(value_);
    };
    watch.stopRequested = [&] { return progress_.StopRequested(); };
    CabinetOutcome outcome = WriteCabinet(items, cabinet, watch);
    if (outcome.status == CabinetStatus::Stopped) {
        Stop();
        return false;
    }
    if (outcome.status == CabinetStatus::Failed) {
        Fail(BuildBox::PackageFailed, BoxIcon::Critical,
             "The cabinet " + cabinet + " could not be written.\r\n" + outcome.problem);
        return false;
    }
    return true;
}

bool PackageRun::Steps() {
    const int cabFormat = request_.CabFormat;
    // Formats limited by disk size are refused before anything is created.
    if (IsDiskSizeFormat(cabFormat)) {
        Fail(BuildBox::PackageFailed, BoxIcon::Exclamation, std::string(kDiskSpanningRefused));
        return false;
    }
    progress_.SetStatusText(std::string(kPreparingStatus));
    Advance(kStepProgress);
    if (!ChoosePackageFolder())
        return false;
    if (cabFormat == kCabSelfExtracting && !ChooseSelfExe())
        return false;

    // 1. Leftovers of an earlier package of the same name go first.
    progress_.SetStatusText(std::string(kSettingUpStatus));
    std::error_code ignored;
    // Leftovers of an earlier package of the same name; files that do not exist are no error.
    for (const std::string& path : {names_.directive, names_.secondDirective, names_.batch})
        fs::remove(path, ignored);
    for (const std::string& path : NumberedCabinets(names_.packageFolder, names_.name))
        fs::remove(path, ignored);
    for (const char* file : {"/Setup.CAB", "/setup.exe", "/setup.lst"})
        fs::remove(names_.packageFolder + file, ignored);
    // The support folder is recorded only when this run creates it, so a failed run leaves a
    // folder that was already there.
    const bool supportFolderExisted = IsFolder(names_.supportFolder);
    if (!supportFolderExisted) {
        if (!fs::create_directory(names_.supportFolder, ignored))
            throw TessError(errPathFileAccess,
                            "The folder " + names_.supportFolder + " could not be created.");
        Created(names_.supportFolder);
    }

    // 2 to 4. The setup program and, on request, the Flash component.
    std::string setupProgram;
    std::string flash;
    // The component is packaged only when it is requested and the build needs it;
    // CheckSupportFiles may still turn this off.
    bool packageFlash = request_.IncludeFlash && job_.requirements.needs.flash;
    if (!CheckSupportFiles(setupProgram, packageFlash, flash))
        return false;

    // 5. The directive files: the manifest of what each cabinet carries.
    std::vector<std::string> files{job_.builtFile};
    if (packageFlash)
        files.push_back(flash);
    WriteText(names_.directive, DirectiveText(cabFormat, names_.name, files));
    Advance(kStepProgress);
    // Only the single-cabinet format needs the second directive, which step 9 uses.
    if (cabFormat == kCabSingle) {
        WriteText(names_.secondDirective, SecondDirectiveText(names_.name, names_.packageFolder));
        Advance(kStepProgress);
    }

    // 6. The setup program and the cabinet.
    range_ = CabinetProgressRange(LengthOf(job_.builtFile));
    progress_.SetProgressMaximum(range_);
    progress_.SetStatusText(std::string(kCreatingCabStatus));
    Advance(kStepProgress);
    // Recorded before the copy so that a partly copied program is removed on failure.
    Created(names_.setupProgram);
    fs::copy_file(setupProgram, names_.setupProgram, fs::copy_options::overwrite_existing);
    // Gives the copy mode 0755: owner read, write and execute, group and others read and execute.
    fs::permissions(names_.setupProgram, fs::perms::owner_all | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read |
                                             fs::perms::others_exec);
    if (!CabinetPass(names_.directive, false))
        return false;

    // 7. The setup list.
    SetupListInput list;
    list.file = names_.file;
    list.name = names_.name;
    list.cabFormat = cabFormat;
    // The count is taken from the cabinets now in the package folder under the package's name.
    list.cabinetCount =
        static_cast<int>(NumberedCabinets(names_.packageFolder, names_.name).size());
    list.title = request_.Title;
    list.slideshow = request_.Slideshow;
    list.built = FactsOf(job_.builtFile);
    if (packageFlash)
        list.flash = FactsOfFiles(FlashComponentFiles(flash), FlashComponentVersion(flash));
    Created(names_.setupList);
    CreateSetupList(names_.packageFolder, list);

    const std::string firstCabinet =
        names_.packageFolder + "/" + CabinetNameTemplate(cabFormat, names_.name);
    if (cabFormat == kCabSelfExtracting) {
        // 8. One program holding the three files.
        value_ = range_ * 3 / 4;
        progress_.SetProgressValue(value_);
        const SelfExtractingJob self{selfExe_, names_.setupProgram, names_.setupList, firstCabinet};
        if (!CreateSelfExtractingEXE(self, progress_, environment_.packArchive)) {
            // A partly made program is removed; StopRequested tells a stop apart from a failure.
            fs::remove(selfExe_, ignored);
            if (progress_.StopRequested()) {
                Stop();
            } else {
                Fail(BuildBox::PackageFailed, BoxIcon::Critical,
                     "The self-extracting program \"" + selfExe_ + "\" could not be made.");
            }
            return false;
        }
        result_.reportHead =
            PackageReportHead(cabFormat, selfExe_, names_.packageFolder, names_.name, 1);
    } else if (cabFormat == kCabSingle) {
        // 9. The setup program, its list and the first cabinet in one cabinet.
        progress_.SetStatusText("Creating single CAB file...");
        if (!CabinetPass(names_.secondDirective, true))
            return false;
        // Once they are inside the single cabinet, the separate setup program, setup list and
        // first cabinet are removed.
        for (const std::string& path : {names_.setupProgram, names_.setupList, firstCabinet})
            fs::remove(path, ignored);
        result_.reportHead =
            "Screensaver package completed successfully, the following files are required for "
            "redistribution:\r\n\r\n" +
            names_.packageFolder + "/" + names_.name + ".CAB";
    } else {
        result_.reportHead = PackageReportHead(cabFormat, "", names_.packageFolder, names_.name, 1);
    }

    // 10. The support folder goes; what is left is the finished package.
    fs::remove_all(names_.supportFolder, ignored);
    // Clearing the list keeps the finished package from being removed by Run.
    created_.clear();
    Trace(TraceEvent::Build,
          {{"package", cabFormat == kCabSelfExtracting ? selfExe_ : names_.packageFolder},
           {"status", "built"}});
    return true;
}

}  // namespace

std::string FlashMissingText() {
    return "Flash OCX (" + std::string(kFlashComponentFile) + ") could not be found.\r\n" +
           "To resolve this issue, download the Macromedia Flash OCX or re-install Tessavue." +
           "Do you want to continue bulilding the Screensaver without the Flash OCX?";
}

// The percent is rounded to two decimals and then trailing zeros are trimmed: 1,234,567 of
// 2,000,000 bytes gives "61.73", 1,000,000 gives "50"; an expected size of 0 or less gives "0".
std::string CabinetProgressText(long long cabinetBytes, long long expectedBytes, bool single) {
    const double percent =
        expectedBytes > 0 ? std::round(10000.0 * cabinetBytes / expectedBytes) / 100.0 : 0.0;
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", percent);
    std::string text = number;
    while (text.ends_with('0'))
        text.pop_back();
    if (text.ends_with('.'))
        text.pop_back();
    return std::string(single ? "Creating single CAB file... " : "Creating CAB file... ") +
           FormatSize(cabinetBytes) + " (" + text + "%)";
}

// The range is 50 units per MiB of the built file plus the allowance, rounded: a 2,621,440-byte
// file gives 4,194,304 bytes, 4 MiB, so 200.
int CabinetProgressRange(long long builtLength) {
    return static_cast<int>(
        std::lround(static_cast<double>(builtLength + kRuntimeAllowance) * 50.0 / 1048576.0));
}

// /proc/self/exe links to the running program; an empty string comes back when it cannot be read.
std::string RunningProgramFolder() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

PackageResult CreateSupportFiles(const PackageJob& job, PackageEnvironment& environment) {
    return PackageRun(job, environment).Run();
}

PackageStep MakePackageStep(PackageEnvironment environment) {
    // The lambda owns its copy of the environment and is mutable, so that copy can be passed on as
    // a non-const reference.
    return [environment](const PackageJob& job) mutable {
        return CreateSupportFiles(job, environment);
    };
}

PackageStep MakeSilentPackageStep(SettingsStore& store, BuildProgress& progress,
                                  std::string makerFolder, bool loadFlash) {
    // The silent questions are shared with the lambda so the reference held by the environment
    // stays valid for as long as the step exists.
    auto questions = std::make_shared<SilentBuildQuestions>();
    PackageEnvironment environment{store,
                                   *questions,
                                   progress,
                                   {},
                                   std::move(makerFolder),
                                   loadFlash,
                                   {},
                                   DefaultArchivePacker()};
    return [questions, environment](const PackageJob& job) mutable {
        return CreateSupportFiles(job, environment);
    };
}

}  // namespace tess
