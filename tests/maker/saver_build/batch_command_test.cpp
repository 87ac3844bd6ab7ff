// The batch builder's command line and its run over saved projects.
#include <gtest/gtest.h>

#include <sstream>

#include "common/project_file.h"
#include "maker/saver_build/batch_command.h"
#include "maker/saver_build/build_texts.h"
#include "tests/maker/saver_build/build_fixture.h"

namespace tess::testing {
namespace {

// Flags may come in any order before the projects, and "--output" takes the next argument as its
// value.
TEST(BatchArguments, OptionsProjectsAndRefusals) {
    BatchArguments parsed = ParseBatchArguments(
        {"--slideshow", "--output", "out.exe", "--flash", "--overwrite", "a.tvp"});
    EXPECT_TRUE(parsed.slideshow);
    EXPECT_TRUE(parsed.flash);
    EXPECT_TRUE(parsed.overwrite);
    EXPECT_FALSE(parsed.install);
    EXPECT_EQ(parsed.output, "out.exe");
    EXPECT_EQ(parsed.projects, std::vector<std::string>{"a.tvp"});

    // "--" ends the options, so "--odd.tvp" after it is read as a project, not a flag.
    parsed = ParseBatchArguments({"--install", "a.tvp", "--", "--odd.tvp"});
    EXPECT_TRUE(parsed.install);
    EXPECT_EQ(parsed.projects, (std::vector<std::string>{"a.tvp", "--odd.tvp"}));

    // Each of these throws: no project, a flag with no project, "--output" with no value or with
    // "=" and nothing after it, one output for two projects, "--install" together with
    // "--slideshow", and an unknown flag.
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"--slideshow"},
        {"--output"},
        {"--output=", "a.tvp"},
        {"--output", "x.scr", "a.tvp", "b.tvp"},
        {"--install", "--slideshow", "a.tvp"},
        {"--quiet", "a.tvp"},
    };
    for (const auto& arguments : refused)
        EXPECT_THROW(ParseBatchArguments(arguments), BatchArgumentError) << arguments.size();
}

// Without "--output" the saver goes next to its project with ".scr", or ".exe" for a slideshow,
// replacing ".tvp" in any case; relative paths resolve against "/work", and a given output keeps
// its own name, with doubled slashes collapsed.
TEST(BatchArguments, OutputNextToTheProjectOrAsGiven) {
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    const Case cases[] = {
        {{"/p/Show.tvp"}, "/p/Show.scr"},
        {{"--slideshow", "/p/Show.TVP"}, "/p/Show.exe"},
        {{"shows/Show.tvp"}, "/work/shows/Show.scr"},
        {{"--output", "out/Mine", "/p/Show.tvp"}, "/work/out/Mine"},  // the build adds ".scr"
        {{"--output", "/o//Mine.scr", "/p/Show.tvp"}, "/o/Mine.scr"},
    };
    for (const Case& c : cases) {
        BatchArguments parsed = ParseBatchArguments(c.arguments);
        EXPECT_EQ(BatchOutputPath(parsed, parsed.projects[0], "/work"), c.expected);
    }
}

// Three projects run in one batch: Good has one real slide and one missing file, Empty was saved
// with nothing in it, and Lost was never written.
TEST(RunBatchBuild, BuildsEveryProjectAndSummarisesFailures) {
    ScratchFolder scratch;
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    ProjectFileEnv fileEnv{*store, scratch.Path()};
    ProjectDocument good;
    good.project.slides = {Slide("1", scratch.Path(), "a.jpg", WriteMedia(scratch, "a.jpg", 200)),
                           Slide("2", scratch.Path(), "gone.jpg", "10")};
    SaveFile(scratch / "Good.tvp", good, fileEnv);
    ProjectDocument empty;
    SaveFile(scratch / "Empty.tvp", empty, fileEnv);

    std::ostringstream out, err;
    BatchEnvironment environment{
        *store, FakeResources(), nullptr, scratch.Path(), scratch.Path(), out, err};
    BatchArguments arguments = ParseBatchArguments({"Good.tvp", "Empty.tvp", "Lost.tvp"});
    // The result is false because two projects failed, yet Good is still built.
    EXPECT_FALSE(RunBatchBuild(arguments, environment));
    // Good's report goes to out: the completion line, then its unloadable slides with number and
    // full path under a 50-dash rule.
    EXPECT_EQ(out.str(), "Screensaver " + scratch / "Good.scr" +
                             " completed successfully.\n\nThe following files could not be "
                             "loaded:\n\nSlide\tFile Name\n" +
                             std::string(50, '-') + "\n2\t" + scratch / "gone.jpg" + "\n\n");
    const std::string failures =
        "Empty - No files in project.\n"
        "Lost - Error in frmMain::LoadFile : (53) File not found\n";
    // The failure lines appear in err twice, once before the summary line and once after it.
    EXPECT_EQ(err.str(),
              failures + "Errors occured while creating the Screensaver(s).\n\n" + failures);
    // The built saver begins with the fake template's bytes.
    EXPECT_TRUE(ReadTextFile(scratch / "Good.scr").starts_with(FakeTemplate()));

    std::ostringstream out2, err2;
    // The working folder is "/" and the project path is absolute, so the path is used as given;
    // "--slideshow" makes Good.exe beside it.
    BatchEnvironment again{*store, FakeResources(), nullptr, scratch.Path(), "/", out2, err2};
    EXPECT_TRUE(RunBatchBuild(
        ParseBatchArguments({"--slideshow", "--overwrite", scratch / "Good.tvp"}), again));
    // A run where every project builds ends out with "Done." and leaves err empty.
    EXPECT_TRUE(out2.str().ends_with("Done.\n")) << out2.str();
    EXPECT_EQ(err2.str(), "");
    EXPECT_TRUE(std::filesystem::exists(scratch / "Good.exe"));
}

