// CreateScreenSaver on projects made by the tests, with a fake template: the file's layout
// byte for byte, the order check, missing files, the output name rules, the questions and
// their silent answers, install and stopping.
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

// Slide 2 is blank but has a background, and slide 3's caption holds a semicolon and a line break.
// The songs, logo and name fill the remaining sections.
TEST(CreateScreenSaver, WritesTemplateMediaInOrderIndexAndTrailer) {
    ScratchFolder scratch;
    BuildRig rig;
    const std::string media = scratch.Path();
    rig.document.project.slides = {
        Slide("1", media, "a.jpg", WriteMedia(scratch, "a.jpg", 1000)),
        BlankSlide("2"),
        Slide("3", media, "b.bmp", WriteMedia(scratch, "b.bmp", 2500)),
    };
    rig.document.project.slides[1][kSlideBackPicture] = scratch / "back.jpg";
    rig.document.project.slides[2][kSlideBackPicture] = scratch / "back.jpg";
    // The caption is escaped first, so its semicolon cannot split the record's fields.
    rig.document.project.slides[2][kSlideMessage] = EscapeCaption("Hi; there\r\nsecond");
    WriteMedia(scratch, "back.jpg", 640);
    rig.document.project.songs = {Song("1", media, "s.mp3", WriteMedia(scratch, "s.mp3", 1500)),
                                  Song("2", media, "t.wav", WriteMedia(scratch, "t.wav", 700))};
    WriteMedia(scratch, "logo.jpg", 333);
    rig.document.options.Logo = scratch / "logo.jpg";
    rig.document.options.Name = "Holiday";

    const std::string built = scratch / "Show.scr";
    BuildOutcome outcome = rig.Run(Silent(built));
    ASSERT_EQ(outcome.status, BuildStatus::Built) << outcome.result;
    EXPECT_EQ(outcome.result, "");
    EXPECT_EQ(outcome.completionLine, "Screensaver " + built + " completed successfully.");
    EXPECT_EQ(outcome.stored.slides, 3);
    EXPECT_EQ(outcome.stored.songs, 2);
    // Slides 2 and 3 share back.jpg, yet it counts twice, since each background row gets its own
    // stored copy.
    EXPECT_EQ(outcome.stored.backPictures, 2);

    const std::string bytes = ReadTextFile(built);
    ASSERT_EQ(bytes.substr(0, FakeTemplate().size()), FakeTemplate());
    // The reported byte count equals the size of the whole built file.
    EXPECT_EQ(static_cast<long long>(bytes.size()), outcome.bytesWritten);

    std::optional<PayloadTables> tables = ReadPayload(built, false);
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->SlideTable.size(), 3u);
    ASSERT_EQ(tables->MusicTable.size(), 2u);
    ASSERT_EQ(tables->BackTable.size(), 2u);
    ASSERT_TRUE(tables->Logo);

    // The media area: every item right after the one before, in slide, song, background and
    // logo order, each holding its file's bytes.
    long long next = static_cast<long long>(FakeTemplate().size());
    // expectAt checks that an item starts where the previous one ended and holds its file's bytes,
    // then moves past it. With template size T the items sit at T, T+1000, T+3500, T+5000, T+5700,
    // T+6340 and T+6980, and the text at T+7313.
    auto expectAt = [&](const std::string& offset, const std::string& size,
                        const std::string& file) {
        EXPECT_EQ(std::stoll(offset), next) << file;
        EXPECT_EQ(StoredBytes(built, offset, size), ReadTextFile(file)) << file;
        next += std::stoll(size);
    };
    expectAt(tables->SlideTable[0][kSlideOffset], tables->SlideTable[0][kSlideSizeValue],
             scratch / "a.jpg");
    EXPECT_EQ(tables->SlideTable[1][kSlideOffset], "");  // the blank slide stores nothing
    expectAt(tables->SlideTable[2][kSlideOffset], tables->SlideTable[2][kSlideSizeValue],
             scratch / "b.bmp");
    expectAt(tables->MusicTable[0][kSongOffset], tables->MusicTable[0][kSongSizeValue],
             scratch / "s.mp3");
    expectAt(tables->MusicTable[1][kSongOffset], tables->MusicTable[1][kSongSizeValue],
             scratch / "t.wav");
    // Both rows hold back.jpg's 640 bytes, one after the other, in slide order.
    for (const BackRow& back : tables->BackTable)
        expectAt(back[kBackOffset], back[kBackSize], scratch / "back.jpg");
    EXPECT_EQ(tables->BackTable[0][kBackSlideNumber], "2");
    EXPECT_EQ(tables->BackTable[1][kBackSlideNumber], "3");
    expectAt(tables->Logo->Offset, tables->Logo->Size, scratch / "logo.jpg");
    // The 10 characters just before the file's last byte hold the text section's offset, which is
    // where the media area ends.
    EXPECT_EQ(std::stoll(bytes.substr(bytes.size() - 11, 10)), next);  // the text follows

    // The text section line by line.
    std::vector<std::string> lines = TextLines(built);
    ASSERT_GE(lines.size(), 10u);
    // The blank slide's line is the document record unchanged: its 40 fields and no offset.
    EXPECT_EQ(lines[1], JoinRecord(rig.document.project.slides[1]))
        << "a blank slide's line has its 40 fields and no offset";
    // Slide 3's line has 41 semicolons because the caption's semicolon was stored as
    // kSemicolonToken, which is then looked for.
    EXPECT_EQ(std::count(lines[2].begin(), lines[2].end(), ';'), 41) << lines[2];
    EXPECT_NE(lines[2].find(std::string(kSemicolonToken)), std::string::npos);
    // Three slide lines come first, then the music marker and two song lines. The background
    // marker and two rows follow, then the options marker.
    EXPECT_EQ(lines[3], kMusicMarker);
    EXPECT_EQ(lines[6], kBackPictureMarker);
    EXPECT_EQ(lines[7].substr(0, 2 + (scratch / "back.jpg").size()), "2;" + scratch / "back.jpg");
    EXPECT_EQ(lines[9], kOptionsMarker);
    EXPECT_EQ(lines[10], "Name:Holiday");
    // The last line repeats the text section's offset, the same T+7313.
    EXPECT_EQ(lines.back(), "END OF Screensaver;;" + std::to_string(next) + ";");

    // Pictures only: no component is loaded; a screensaver build.
    std::map<std::string, std::string> entries(tables->OptionEntries.begin(),
                                               tables->OptionEntries.end());
    EXPECT_EQ(entries["loadflash"], "1");
    EXPECT_EQ(entries["loadrealplayer"], "1");
    EXPECT_EQ(entries["loadmediaplayer"], "1");
    // A screensaver build writes filetype 0 and also sets it in the document's options.
    EXPECT_EQ(entries["filetype"], "0");
    EXPECT_EQ(rig.document.options.FileType, 0);
    // The seven files are the six media files and Show.scr.
    EXPECT_EQ(FilesIn(scratch.Path()).size(), 7u) << "no index or partial file is left";

    const std::vector<std::string> expectedStatus = {
        "Creating Screensaver...",
        "Building Screensaver...",
        "Building Screensaver - loading files 1 (20%)",
        "Building Screensaver - loading files 5 (100%)",
        "Building Screensaver - loading files 8 (100%)",
        "Saving options...",
        "Screensaver completed",
        "Completed. Generating report..."};
    for (const std::string& status : expectedStatus)
        EXPECT_NE(
            std::find(rig.progress.statusTexts.begin(), rig.progress.statusTexts.end(), status),
            rig.progress.statusTexts.end())
            << status;
    // The plain build's progress maximum is 106, against 200 for a distribution build.
    EXPECT_EQ(rig.progress.maximum, 106);
}

