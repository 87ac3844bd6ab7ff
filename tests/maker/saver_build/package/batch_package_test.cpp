// The batch builder's --package and --setup: the arguments, and a setup folder written by the
// same silent package step that tessmaker --build uses.
#include <gtest/gtest.h>

#include <sstream>

#include "common/project_file.h"
#include "maker/saver_build/batch_command.h"
#include "maker/saver_build/package/create_support_files.h"
#include "tests/maker/saver_build/build_fixture.h"

namespace tess {
namespace {

using testing::FakeResources;

TEST(BatchPackage, Arguments) {
    // --package takes a folder and accepts several projects.
    BatchArguments parsed = ParseBatchArguments({"--package", "out", "A.tvp", "B.tvp"});
    EXPECT_EQ(parsed.package, "out");
    EXPECT_EQ(parsed.projects.size(), 2u);
    // --setup takes one file name and may be combined with --slideshow for a single project.
    EXPECT_EQ(ParseBatchArguments({"--setup", "S.exe", "--slideshow", "A.tvp"}).setup, "S.exe");
    // Refused in turn: --setup with two projects, --package together with --setup, --package with
    // no folder, and an empty setup name.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--setup", "S.exe", "A.tvp", "B.tvp"},
          {"--package", "out", "--setup", "S.exe", "A.tvp"},
          {"--package"},
          {"--setup", "", "A.tvp"}})
        EXPECT_THROW(ParseBatchArguments(bad), BatchArgumentError);
    EXPECT_NE(BatchUsage().find("--package DIR"), std::string::npos);
}

struct BatchRig {
    ScratchFolder scratch;
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    std::ostringstream out, err;

    // Writes a one-slide project Show.tvp with a name, plus a maker folder holding tesssetup; that
    // folder is the one later passed to MakeSilentPackageStep.
    BatchRig() {
        ProjectFileEnv fileEnv{*store, scratch.Path()};
        ProjectDocument show;
        show.project.slides = {testing::Slide("1", scratch.Path(), "a.jpg",
                                              testing::WriteMedia(scratch, "a.jpg", 900))};
        show.options.OptionsOwner = "test";
        show.options.Name = "Batch Show";
        SaveFile(scratch / "Show.tvp", show, fileEnv);
        std::filesystem::create_directory(scratch / "maker");
        WriteTextFile(scratch / "maker/tesssetup", "setup program");
    }

    // With withPackages false, makePackageStep stays unset, which is the case the last test
    // checks.
    bool Run(const std::vector<std::string>& arguments, bool withPackages = true) {
        BatchEnvironment environment{
            *store, FakeResources(), nullptr, scratch.Path(), scratch.Path(), out, err};
        const std::string maker = scratch / "maker";
        if (withPackages)
            environment.makePackageStep = [maker](const ProjectDocument& document,
                                                  SettingsStore& settings, BuildQuestions&,
                                                  BuildProgress& progress) {
                // The step ignores the build questions; it is built from the settings, the
                // progress, the maker folder and the project's LoadFlash option.
                return MakeSilentPackageStep(settings, progress, maker, document.options.LoadFlash);
            };
        // out and err are members, so their text accumulates over every Run on the same rig.
        return RunBatchBuild(ParseBatchArguments(arguments), environment);
    }
};

TEST(BatchPackage, PackageFolderAndSetupProgram) {
    BatchRig rig;
    ASSERT_TRUE(rig.Run({"--package", "setup folder", "Show.tvp"})) << rig.err.str();
    EXPECT_EQ(testing::FilesIn(rig.scratch / "setup folder"),
              (std::vector<std::string>{"Show.CAB", "setup.exe", "setup.lst"}));
    EXPECT_NE(ReadTextFile(rig.scratch / "setup folder/setup.lst").find("Title=Batch Show"),
              std::string::npos);

    ASSERT_TRUE(rig.Run({"--setup", "ShowSetup.exe", "--overwrite", "Show.tvp"})) << rig.err.str();
    EXPECT_TRUE(std::filesystem::exists(rig.scratch / "ShowSetup.exe"));
    // Without --overwrite an existing setup program is kept and the build says why.
    EXPECT_FALSE(rig.Run({"--setup", "ShowSetup.exe", "Show.tvp"}));
    EXPECT_NE(rig.err.str().find("Show - The file: \"" + rig.scratch / "ShowSetup.exe" +
                                 "\" already exists."),
              std::string::npos)
        << rig.err.str();
}

TEST(BatchPackage, WithoutAPackageStepTheBuildSaysSo) {
    BatchRig rig;
    // The arguments parse, but with no package step the build fails and names kNoPackageBuilder on
    // err.
    EXPECT_FALSE(rig.Run({"--package", "out", "Show.tvp"}, false));
    EXPECT_NE(rig.err.str().find(std::string(kNoPackageBuilder)), std::string::npos);
}

}  // namespace
}  // namespace tess
