// The distribution package through the build: CreateScreenSaver with Distribution set runs the
// package step, which leaves a complete package or nothing, with the Flash runtime when asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "common/maker_settings.h"
#include "maker/saver_build/package/cabinet_reader.h"
#include "maker/saver_build/package/create_support_files.h"
#include "tests/maker/saver_build/build_fixture.h"
#include "tests/maker/saver_build/package/fake_flash_runtime.h"
#include "tests/support/program_run.h"

namespace tess {
namespace {

using testing::FilesIn;
using testing::RunProgram;

// Answers each kind of box as the test says, else with its default.
struct AnswersByBox : testing::ScriptedQuestions {
    // Boxes missing from this map get the request's own default answer, so a test only lists the
    // boxes whose answer matters to it.
    std::map<BuildBox, BoxAnswer> answers;
    // Every request is recorded in the inherited asked list before it is answered, so Count and
    // the asked checks see each box, including those left at their default. The reply's second
    // field is always false here.
    BoxReply Ask(const BoxRequest& request) override {
        asked.push_back(request);
        auto found = answers.find(request.box);
        return {found == answers.end() ? request.defaultAnswer : found->second, false};
    }
};

// Sets an environment variable for one test.
struct ScopedVariable {
    // Kept so that the destructor unsets the same variable that the constructor set.
    std::string name;
    // The overwrite flag of 1 replaces any value the variable already had for the rest of the
    // test.
    ScopedVariable(std::string variable, const std::string& value) : name(std::move(variable)) {
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    // Unsets the variable rather than putting back an earlier value, so it is absent after the
    // test whatever it held before.
    ~ScopedVariable() { ::unsetenv(name.c_str()); }
};

// Builds a one-slide project in a scratch folder, with a maker folder holding tesssetup, and
// records every archive request the package step makes. Each test makes its own rig, so files,
// settings and recorded calls never carry over between tests.
struct PackageRig : testing::BuildRig {
    ScratchFolder scratch;
    // The setup.exe in a package is a copy of maker/tesssetup, as the first test compares.
    // Removing tesssetup makes the build fail with the critical-files message.
    std::string maker = scratch / "maker";
    // Holds each request in call order, including attempts that wrote nothing, so the retry test
    // can count two.
    std::vector<pack::PackRequest> packs;
    // When true, requests are still recorded but the default packer is never called, so no archive
    // appears.
    bool packFails = false;
    // With this off, a missing Flash runtime ends the build through the critical-file path and no
    // FlashMissing box is asked.
    bool loadFlash = true;
    // Lets a test send the package step's boxes to an AnswersByBox while the build's own boxes
    // still go to rig.questions.
    BuildQuestions* packageQuestions = nullptr;  // the package step's own, else the build's

    // The slide's size text "50000" matches the 50000 bytes written to pic.bmp.
    PackageRig() {
        std::filesystem::create_directory(maker);
        WriteTextFile(maker + "/tesssetup", "#!/bin/sh\necho setup\n");
        WriteTextFile(scratch / "pic.bmp", testing::MediaBytes("pic", 50000));
        document.project.slides.push_back(testing::Slide("1", scratch.Path(), "pic.bmp", "50000"));
    }

    // Starts from the default packer, then swaps in a wrapper that records each request and packs
    // only while packFails is false.
    PackageEnvironment Environment() {
        BuildQuestions& ask = packageQuestions ? *packageQuestions : questions;
        PackageEnvironment environment{*store, ask,       progress,     {},
                                       maker,  loadFlash, {"/nowhere"}, DefaultArchivePacker()};
        // The lambda captures this, so the environment and the package step built from it must not
        // outlive the rig.
        environment.packArchive = [this](const pack::PackRequest& request) {
            packs.push_back(request);
            if (!packFails)
                DefaultArchivePacker()(request);
        };
        return environment;
    }

    // Every build through the rig runs the package step, because Distribution is forced on
    // whatever the request held.
    BuildOutcome Build(BuildRequest request) {
        BuildContext context{document,
                             *store,
                             testing::FakeResources(),
                             questions,
                             progress,
                             "/",
                             "frmTest",
                             false,
                             {},
                             &installer,
                             MakePackageStep(Environment())};
        request.Distribution = true;
        return CreateScreenSaver(request, context);
    }