TEST(CreateScreenSaver, ProjectWithOneSongAndNoSlide) {
    ScratchFolder scratch;
    BuildRig rig;
    rig.document.project.songs = {
        Song("1", scratch.Path(), "s.mp3", WriteMedia(scratch, "s.mp3", 900))};
    const std::string built = scratch / "Music.exe";
    // The true argument asks for a slideshow, and a name without an extension gets ".exe".
    BuildOutcome outcome = rig.Run(Silent(scratch / "Music", true));
    ASSERT_EQ(outcome.status, BuildStatus::Built) << outcome.result;
    EXPECT_EQ(outcome.outputPath, built);
    std::vector<std::string> lines = TextLines(built);
    ASSERT_GE(lines.size(), 4u);
    // With no slides, the text opens with the music marker.
    EXPECT_EQ(lines[0], kMusicMarker);
    EXPECT_EQ(lines[2], kBackPictureMarker);
    EXPECT_EQ(lines[3], kOptionsMarker);
    std::optional<PayloadTables> tables = ReadPayload(built, false);
    ASSERT_TRUE(tables);
    // The slideshow build writes FileType 1, where a screensaver writes 0.
    EXPECT_EQ(tables->Options.FileType, 1);
}

// With slides out of order or numbered with gaps, Yes renumbers the slides in list order and No
// sorts them by number. Cancel builds nothing, and a silent build acts as Yes. For example, 2:a,
// 1:b with No stores 1:b 2:a; with Yes it stores 1:a 2:b.
TEST(CreateScreenSaver, OrderCheckRenumbersSortsOrCancels) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> slides;  // number, name
        std::optional<BoxAnswer> answer;                          // nullopt: silent
        std::string stored;  // number:name of the stored slides; empty: nothing built
    };
    const Case cases[] = {
        {{{"1", "a.jpg"}, {"3", "b.jpg"}, {"4", "c.jpg"}},
         BoxAnswer::Yes,
         "1:a.jpg 2:b.jpg 3:c.jpg "},
        {{{"2", "a.jpg"}, {"1", "b.jpg"}, {"3", "c.jpg"}},
         BoxAnswer::Yes,
         "1:a.jpg 2:b.jpg 3:c.jpg "},
        {{{"2", "a.jpg"}, {"1", "b.jpg"}, {"3", "c.jpg"}},
         BoxAnswer::No,
         "1:b.jpg 2:a.jpg 3:c.jpg "},
        {{{"1", "a.jpg"}, {"3", "b.jpg"}, {"4", "c.jpg"}},
         BoxAnswer::No,
         "1:a.jpg 3:b.jpg 4:c.jpg "},
        {{{"2", "a.jpg"}, {"1", "b.jpg"}}, BoxAnswer::Cancel, ""},
        {{{"2", "a.jpg"}, {"1", "b.jpg"}}, std::nullopt, "1:a.jpg 2:b.jpg "},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        BuildRig rig;
        for (const auto& [number, name] : c.slides)
            rig.document.project.slides.push_back(
                Slide(number, scratch.Path(), name, WriteMedia(scratch, name, 100)));
        BuildRequest request = Silent(scratch / "Show.scr");
        // A case without a scripted answer runs silently, so no box is shown.
        request.NoMsgBox = !c.answer.has_value();
        if (c.answer)
            rig.questions.replies.push_back({*c.answer, false});
        BuildOutcome outcome = rig.Run(request);
        EXPECT_EQ(rig.questions.Count(BuildBox::OrderCheck), c.answer ? 1 : 0);

        std::string stored;
        if (std::filesystem::exists(scratch / "Show.scr")) {
            std::optional<PayloadTables> tables = ReadPayload(scratch / "Show.scr", false);
            ASSERT_TRUE(tables);
            for (const SlideRow& row : tables->SlideTable)
                stored += row[kSlideNumber] + ":" + row[kSlideName] + " ";
        }
        // The stored slides are written as number:name in table order.
        EXPECT_EQ(stored, c.stored) << c.slides.front().first;
        EXPECT_EQ(outcome.status, c.stored.empty() ? BuildStatus::Cancelled : BuildStatus::Built);
    }
}