// A slide of a kind that no host shows is built in, and the batch builder says so after the
// completion line with the requirements report's list; the advice on components (for the clip)
// stays out.
TEST(RunBatchBuild, PrintsTheRequirementsReport) {
    ScratchFolder scratch;
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    ProjectFileEnv fileEnv{*store, scratch.Path()};
    ProjectDocument document;
    // Four slides: a picture, an unrecognised ".xyz" file, a file never written, and a clip.
    document.project.slides = {
        Slide("1", scratch.Path(), "a.jpg", WriteMedia(scratch, "a.jpg", 200)),
        Slide("2", scratch.Path(), "notes.xyz", WriteMedia(scratch, "notes.xyz", 30)),
        Slide("3", scratch.Path(), "gone.jpg", "10"),
        Slide("4", scratch.Path(), "clip.avi", WriteMedia(scratch, "clip.avi", 40))};
    SaveFile(scratch / "Show.tvp", document, fileEnv);

    std::ostringstream out, err;
    BatchEnvironment environment{
        *store, FakeResources(), nullptr, scratch.Path(), scratch.Path(), out, err};
    EXPECT_TRUE(RunBatchBuild(ParseBatchArguments({"Show.tvp"}), environment));
    const std::string rule(50, '-');
    // Unloadable files are listed with their full path and unsupported ones with the bare name;
    // the clip gets no line, and "Done." closes the report.
    EXPECT_EQ(out.str(), "Screensaver " + scratch / "Show.scr" +
                             " completed successfully.\n\nThe following files could not be "
                             "loaded:\n\nSlide\tFile Name\n" +
                             rule + "\n3\t" + scratch / "gone.jpg" +
                             "\n\nThe following files are unrecognized or unsupported:\n\n"
                             "Slide\tFile Name\n" +
                             rule + "\n2\tnotes.xyz\nDone.\n");
    EXPECT_EQ(err.str(), "");
}

// The Flash runtime's question is answered "go on without it" in a batch build; the build still
// succeeds, and the builder says what the package lacks.
TEST(RunBatchBuild, SaysWhenThePackageWentWithoutTheFlashRuntime) {
    ScratchFolder scratch;
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    ProjectFileEnv fileEnv{*store, scratch.Path()};
    ProjectDocument document;
    document.project.slides = {
        Slide("1", scratch.Path(), "a.jpg", WriteMedia(scratch, "a.jpg", 200))};
    SaveFile(scratch / "Show.tvp", document, fileEnv);

    // The same build is run twice, once with the package step asking the FlashMissing question and
    // once without it.
    for (const bool runtimeMissing : {false, true}) {
        SCOPED_TRACE(runtimeMissing);
        std::ostringstream out, err;
        BatchEnvironment environment{
            *store, FakeResources(), nullptr, scratch.Path(), scratch.Path(), out, err};
        // The fake package step asks the FlashMissing question only when runtimeMissing is set and
        // then always reports success, so asking that question is the only difference between the
        // runs.
        environment.makePackageStep = [runtimeMissing](const ProjectDocument&, SettingsStore&,
                                                       BuildQuestions& questions,
                                                       BuildProgress&) -> PackageStep {
            return [runtimeMissing, &questions](const PackageJob&) {
                if (runtimeMissing) {
                    questions.Ask({BuildBox::FlashMissing, "", BoxButtons::YesNoCancel,
                                   BoxIcon::Critical, BoxAnswer::Yes, ""});
                }
                return PackageResult{true, "", ""};
            };
        };
        EXPECT_TRUE(RunBatchBuild(
            ParseBatchArguments({"--flash", "--overwrite", "--package", "pkg", "Show.tvp"}),
            environment));
        EXPECT_TRUE(out.str().ends_with("Done.\n")) << out.str();
        // The project name and kFlashLeftOutWarning reach err only on the run where the question
        // was asked; both runs still succeed.
        EXPECT_EQ(err.str(), runtimeMissing ? "Show - " + std::string(kFlashLeftOutWarning) + "\n"
                                            : std::string());
    }
}

}  // namespace
}  // namespace tess::testing