    // A second slide pointing at a 3000-byte .swf. The Flash runtime is carried only when such a
    // slide exists and IncludeFlash is set.
    void AddFlashSlide() {
        WriteTextFile(scratch / "movie.swf", testing::MediaBytes("swf", 3000));
        document.project.slides.push_back(testing::Slide("2", scratch.Path(), "movie.swf", "3000"));
    }
    // A location stored here is preferred over the TESSAVUE_FLASH_RUNTIME lookup. Storing an empty
    // folder makes the runtime count as missing.
    void StoreFlashLocation(const std::string& folder) {
        store->Write(kMakerSettingsApp, kMainWindowSection, kFlashComponentKey, folder);
    }
    // Keeps the cabinet's own entry order, so comparisons against it check order as well as names.
    std::vector<std::string> CabinetNames(const std::string& cabinet) {
        std::vector<std::string> names;
        for (const CabinetEntry& entry : ListCabinet(cabinet).entries)
            names.push_back(entry.name);
        return names;
    }

    // In these tests cabFormat 0 gives a self-extracting program, 1 a folder with setup.exe,
    // setup.lst and a cabinet, and 2 one cabinet holding the whole setup.
    BuildRequest Request(int cabFormat) {
        BuildRequest request = testing::Silent(scratch / "Show.scr");
        request.CabFormat = cabFormat;
        request.Folder = scratch / "package";
        request.CreateFolders = true;
        request.Title = "My Show";
        // Given without an extension. The self-extracting tests expect ShowSetup.exe, so .exe is
        // added.
        request.SelfEXE = scratch / "ShowSetup";
        return request;
    }
};

TEST(CreateSupportFiles, CdRomPackageHoldsSetupListProgramAndCabinet) {
    PackageRig rig;
    BuildOutcome outcome = rig.Build(rig.Request(1));
    ASSERT_EQ(outcome.status, BuildStatus::Built) << outcome.result;
    const std::string folder = rig.scratch / "package";
    // The expected names are in byte order, capitals before lower case. Only these three files may
    // be present, so the Support folder with the directive files is gone after the build.
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Show.CAB", "setup.exe", "setup.lst"}));
    EXPECT_EQ(ReadTextFile(folder + "/setup.exe"), ReadTextFile(rig.maker + "/tesssetup"));
    // Two separate cabinet tools test the archive; an exit code of 0 means each read it through.
    EXPECT_EQ(RunProgram({"cabextract", "-t", folder + "/Show.CAB"}).exitCode, 0);
    EXPECT_EQ(RunProgram({"gcab", "-t", folder + "/Show.CAB"}).exitCode, 0);
    CabinetListing listing = ListCabinet(folder + "/Show.CAB");
    // In this form the cabinet holds only the built Show.scr.
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].name, "Show.scr");
    const std::string list = ReadTextFile(folder + "/setup.lst");
    // Each line is matched with CR LF on both sides, so a longer value such as Show.CAB2 cannot
    // pass. The cabinet takes its name from the built file Show.scr, not from the title.
    EXPECT_NE(list.find("\r\nCabFile=Show.CAB\r\n"), std::string::npos);
    EXPECT_NE(list.find("\r\nTitle=My Show\r\n"), std::string::npos);
    // The report names exactly the files the package holds.
    EXPECT_TRUE(outcome.report.starts_with(
        "Screensaver package completed successfully, the following files are required for "
        "redistribution:\r\n\r\n" +
        folder + "/setup.exe\r\n" + folder + "/setup.lst\r\n" + folder + "/Show.CAB"))
        << outcome.report;
    // Progress: the cabinet range, and the cabinet's size as it grew.
    EXPECT_EQ(rig.progress.maximum,
              CabinetProgressRange(std::filesystem::file_size(rig.scratch / "Show.scr")));
    auto& texts = rig.progress.statusTexts;
    // The checking status must show up among the texts, not only the cabinet progress.
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(kCheckingStatus)), texts.end());
    // The cabinet text carries a size that grows as the cabinet is written, so only its prefix is
    // matched.
    EXPECT_NE(
        std::find_if(texts.begin(), texts.end(),
                     [](const std::string& t) { return t.starts_with("Creating CAB file... "); }),
        texts.end());
}