// The slide is in order but the only song starts at 2, so the question names the music files and
// offers Cancel as the default.
TEST(CreateScreenSaver, OrderQuestionNamesTheListsOutOfOrder) {
    ScratchFolder scratch;
    BuildRig rig;
    rig.document.project.slides = {Slide("1", scratch.Path(), "a.jpg", "0")};
    rig.document.project.songs = {Song("2", scratch.Path(), "s.mp3", "0")};
    rig.questions.replies.push_back({BoxAnswer::Cancel, false});
    BuildRequest request = Silent(scratch / "Show.exe", true);
    request.NoMsgBox = false;
    rig.Run(request);
    ASSERT_EQ(rig.questions.asked.size(), 1u);
    EXPECT_TRUE(rig.questions.asked[0].text.starts_with(
        "Cannot create Slideshow without sorting or re-ordering the music files.\r\n"))
        << rig.questions.asked[0].text;
    EXPECT_EQ(rig.questions.asked[0].defaultAnswer, BoxAnswer::Cancel);
}

// Two slide pictures and one background are missing. The second field of a reply is the tick, and
// ticking stops further questions for that build. Without it, each missing file asks once, and No
// on the second question cancels.
TEST(CreateScreenSaver, MissingFilesAreLeftOutListedAndAskedAboutAsTold) {
    struct Case {
        std::vector<BoxReply> replies;
        int questions;
        BuildStatus status;
    };
    const Case cases[] = {
        {{{BoxAnswer::Yes, true}}, 1, BuildStatus::Built},  // ticked: asked once per build
        {{{BoxAnswer::Yes, false}, {BoxAnswer::Yes, false}, {BoxAnswer::Yes, false}},
         3,
         BuildStatus::Built},
        {{{BoxAnswer::Yes, false}, {BoxAnswer::No, false}}, 2, BuildStatus::Cancelled},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        BuildRig rig;
        const std::string media = scratch.Path();
        rig.document.project.slides = {Slide("1", media, "gone1.jpg", "10"),
                                       Slide("2", media, "a.jpg", WriteMedia(scratch, "a.jpg", 50)),
                                       Slide("3", media, "gone2.jpg", "10")};
        rig.document.project.slides[1][kSlideBackPicture] = scratch / "gone-back.jpg";
        // The queued replies are used one per question, in order.
        rig.questions.replies.assign(c.replies.begin(), c.replies.end());
        BuildRequest request = Silent(scratch / "Show.scr");
        request.NoMsgBox = false;
        BuildOutcome outcome = rig.Run(request);

        EXPECT_EQ(rig.questions.Count(BuildBox::MissingFile), c.questions);
        EXPECT_EQ(outcome.status, c.status);
        ASSERT_FALSE(rig.questions.asked.empty());
        EXPECT_EQ(rig.questions.asked[0].text,
                  "The file \"" + media +
                      "/gone1.jpg\" could not be loaded.\r\nDo you want to "
                      "continue creating the Screensaver?");
        if (c.status == BuildStatus::Cancelled) {
            // A cancelled build leaves only the media that exists.
            EXPECT_EQ(FilesIn(media), std::vector<std::string>{"a.jpg"});
            continue;
        }
        // Each missing file is listed as the slide number, a tab and the path; a background gets a
        // "BackPicture: " prefix.
        EXPECT_EQ(outcome.missing, "1\t" + media + "/gone1.jpg\r\n3\t" + media +
                                       "/gone2.jpg\r\nBackPicture: 2\t" + media +
                                       "/gone-back.jpg\r\n");
        EXPECT_NE(outcome.report.find("The following files could not be loaded:\r\n\r\nSlide\t"
                                      "File Name\r\n"),
                  std::string::npos);
        std::optional<PayloadTables> tables = ReadPayload(scratch / "Show.scr", false);
        ASSERT_TRUE(tables);
        // Only slide 2 is stored, and its background is missing, so the background table is empty.
        ASSERT_EQ(tables->SlideTable.size(), 1u);
        EXPECT_EQ(tables->SlideTable[0][kSlideNumber], "2");
        EXPECT_TRUE(tables->BackTable.empty());
    }
}

