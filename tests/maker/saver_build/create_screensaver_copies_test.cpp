// CreateScreenSaver with converted copies of the media and in distribution builds: what the built
// file stores for a slide whose picture has a copy, and the package around a build.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "common/temp_files.h"
#include "common/text.h"
#include "maker/saver_build/build_texts.h"
#include "player/payload/payload_reader.h"
#include "tests/maker/saver_build/build_fixture.h"

namespace tess::testing {
namespace {

// Slide 1's picture and its background have no copy, so the build hands both to the converter. The
// converter here writes a 100-byte ".jpg" beside each one. Slide 2 already carries a 40-byte copy,
// so it is never converted again. Every stored size therefore follows a copy (100, 100, 40) and
// never an original (5000, 3000, 4000).
TEST(CreateScreenSaver, ConvertedCopiesAreStoredWithTheirOwnSize) {
    ScratchFolder scratch;
    BuildRig rig;
    const std::string media = scratch.Path();
    rig.document.project.slides = {
        Slide("1", media, "big.bmp", WriteMedia(scratch, "big.bmp", 5000)),
        Slide("2", media, "old.bmp", WriteMedia(scratch, "old.bmp", 4000))};
    rig.document.project.slides[0][kSlideBackPicture] = scratch / "back.bmp";
    WriteMedia(scratch, "back.bmp", 3000);
    WriteMedia(scratch, "old-copy.jpg", 40);
    // A TempName set before the build counts as an existing copy, which is why old.bmp must not
    // reach the converter below.
    rig.document.project.slides[1][kSlideTempName] = scratch / "old-copy.jpg";  // made earlier
    std::vector<std::string> converted;
    // The `true` turns automatic conversion on, and the lambda after it is the converter: it
    // records each path it is given and returns the path of the copy it wrote.
    BuildContext context{rig.document,
                         *rig.store,
                         FakeResources(),
                         rig.questions,
                         rig.progress,
                         "/",
                         "frmTest",
                         true,
                         [&](const std::string& path) -> std::optional<std::string> {
                             converted.push_back(path);
                             std::string copy = path + ".jpg";
                             // The 100 bytes written here are the source of every "100" size
                             // checked after the build.
                             WriteTextFile(copy, MediaBytes(copy, 100));
                             return copy;
                         },
                         nullptr,
                         {}};
    BuildOutcome outcome = CreateScreenSaver(Silent(scratch / "Show.scr"), context);
    ASSERT_EQ(outcome.status, BuildStatus::Built) << outcome.result;
    // Only the two pictures without a copy are converted, the slide picture before its background;
    // old.bmp is absent because of its TempName.
    EXPECT_EQ(converted, (std::vector<std::string>{media + "/big.bmp", media + "/back.bmp"}));
    // The build writes the copy paths back into the document: TempName for the slide picture and
    // ExtraValue1 for its background.
    EXPECT_EQ(rig.document.project.slides[0][kSlideTempName], media + "/big.bmp.jpg");
    EXPECT_EQ(rig.document.project.slides[0][kSlideExtraValue1], media + "/back.bmp.jpg");

    std::optional<PayloadTables> tables = ReadPayload(scratch / "Show.scr", false);
    ASSERT_TRUE(tables);
    const std::string built = scratch / "Show.scr";
    // The stored item has the copy's 100 bytes in place of big.bmp's 5000.
    EXPECT_EQ(tables->SlideTable[0][kSlideSizeValue], "100");
    // StoredBytes reads `size` bytes at the row's offset in the built file; they must be the
    // copy's bytes, not the original's.
    EXPECT_EQ(StoredBytes(built, tables->SlideTable[0][kSlideOffset], "100"),
              ReadTextFile(media + "/big.bmp.jpg"));
    // The copy made before the build is stored as it is, with its own 40 bytes.
    EXPECT_EQ(tables->SlideTable[1][kSlideSizeValue], "40");
    // The player shows these slides from their stored copies: TempName says they are pictures.
    EXPECT_EQ(tables->SlideTable[0][kSlideTempName], media + "/big.bmp.jpg");
    EXPECT_EQ(tables->SlideTable[1][kSlideTempName], media + "/old-copy.jpg");
    // The background row names the converted copy, and its size is the copy's 100 bytes, not
    // back.bmp's 3000.
    EXPECT_EQ(tables->BackTable[0][kBackPath], media + "/back.bmp.jpg");
    EXPECT_EQ(tables->BackTable[0][kBackSize], "100");
}

// A TempName that the build did not store the copy of never reaches the built file, where the
// player would show the original media with the picture host: conversion off, or on without
// the maker's JPEG copies behind it.
TEST(CreateScreenSaver, TempNameReachesTheBuiltFileOnlyWithItsStoredCopy) {
    // In one case conversion is off; in the other it is on but the converter slot below is empty,
    // so the build makes no copy in either case.
    for (bool autoConvert : {false, true}) {
        SCOPED_TRACE(autoConvert);
        ScratchFolder scratch;
        BuildRig rig;
        const std::string media = scratch.Path();
        rig.document.project.slides = {
            Slide("1", media, "clip.avi", WriteMedia(scratch, "clip.avi", 300)), BlankSlide("2")};
        WriteMedia(scratch, "preview.bmp", 50);
        // Every slide, the blank one included, gets a TempName for a 50-byte picture that the
        // build itself never stored.
        for (Record& slide : rig.document.project.slides)
            slide[kSlideTempName] = media + "/preview.bmp";  // a preview's copy
        BuildContext context{rig.document,
                             *rig.store,
                             FakeResources(),
                             rig.questions,
                             rig.progress,
                             "/",
                             "frmTest",
                             autoConvert,
                             {},
                             nullptr,
                             {}};
        BuildOutcome outcome = CreateScreenSaver(Silent(scratch / "Show.scr"), context);
        ASSERT_EQ(outcome.status, BuildStatus::Built) << outcome.result;

        std::optional<PayloadTables> tables = ReadPayload(scratch / "Show.scr", false);
        ASSERT_TRUE(tables);
        ASSERT_EQ(tables->SlideTable.size(), 2u);
        // Both TempNames come back emptied, whichever way conversion was set.
        EXPECT_EQ(tables->SlideTable[0][kSlideTempName], "");
        EXPECT_EQ(tables->SlideTable[1][kSlideTempName], "");
        // Slide 1 stores its original 300-byte clip.avi, not the 50-byte preview.
        EXPECT_EQ(tables->SlideTable[0][kSlideSizeValue], "300");
        EXPECT_EQ(StoredBytes(scratch / "Show.scr", tables->SlideTable[0][kSlideOffset], "300"),
                  ReadTextFile(media + "/clip.avi"));
    }
}

// Each case sets whether Show.scr already exists, whether the build is silent, and the scripted
// reply to the rebuild question. It then states whether the file is rebuilt and whether the
// packager runs.
TEST(CreateScreenSaver, DistributionBuildsOrReusesTheFileThenThePackage) {
    struct Case {
        bool exists;
        bool silent;
        std::optional<BoxAnswer> answer;  // to the rebuild question
        bool rebuilt;
        bool packaged;
    };
    // The question is asked only when a file exists and boxes are shown. A silent build rebuilds.
    // No keeps the older file but still packages it. Cancel stops before the package.
    const Case cases[] = {
        {false, false, std::nullopt, true, true},
        {true, true, std::nullopt, true, true},  // silent answers Yes
        {true, false, BoxAnswer::Yes, true, true},
        {true, false, BoxAnswer::No, false, true},
        {true, false, BoxAnswer::Cancel, false, false},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        BuildRig rig;
        rig.document.project.slides = {
            Slide("1", scratch.Path(), "a.jpg", WriteMedia(scratch, "a.jpg", 100))};
        if (c.exists)
            WriteTextFile(scratch / "Show.scr", "older");
        // The reply is queued only for the cases that expect the question to be asked.
        if (c.answer)
            rig.questions.replies.push_back({*c.answer, false});
        std::vector<std::string> packaged;
        BuildContext context{rig.document,
                             *rig.store,
                             FakeResources(),
                             rig.questions,
                             rig.progress,
                             "/",
                             "frmTest",
                             false,
                             {},
                             nullptr,
                             [&](const PackageJob& job) {
                                 packaged.push_back(job.builtFile + " in " + job.folder);
                                 return PackageResult{true, "", "Screensaver package* done."};
                             }};
        BuildRequest request = Silent(scratch / "Show.scr");
        request.NoMsgBox = c.silent;
        request.Distribution = true;
        request.CabFormat = 0;
        BuildOutcome outcome = CreateScreenSaver(request, context);

        // The rebuild question is counted only for cases that scripted a reply, and exactly once
        // for those.
        EXPECT_EQ(rig.questions.Count(BuildBox::RebuildExisting), c.answer ? 1 : 0);
        // A rebuild is seen by the file no longer holding "older".
        EXPECT_EQ(ReadTextFile(scratch / "Show.scr") != "older", c.rebuilt);
        ASSERT_EQ(packaged.size(), c.packaged ? 1u : 0u);
        if (!c.packaged)
            continue;
        // The package job gets the built output and the system temp folder.
        EXPECT_EQ(packaged[0], scratch / "Show.scr in " + SystemTempFolder());
        EXPECT_EQ(outcome.status, BuildStatus::Built);
        // The report opens with the packager's text and a blank line.
        EXPECT_TRUE(outcome.report.starts_with("Screensaver package* done.\r\n\r\n"));
        // The plain build in the layout test expects a maximum of 106; a distribution build
        // expects 200.
        EXPECT_EQ(rig.progress.maximum, 200);
    }

    // rig.Run gives no packager, so a distribution build ends with the kNoPackageBuilder text.
    ScratchFolder scratch;
    BuildRig rig;
    rig.document.project.slides = {Slide("1", scratch.Path(), "a.jpg", "0")};
    BuildRequest request = Silent(scratch / "Show.scr");
    request.Distribution = true;
    EXPECT_EQ(rig.Run(request).result, kNoPackageBuilder);
}

}  // namespace
}  // namespace tess::testing