// Old cabinets from an earlier build must not leak into the new package or its cabinet count.
TEST(CreateSupportFiles, RebuildReplacesTheOldCabinetsButNotOtherFiles) {
    PackageRig rig;
    const std::string folder = rig.scratch / "package";
    std::filesystem::create_directories(folder);
    // Seeds the package folder with the current cabinet name, a numbered one, one that merely
    // starts with the name, and an unrelated file.
    for (const char* file : {"Show.CAB", "Show2.CAB", "Showreel.CAB", "notes.txt"})
        WriteTextFile(folder + "/" + file, "old");
    ASSERT_EQ(rig.Build(rig.Request(1)).status, BuildStatus::Built);
    // Show2.CAB is removed, while Showreel.CAB and notes.txt stay, so the cleanup removes more
    // than the exact name but not everything that starts with "Show".
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Show.CAB", "Showreel.CAB", "notes.txt",
                                                         "setup.exe", "setup.lst"}));
    EXPECT_NE(ReadTextFile(folder + "/Show.CAB"), "old");
    // Cabs=1 even though a numbered cabinet lay in the folder before the build.
    EXPECT_NE(ReadTextFile(folder + "/setup.lst").find("\r\nCabs=1\r\n"), std::string::npos);
}

TEST(CreateSupportFiles, SelfExtractingProgramCarriesTheThreeFilesAndNothingStaysBehind) {
    PackageRig rig;
    BuildOutcome outcome = rig.Build(rig.Request(0));
    ASSERT_EQ(outcome.status, BuildStatus::Built) << outcome.result;
    const std::string self = rig.scratch / "ShowSetup.exe";
    ASSERT_TRUE(std::filesystem::exists(self));
    EXPECT_TRUE(outcome.report.starts_with("Screensaver package* \"" + self +
                                           "\" has completed successfully."));
    // One call packs all three files under the run name setup.exe.
    ASSERT_EQ(rig.packs.size(), 1u);
    EXPECT_EQ(rig.packs[0].runName, "setup.exe");
    EXPECT_EQ(rig.packs[0].folder, "~");
    ASSERT_EQ(rig.packs[0].files.size(), 3u);
    // The package folder was private and is gone, with everything in it.
    const std::string packageFolder =
        std::filesystem::path(rig.packs[0].files[0]).parent_path().string();
    EXPECT_NE(packageFolder.find("tessavue-package-"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(packageFolder));
    // The archive's directory names the three files after the data.
    const std::string bytes = ReadTextFile(self);
    EXPECT_NE(bytes.find("[EXTRACTOR]\nsetup.exe\n~\nsetup.exe\n"), std::string::npos);
    EXPECT_NE(bytes.find("\nsetup.lst\n"), std::string::npos);
    EXPECT_NE(bytes.find("\nSetup.CAB\n"), std::string::npos);
    // The self-extracting form never creates the requested package folder.
    EXPECT_FALSE(std::filesystem::exists(rig.scratch / "package"));
}

TEST(CreateSupportFiles, SingleCabinetFormHoldsTheWholeSetup) {
    PackageRig rig;
    ASSERT_EQ(rig.Build(rig.Request(2)).status, BuildStatus::Built);
    const std::string folder = rig.scratch / "package";
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Show.CAB"});
    CabinetListing listing = ListCabinet(folder + "/Show.CAB");
    std::vector<std::string> names;
    for (const CabinetEntry& entry : listing.entries)
        names.push_back(entry.name);
    // The outer Show.CAB wraps the setup list, the setup program and an inner Show2.CAB, which is
    // the cabinet the second directive names.
    EXPECT_EQ(names, (std::vector<std::string>{"setup.lst", "setup.exe", "Show2.CAB"}));
}

TEST(CreateSupportFiles, FailuresLeaveNoPartialPackage) {
    struct Case {
        const char* what;
        int cabFormat;
        std::function<void(PackageRig&)> arrange;
        std::string failure;
    };
    // Only prefixes are checked, because the full messages go on with paths. An existing
    // ShowSetup.exe without OverWriteSelfEXEorCAB is refused, and an archive never written is
    // reported by name.
    const Case cases[] = {
        {"floppy spanning", 1457664, [](PackageRig&) {}, std::string(kDiskSpanningRefused)},
        {"setup program missing", 1,
         [](PackageRig& rig) { std::filesystem::remove(rig.maker + "/tesssetup"); },
         "There are one or more critical files missing. Cannot continue building the "
         "Screensaver package."},
        {"archive never written", 0, [](PackageRig& rig) { rig.packFails = true; },
         "The self-extracting program \""},
        {"self-extracting name of the built file", 0,
         [](PackageRig& rig) { WriteTextFile(rig.scratch / "ShowSetup.exe", "old"); },
         "The file: \""},
    };
    // A fresh rig per case keeps one case's files and settings out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PackageRig rig;
        c.arrange(rig);
        BuildOutcome outcome = rig.Build(rig.Request(c.cabFormat));
        EXPECT_EQ(outcome.status, BuildStatus::Failed);
        EXPECT_TRUE(outcome.result.starts_with(c.failure)) << outcome.result;
        const std::string folder = rig.scratch / "package";
        // A failed build may leave the package folder behind but never anything in it, and gives
        // no report.
        EXPECT_TRUE(!std::filesystem::exists(folder) || FilesIn(folder).empty());
        EXPECT_EQ(outcome.report, "");
    }
}