// Every failure ends with its text and leaves no output, index or partial file behind.

TEST(CreateScreenSaver, UnreadableMediaFailsTheBuild) {
    // Each case spoils a.jpg in its own way, and each must fail with its own error code.
    struct Case {
        std::string label;
        std::function<void(const std::string&)> spoil;
        std::string error;
    };
    std::vector<Case> cases = {
        {"a folder in its place",
         [](const std::string& path) { std::filesystem::create_directory(path); },
         "(75) Path/File access error"}};
    if (geteuid() != 0)  // root reads files whatever their permissions
        cases.push_back({"no read permission",
                         [](const std::string& path) {
                             WriteTextFile(path, "x");
                             chmod(path.c_str(), 0);
                         },
                         "(70) Permission denied"});
    for (const Case& c : cases) {
        ScratchFolder scratch;
        std::filesystem::create_directories(scratch / "out");
        BuildRig rig;
        // The file is spoiled before the slide is added, while the slide still records a size of
        // "100".
        c.spoil(scratch / "a.jpg");
        rig.document.project.slides = {Slide("1", scratch.Path(), "a.jpg", "100")};
        BuildOutcome outcome = rig.Run(Silent(scratch / "out/Show.scr"));
        EXPECT_EQ(outcome.status, BuildStatus::Failed) << c.label;
        EXPECT_NE(outcome.result.find(c.error), std::string::npos) << outcome.result;
        EXPECT_TRUE(FilesIn(scratch / "out").empty()) << c.label;
    }
}

// An overwrite setting on replaces the file without asking. Otherwise Yes replaces it, and No
// opens a save dialog whose choice becomes the output. A dismissed dialog or Cancel keeps the
// older file.
TEST(CreateScreenSaver, ExistingOutputIsOverwrittenAsAnswered) {
    struct Case {
        bool overwriteFile;
        std::optional<BoxAnswer> answer;
        std::optional<std::string> saveAs;  // the save dialog's choice after No
        std::string builtName;              // empty: nothing built
    };
    const Case cases[] = {
        {true, std::nullopt, std::nullopt, "Show.scr"},
        {false, BoxAnswer::Yes, std::nullopt, "Show.scr"},
        {false, BoxAnswer::No, "Other.scr", "Other.scr"},
        {false, BoxAnswer::No, std::nullopt, ""},
        {false, BoxAnswer::Cancel, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        BuildRig rig;
        rig.document.project.slides = {
            Slide("1", scratch.Path(), "a.jpg", WriteMedia(scratch, "a.jpg", 100))};
        WriteTextFile(scratch / "Show.scr", "older");
        BuildRequest request = Silent(scratch / "Show.scr");
        request.NoMsgBox = false;
        request.OverwriteFile = c.overwriteFile;
        if (c.answer)
            rig.questions.replies.push_back({*c.answer, false});
        if (c.saveAs)
            rig.questions.saveFiles.push_back(scratch / *c.saveAs);
        BuildOutcome outcome = rig.Run(request);

        EXPECT_EQ(rig.questions.Count(BuildBox::OverwriteExisting), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(rig.questions.asked[0].text,
                      "The file: \"" + scratch / "Show.scr" +
                          "\" already exists.\r\nDo you want to overwrite it?");
            // No is offered as the default answer.
            EXPECT_EQ(rig.questions.asked[0].defaultAnswer, BoxAnswer::No);
        }
        // The save dialog opens only after No.
        EXPECT_EQ(rig.questions.saveDialogs.size(), c.answer == BoxAnswer::No ? 1u : 0u);
        if (c.builtName.empty()) {
            EXPECT_EQ(outcome.status, BuildStatus::Cancelled);
            EXPECT_EQ(ReadTextFile(scratch / "Show.scr"), "older");
        } else {
            EXPECT_EQ(outcome.status, BuildStatus::Built);
            EXPECT_TRUE(ReadPayload(scratch / c.builtName, false).has_value());
        }
    }
}

// The name has no folder, and ".scr" is added even though it already ends in ".SCR". The folder
// then comes from the queued folder choice.
TEST(CreateScreenSaver, NameWithoutFolderAsksForOne) {
    ScratchFolder scratch;
    BuildRig rig;
    rig.document.project.slides = {
        Slide("1", scratch.Path(), "a.jpg", WriteMedia(scratch, "a.jpg", 100))};
    rig.questions.folders.push_back(scratch.Path());
    BuildRequest request = Silent("Show.SCR");
    request.NoMsgBox = false;
    BuildOutcome outcome = rig.Run(request);
    ASSERT_EQ(rig.questions.Count(BuildBox::InvalidPath), 1);
    EXPECT_EQ(rig.questions.asked[0].text,
              "File name 'Show.SCR.scr' is invalid since the file path wasn't detected. To "
              "continue building the Screensaver, please select a file path.");
    EXPECT_EQ(outcome.outputPath, scratch / "Show.SCR.scr");
    EXPECT_EQ(outcome.status, BuildStatus::Built);
}

TEST(CreateScreenSaver, FlashTemplateWhenAskedAndComponentLinesStableAcrossBuilds) {
    ScratchFolder scratch;
    BuildRig rig;
    rig.document.project.slides = {
        Slide("1", scratch.Path(), "a.jpg", WriteMedia(scratch, "a.jpg", 100))};
    BuildRequest request = Silent(scratch / "Show.scr");
    // Flash is requested even though no slide needs it.
    request.IncludeFlash = true;  // even though no slide needs Flash
    ASSERT_EQ(rig.Run(request).status, BuildStatus::Built);
    ASSERT_EQ(rig.resources.asked.size(), 1u);
    // The Flash template is asked for under FLASHSCREENSAVER and 106, and only once.
    EXPECT_EQ(rig.resources.asked[0], std::make_pair(std::string("FLASHSCREENSAVER"), 106));
    EXPECT_EQ(ReadTextFile(scratch / "Show.scr").substr(0, FakeFlashTemplate().size()),
              FakeFlashTemplate());

    // A Flash project built twice in one run writes the same Flash line both times.
    rig.document.project.slides.push_back(
        Slide("2", scratch.Path(), "m.swf", WriteMedia(scratch, "m.swf", 100)));
    // Overwriting is turned on so the second build replaces the first without asking.
    request.OverwriteFile = true;
    std::vector<std::string> flashLines;
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(rig.Run(request).status, BuildStatus::Built);
        for (const std::string& line : TextLines(scratch / "Show.scr"))
            if (line.starts_with("LoadFlash:"))
                flashLines.push_back(line);
    }
    // Both builds of the project with an .swf slide write LoadFlash:0, so the first build leaves
    // nothing behind that changes the second.
    EXPECT_EQ(flashLines, (std::vector<std::string>{"LoadFlash:0", "LoadFlash:0"}));
}