// With packing failing every time, the step tries exactly twice and shows the first-attempt-failed
// status between the tries. The outcome itself is checked in the failure table.
TEST(CreateSupportFiles, ArchiveNeverWrittenIsTriedTwiceWithTheStatusTexts) {
    PackageRig rig;
    rig.packFails = true;
    rig.Build(rig.Request(0));
    EXPECT_EQ(rig.packs.size(), 2u);
    auto& texts = rig.progress.statusTexts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(kFirstAttemptFailedStatus)),
              texts.end());
    EXPECT_FALSE(std::filesystem::exists(rig.scratch / "ShowSetup.exe"));
}

TEST(CreateSupportFiles, ExistingSelfExtractingProgramIsReplacedWhenAllowed) {
    PackageRig rig;
    WriteTextFile(rig.scratch / "ShowSetup.exe", "old");
    BuildRequest request = rig.Request(0);
    request.OverWriteSelfEXEorCAB = true;
    ASSERT_EQ(rig.Build(request).status, BuildStatus::Built);
    // The old file held 3 bytes, so a larger size shows it was rewritten, and no box was asked
    // because overwriting was allowed.
    EXPECT_GT(std::filesystem::file_size(rig.scratch / "ShowSetup.exe"), 3u);
    EXPECT_TRUE(rig.questions.asked.empty());
}

// With CreateFolders off, a missing package folder is invalid. With boxes allowed, the step asks
// for another folder and builds there.
TEST(CreateSupportFiles, MissingFolderWithoutCreateFoldersAsksForAnother) {
    PackageRig rig;
    BuildRequest request = rig.Request(1);
    request.NoMsgBox = false;
    request.CreateFolders = false;
    std::filesystem::create_directory(rig.scratch / "chosen");
    // The Yes reply accepts choosing a folder, and the next entry answers the folder chooser with
    // chosen.
    rig.questions.replies = {{BoxAnswer::Yes, false}};
    rig.questions.folders = {rig.scratch / "chosen"};
    ASSERT_EQ(rig.Build(request).status, BuildStatus::Built);
    ASSERT_FALSE(rig.questions.asked.empty());
    EXPECT_EQ(rig.questions.asked[0].text,
              "Directory '" + rig.scratch / "package" +
                  "' is invalid. To continue, you must specify a valid folder. Do you want to "
                  "select a 'setup package' folder?");
    EXPECT_TRUE(std::filesystem::exists(rig.scratch / "chosen/Show.CAB"));
}

// Quotes, blanks and non-ASCII letters must survive both the cabinet path and the self-extracting
// program's name. The second build reuses the same rig after the first succeeded.
TEST(CreateSupportFiles, FoldersWithQuotesBlanksAndNonAsciiNames) {
    PackageRig rig;
    BuildRequest request = rig.Request(1);
    request.Folder = rig.scratch / "pa\"ck 'age' é";
    ASSERT_EQ(rig.Build(request).status, BuildStatus::Built);
    EXPECT_EQ(RunProgram({"cabextract", "-t", request.Folder + "/Show.CAB"}).exitCode, 0);
    request = rig.Request(0);
    request.SelfEXE = rig.scratch / "Set \"up\" ü";
    request.OverWriteSelfEXEorCAB = true;
    ASSERT_EQ(rig.Build(request).status, BuildStatus::Built);
    EXPECT_TRUE(std::filesystem::exists(rig.scratch / "Set \"up\" ü.exe"));
}