// Install runs only for screensaver builds, never for slideshows. A failed install leaves the
// build Built, but its result text carries the installer's message with PATH replaced by the
// output path.
TEST(CreateScreenSaver, InstallsScreensaversOnlyAndReportsAFailedInstall) {
    struct Case {
        bool slideshow;
        InstallResult answer;
        size_t installs;
        int settingsOpened;
        std::string result;
    };
    const Case cases[] = {
        {false, {true, ""}, 1, 1, ""},
        {true, {true, ""}, 0, 0, ""},
        {false,
         {false, "XScreenSaver is missing."},
         1,
         0,
         "The Screensaver PATH was built but could not be installed: XScreenSaver is missing."},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        BuildRig rig;
        rig.document.project.slides = {
            Slide("1", scratch.Path(), "a.jpg", WriteMedia(scratch, "a.jpg", 100))};
        rig.installer.answer = c.answer;
        BuildRequest request = Silent(scratch / "Show", c.slideshow);
        request.Install = true;
        BuildOutcome outcome = rig.Run(request);
        EXPECT_EQ(outcome.status, BuildStatus::Built);
        EXPECT_EQ(rig.installer.installed.size(), c.installs);
        EXPECT_EQ(rig.installer.settingsOpened, c.settingsOpened);
        EXPECT_EQ(outcome.result, ReplaceAll(c.result, "PATH", outcome.outputPath));
    }
}

TEST(CreateScreenSaver, ReportBoxWhenAsked) {
    ScratchFolder scratch;
    BuildRig rig;
    rig.document.project.slides = {
        Slide("1", scratch.Path(), "clip.avi", WriteMedia(scratch, "clip.avi", 100))};
    BuildRequest request = Silent(scratch / "Show.scr");
    request.NoMsgBox = false;
    request.GenerateReport = true;
    BuildOutcome outcome = rig.Run(request);
    ASSERT_EQ(rig.questions.asked.size(), 1u);
    const BoxRequest& report = rig.questions.asked[0];
    EXPECT_EQ(report.box, BuildBox::Completion);
    // The report box shows an exclamation icon because the requirements report has something to
    // say.
    EXPECT_EQ(report.icon, BoxIcon::Exclamation);  // the requirements report says something
    EXPECT_EQ(report.text.substr(0, report.text.find("\r\n")),
              "Screensaver " + scratch / "Show.scr" + " completed successfully.");
    EXPECT_NE(report.text.find("  - Real Player & Windows Media\r\n"), std::string::npos);
    // The returned report is the same text the box showed.
    EXPECT_EQ(outcome.report, report.text);
    // Video needs Windows Media and RealPlayer: both load; Flash is not needed.
    std::vector<std::string> lines = TextLines(scratch / "Show.scr");
    // The video slide loads RealPlayer and Windows Media (0) and leaves Flash unloaded (1).
    EXPECT_NE(std::find(lines.begin(), lines.end(), "LoadFlash:1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "LoadRealPlayer:0"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "LoadMediaPlayer:0"), lines.end());
}

TEST(CreateScreenSaver, StoppingLeavesNoPartialFile) {
    // The stop is requested after 0, 1 or 2 progress checks, so the build is interrupted at
    // several points. The 3 MB first picture keeps the build busy while it is stopped.
    for (int checks : {0, 1, 2}) {
        ScratchFolder scratch;
        std::filesystem::create_directories(scratch / "out");
        BuildRig rig;
        rig.document.project.slides = {
            Slide("1", scratch.Path(), "a.jpg", WriteMedia(scratch, "a.jpg", 3 << 20)),
            Slide("2", scratch.Path(), "b.jpg", WriteMedia(scratch, "b.jpg", 100))};
        rig.progress.stopAfterChecks = checks;
        BuildRequest request = Silent(scratch / "out/Show.scr");
        request.NoMsgBox = false;
        BuildOutcome outcome = rig.Run(request);
        // Every stopping point ends Cancelled with the out folder empty.
        EXPECT_EQ(outcome.status, BuildStatus::Cancelled) << checks;
        EXPECT_TRUE(FilesIn(scratch / "out").empty()) << checks;

        request.NoMsgBox = true;
        // The check count is reset so the silent run stops after the same number of checks and
        // returns its text instead of a box.
        rig.progress.checks = 0;
        EXPECT_EQ(rig.Run(request).result, "The build was stopped.") << checks;
    }
}

}  // namespace
}  // namespace tess::testing