TEST(CreateSupportFiles, FlashComponentTravelsOnlyWithIncludeFlashAndAFlashSlide) {
    struct Case {
        const char* what;
        bool includeFlash;
        bool flashSlide;
        bool carried;
    };
    const Case cases[] = {
        {"both", true, true, true},
        {"IncludeFlash without a Flash slide", true, false, false},
        {"a Flash slide without IncludeFlash", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PackageRig rig;
        // The setup list's version comes from the runtime's package.json, 0.6.0 by default, which
        // the check at the end of each case expects.
        testing::FakeFlashRuntime runtime =
            testing::MakeFakeFlashRuntime(rig.scratch / "ruffle-0.6.0");
        // Larger than the allowance the progress has for the run time: it must still end at
        // 100 % at most.
        const std::string big = testing::MediaBytes("big", 2 << 20);
        WriteTextFile(runtime.folder + "/g00d.wasm", big);
        // Index 3 keeps the list sorted: LICENSE_MIT, core.ruffle.1.js, f00d.wasm, then g00d.wasm
        // before package.json and ruffle.js.
        runtime.files.insert(runtime.files.begin() + 3, "g00d.wasm");
        // Keeps the total in step with the files, because the setup list's size field must equal
        // it.
        runtime.bytes += static_cast<long long>(big.size());
        // Found where the player would find it: no stored location.
        ScopedVariable variable("TESSAVUE_FLASH_RUNTIME", runtime.folder);
        if (c.flashSlide)
            rig.AddFlashSlide();
        BuildRequest request = rig.Request(1);
        request.IncludeFlash = c.includeFlash;
        BuildOutcome outcome = rig.Build(request);
        ASSERT_EQ(outcome.status, BuildStatus::Built) << outcome.result;
        // A runtime found through the variable raises neither the FlashMissing nor the
        // SupportFileMissing box.
        EXPECT_EQ(rig.questions.Count(BuildBox::FlashMissing), 0);
        EXPECT_EQ(rig.questions.Count(BuildBox::SupportFileMissing), 0);

        const std::string folder = rig.scratch / "package";
        // Runtime files follow Show.scr in sorted order, each under a flash folder written with a
        // backslash.
        std::vector<std::string> expected{"Show.scr"};
        if (c.carried) {
            for (const std::string& name : runtime.files)
                expected.push_back("flash\\" + name);
        }
        EXPECT_EQ(rig.CabinetNames(folder + "/Show.CAB"), expected);
        EXPECT_EQ(RunProgram({"cabextract", "-t", folder + "/Show.CAB"}).exitCode, 0);
        // The percentage sits after the last "(", and stod stops at the "%", so "(33.33%)" reads
        // as 33.33.
        for (const std::string& text : rig.progress.statusTexts) {
            if (text.starts_with("Creating CAB file... ")) {
                EXPECT_LE(std::stod(text.substr(text.rfind('(') + 1)), 100.0) << text;
            }
        }
        const std::string list = ReadTextFile(folder + "/setup.lst");
        // The File2 line must exist exactly when the runtime is carried.
        const size_t line =
            list.find("\r\nFile2=@flash,$(WinSysPath),$(DLLSelfRegister),$(Shared),");
        EXPECT_EQ(line != std::string::npos, c.carried) << list;
        if (line == std::string::npos)
            continue;
        // Date of the newest file, total size and Ruffle's version, "." between them.
        const std::string facts = list.substr(line, list.find("\r\n", line + 2) - line);
        EXPECT_TRUE(facts.ends_with("." + std::to_string(runtime.bytes) + ".0.6.0")) << facts;
        // 10 is the length of "$(Shared),". No comma may follow it, so date, size and version are
        // joined only by dots.
        EXPECT_EQ(facts.find(',', facts.find("$(Shared),") + 10), std::string::npos) << facts;
        // The date is written in 12-hour form with AM or PM.
        EXPECT_TRUE(facts.find(" AM.") != std::string::npos ||
                    facts.find(" PM.") != std::string::npos)
            << facts;
    }
}

TEST(CreateSupportFiles, StoredRuntimeLocationWinsAndAFolderWithoutVersionSaysSo) {
    PackageRig rig;
    // This runtime is complete and can be found through the variable, yet the stored one below
    // must be the one packed.
    testing::MakeFakeFlashRuntime(rig.scratch / "found-by-lookup");
    ScopedVariable variable("TESSAVUE_FLASH_RUNTIME", rig.scratch / "found-by-lookup");
    const testing::FakeFlashRuntime stored =
        testing::MakeFakeFlashRuntime(rig.scratch / "mine", "");
    rig.StoreFlashLocation(stored.folder);
    rig.AddFlashSlide();
    BuildRequest request = rig.Request(1);
    request.IncludeFlash = true;
    ASSERT_EQ(rig.Build(request).status, BuildStatus::Built);
    const std::string folder = rig.scratch / "package";
    std::vector<std::string> expected{"Show.scr"};
    for (const std::string& name : stored.files)
        expected.push_back("flash\\" + name);
    EXPECT_EQ(rig.CabinetNames(folder + "/Show.CAB"), expected);
    // The list ends the flash facts with the stored runtime's total size and "?" for its version.
    EXPECT_NE(
        ReadTextFile(folder + "/setup.lst").find("." + std::to_string(stored.bytes) + ".?\r\n"),
        std::string::npos);
}

TEST(CreateSupportFiles, MissingFlashRuntimeAsksWhetherToGoOnWithoutIt) {
    struct Case {
        const char* what;
        BoxAnswer answer;
        bool loadFlash;
        bool built;
    };
    const Case cases[] = {
        {"Yes builds without it", BoxAnswer::Yes, true, true},
        {"No gives up", BoxAnswer::No, true, false},
        {"Cancel gives up", BoxAnswer::Cancel, true, false},
        {"LoadFlash off: a missing critical file", BoxAnswer::Yes, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PackageRig rig;
        AnswersByBox answers;
        // SupportFileMissing is answered No. Only the FlashMissing answer changes between cases.
        answers.answers = {{BuildBox::SupportFileMissing, BoxAnswer::No},
                           {BuildBox::FlashMissing, c.answer}};
        rig.packageQuestions = &answers;
        rig.loadFlash = c.loadFlash;
        std::filesystem::create_directories(rig.scratch / "empty");
        // An empty stored folder holds no runtime files, so the runtime is missing even though a
        // Flash slide asks for it.
        rig.StoreFlashLocation(rig.scratch / "empty");
        rig.AddFlashSlide();
        BuildRequest request = rig.Request(1);
        request.IncludeFlash = true;
        // Boxes must be allowed, or the step could not ask whether to go on without the runtime.
        request.NoMsgBox = false;
        BuildOutcome outcome = rig.Build(request);
        EXPECT_EQ(outcome.status == BuildStatus::Built, c.built) << outcome.result;
        // Asked once when loadFlash is on, never when it is off.
        EXPECT_EQ(answers.Count(BuildBox::FlashMissing), c.loadFlash ? 1 : 0);
        if (c.loadFlash) {
            const auto asked = std::find_if(
                answers.asked.begin(), answers.asked.end(),
                [](const BoxRequest& request) { return request.box == BuildBox::FlashMissing; });
            // The message is compared word for word, so any edit to its text must be made here
            // too.
            EXPECT_EQ(asked->text,
                      "Flash OCX (Flash.ocx) could not be found.\r\nTo resolve this issue, "
                      "download the Macromedia Flash OCX or re-install Tessavue.Do you want to "
                      "continue bulilding the Screensaver without the Flash OCX?");
            EXPECT_EQ(asked->buttons, BoxButtons::YesNoCancel);
            EXPECT_EQ(asked->icon, BoxIcon::Critical);
        } else {
            // With loadFlash off the build fails through a single PackageFailed box instead.
            EXPECT_EQ(answers.Count(BuildBox::PackageFailed), 1);
        }
        const std::string folder = rig.scratch / "package";
        // Going on without the runtime leaves only Show.scr in the cabinet and no flash line in
        // the list.
        if (c.built) {
            EXPECT_EQ(rig.CabinetNames(folder + "/Show.CAB"), std::vector<std::string>{"Show.scr"});
            EXPECT_EQ(ReadTextFile(folder + "/setup.lst").find("File2=@flash"), std::string::npos);
        } else {
            EXPECT_TRUE(!std::filesystem::exists(folder) || FilesIn(folder).empty());
        }
    }
}

TEST(CabinetProgress, TextsAndRange) {
    // Below 1024 bytes the size stays in Bytes. 524288 bytes shows as 512 KB, and 524288 of
    // 2097152 is 25%. 1000 of 3000 gives 33.33%, with two decimals. The single flag only changes
    // the wording.
    EXPECT_EQ(CabinetProgressText(0, 1572864, false), "Creating CAB file... 0 Bytes (0%)");
    EXPECT_EQ(CabinetProgressText(524288, 2097152, false), "Creating CAB file... 512 KB (25%)");
    EXPECT_EQ(CabinetProgressText(1000, 3000, true),
              "Creating single CAB file... 1000 Bytes (33.33%)");
    // The first test expects progress.maximum to be this range for Show.scr's size.
    EXPECT_EQ(CabinetProgressRange(0), 75);
    EXPECT_EQ(CabinetProgressRange(1048576), 125);
}

}  // namespace
}  // namespace tess
