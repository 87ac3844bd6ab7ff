// tessmaker --build end to end: a project of pictures, an animated GIF, songs, a background
// picture and a logo, all written by the test, built by a copy of tessmaker standing alone in
// its own folder; the file's bytes checked against the real player template and the project's
// media, listed by tessinfo, and played by the built file itself on a private X server.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "common/maker_settings.h"
#include "common/project_file.h"
#include "common/settings_store.h"
#include "player/payload/payload_reader.h"
#include "tests/maker/saver_build/build_fixture.h"
#include "tests/support/x_session.h"
#include "tools/sample/media_writers.h"

// Receives the running process's environment; the shown code does not read it.
extern char** environ;

namespace tess::testing {
namespace {

// Folder of the built programs, fixed at compile time; the paths below are derived from it.
const std::string kBin = TESS_BIN_DIR;
// The player template that a real build must place unchanged at the front of its output.
const std::string kPlayerTemplate = kBin + "/../maker/resources/tessplay.template";

// exitCode stays -1 unless the program ran and exited normally: a failed spawn, a failed wait or
// death by a signal all leave it at -1.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs with its standard output and error sent to files (discarded unless named).
pid_t Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& extra,
            const std::string& outPath = "/dev/null", const std::string& errPath = "/dev/null") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are opened onto the given paths, created owner-only and truncated, so
    // each run starts with empty capture files.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // The action list is only needed while spawning, so it is destroyed right after, whatever the
    // result.
    pid_t pid = Spawn(argv, extra, &actions);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Every call writes to the same scratch/.out and scratch/.err, so a run's text is read back before
// the next run replaces it.
ProgramRun RunToEnd(const std::vector<std::string>& argv,
                    const std::map<std::string, std::string>& extra, const ScratchFolder& scratch) {
    ProgramRun run;
    pid_t pid = Start(argv, extra, scratch / ".out", scratch / ".err");
    int status = 0;
    // Without a successful wait, or when the program ended by a signal, the exit code keeps its
    // -1.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = ReadTextFile(scratch / ".out");
    run.err = ReadTextFile(scratch / ".err");
    return run;
}

void Stop(pid_t pid) {
    // SIGKILL cannot be caught, so the player stops at once; waitpid then reaps it so no zombie is
    // left.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool WaitForText(const std::string& path, const std::vector<std::string>& parts,
                 std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // A do-while loop checks at least once, so a limit of 0s still reads the file a single time;
    // the tests rely on this for trace lines a finished build has already written.
    do {
        std::string text = ReadTextFile(path);
        bool all = true;
        for (const std::string& part : parts)
            all = all && text.find(part) != std::string::npos;
        if (all)
            return true;
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

sample::Picture Painted(int width, int height, sample::Rgb a, sample::Rgb b) {
    sample::Picture picture{width, height, {}};
    picture.pixels.resize(static_cast<size_t>(width * height));
    // 8 by 8 checkerboard: (x/8 + y/8) odd gives a, even gives b; for example (8,0) gives a and
    // (0,0) gives b.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.At(x, y) = (x / 8 + y / 8) % 2 ? a : b;
    return picture;
}

std::vector<int16_t> Tone(int milliseconds) {
    // 8000 samples per second, so 400 ms gives 3200 samples; the sign flips every 10 samples, a
    // 20-sample square wave.
    std::vector<int16_t> samples(static_cast<size_t>(8000 * milliseconds / 1000));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>((i / 10) % 2 ? 3000 : -3000);
    return samples;
}

class BuildEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        // A missing tessmaker skips the test rather than failing it.
        if (!std::filesystem::exists(kBin + "/tessmaker"))
            GTEST_SKIP() << "tessmaker is built only together with the player programs (not in a "
                            "core-only build)";
        const std::string media = scratch_ / "media";
        std::filesystem::create_directories(media);
        sample::WriteBytes(media + "/red.bmp",
                           sample::EncodeBmp(Painted(64, 48, {200, 0, 0}, {90, 0, 0})));
        sample::WriteBytes(media + "/green.bmp",
                           sample::EncodeBmp(Painted(48, 64, {0, 200, 0}, {0, 90, 0})));
        sample::WriteBytes(media + "/back.bmp",
                           sample::EncodeBmp(Painted(32, 32, {0, 0, 200}, {0, 0, 90})));
        sample::WriteBytes(media + "/logo.bmp",
                           sample::EncodeBmp(Painted(16, 16, {250, 250, 0}, {0, 0, 0})));
        // Each frame holds 256 palette indices, one per pixel of the 16 by 16 GIF: the first frame
        // is all index 0 and the second all index 1, over a two-colour palette.
        std::vector<sample::IndexedFrame> frames = {{std::vector<uint8_t>(256, 0)},
                                                    {std::vector<uint8_t>(256, 1)}};
        sample::WriteBytes(
            media + "/spin.gif",
            sample::EncodeAnimatedGif(16, 16, {{255, 0, 0}, {0, 0, 255}}, frames, 10));
        sample::WriteBytes(media + "/one.wav", sample::EncodeWav(Tone(400), 8000));
        sample::WriteBytes(media + "/two.wav", sample::EncodeWav(Tone(400), 8000));

        // The recorded size is taken from the file on disk, so the project's numbers match the
        // media the build will read.
        auto slide = [&](const std::string& number, const std::string& name) {
            Record record = Slide(number, media, name,
                                  std::to_string(std::filesystem::file_size(media + "/" + name)));
            record[kSlideTime] = "1";
            return record;
        };
        ProjectDocument document;
        // The blank slide sits third; it has no file, and later tests expect it to get no offset
        // in the built file.
        document.project.slides = {slide("1", "red.bmp"), slide("2", "spin.gif"), BlankSlide("3"),
                                   slide("4", "green.bmp")};
        // Only the blank slide gets a background picture, which makes the build's back table hold
        // exactly one entry, linked to slide 3.
        document.project.slides[2][kSlideTime] = "1";
        document.project.slides[2][kSlideBackPicture] = media + "/back.bmp";
        // Songs are numbered from the list's size before each push, giving 1 and 2.
        for (const char* name : {"one.wav", "two.wav"})
            document.project.songs.push_back(
                Song(std::to_string(document.project.songs.size() + 1), media, name,
                     std::to_string(std::filesystem::file_size(media + "/" + name))));
        document.options.OptionsOwner = "test";
        document.options.Name = "End to end";
        document.options.Logo = media + "/logo.bmp";
        // The project is saved with an in-memory settings store, so nothing is written to the real
        // configuration.
        std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
        SaveFile(ProjectPath(), document, ProjectFileEnv{*store, scratch_.Path()});

        // tessmaker alone in a folder: the players it carries are its only templates.
        std::filesystem::create_directories(scratch_ / "alone");
        std::filesystem::copy_file(kBin + "/tessmaker", Maker());
    }

    std::string ProjectPath() const { return scratch_ / "Show.tvp"; }
    std::string Maker() const { return scratch_ / "alone/tessmaker"; }
    std::string Trace() const { return scratch_ / "trace.log"; }

    std::map<std::string, std::string> Variables() const {
        // Configuration, trace and temporary files all point into the scratch folder; the
        // auto-convert test relies on XDG_CONFIG_HOME to place its settings where the built maker
        // reads them.
        return {{"XDG_CONFIG_HOME", scratch_ / "config"},
                {"TESSAVUE_TRACE", Trace()},
                {"TMPDIR", scratch_.Path()}};
    }

    ProgramRun BuildWith(std::vector<std::string> options) {
        // The command line becomes: maker --build, then the given options, then the project path.
        options.insert(options.begin(), {Maker(), "--build"});
        options.push_back(ProjectPath());
        return RunToEnd(options, Variables(), scratch_);
    }

    std::map<std::string, std::string> PlayerVariables(const std::string& display) const {
        std::filesystem::create_directories(scratch_ / "run");
        // The runtime folder is made private (0700), as a runtime directory is expected to be.
        chmod((scratch_ / "run").c_str(), 0700);
        std::map<std::string, std::string> variables = Variables();
        // The audio sink value is a GStreamer element description: fakesink discards the sound,
        // and sync=true makes it consume at playing pace, so songs last their real length without
        // a sound device.
        variables.insert({{"DISPLAY", display},
                          {"QT_QPA_PLATFORM", "xcb"},
                          {"XDG_RUNTIME_DIR", scratch_ / "run"},
                          {"TESSAVUE_AUDIO_SINK", "fakesink sync=true"},
                          {"DBUS_SESSION_BUS_ADDRESS", "disabled:"}});
        return variables;
    }

    ScratchFolder scratch_;
};

// Builds with no options, then checks the file byte by byte against the template and each media
// file, and compares tessinfo's listing.
TEST_F(BuildEndToEnd, CopiedMakerBuildsTheRealTemplateWithEveryItemAtItsOffset) {
    ProgramRun run = BuildWith({});
    const std::string built = scratch_ / "Show.scr";
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Screensaver " + built + " completed successfully.\nDone.\n");
    EXPECT_EQ(run.err, "");
    // A limit of 0s suffices: the build has finished, so its trace lines are already written.
    EXPECT_TRUE(WaitForText(
        Trace(),
        {"build output=" + built + " status=built", "slides=4 songs=2 backpictures=1 missing=\"\""},
        0s));

    const std::string bytes = ReadTextFile(built);
    const std::string player = ReadTextFile(kPlayerTemplate);
    ASSERT_GT(player.size(), 10000u);
    // compare returns 0 only when the first player.size() bytes equal the template exactly.
    ASSERT_EQ(bytes.compare(0, player.size(), player), 0) << "the template comes first, unchanged";

    std::optional<PayloadTables> tables = ReadPayload(built, false);
    ASSERT_TRUE(tables) << "the real player's copy carries a trailer that points at the index";
    // next tracks where the following stored item must begin; the first begins right after the
    // template.
    long long next = static_cast<long long>(player.size());
    std::vector<std::string> listing;
    // Checks an item starts at next, that its bytes equal the source file, then moves next past
    // it; items must therefore lie end to end in the order slides, songs, back picture, logo.
    auto expectAt = [&](const std::string& offset, const std::string& size,
                        const std::string& file) {
        EXPECT_EQ(std::stoll(offset), next) << file;
        EXPECT_EQ(bytes.substr(std::stoul(offset), std::stoul(size)), ReadTextFile(file)) << file;
        next += std::stoll(size);
        listing.push_back(size + " bytes at offset " + offset);
    };
    const std::string media = scratch_ / "media";
    ASSERT_EQ(tables->SlideTable.size(), 4u);
    expectAt(tables->SlideTable[0][kSlideOffset], tables->SlideTable[0][kSlideSizeValue],
             media + "/red.bmp");
    expectAt(tables->SlideTable[1][kSlideOffset], tables->SlideTable[1][kSlideSizeValue],
             media + "/spin.gif");
    // The blank slide stores no bytes, so it has no offset and does not advance next.
    EXPECT_EQ(tables->SlideTable[2][kSlideOffset], "");
    expectAt(tables->SlideTable[3][kSlideOffset], tables->SlideTable[3][kSlideSizeValue],
             media + "/green.bmp");
    ASSERT_EQ(tables->MusicTable.size(), 2u);
    expectAt(tables->MusicTable[0][kSongOffset], tables->MusicTable[0][kSongSizeValue],
             media + "/one.wav");
    expectAt(tables->MusicTable[1][kSongOffset], tables->MusicTable[1][kSongSizeValue],
             media + "/two.wav");
    ASSERT_EQ(tables->BackTable.size(), 1u);
    EXPECT_EQ(tables->BackTable[0][kBackSlideNumber], "3");
    expectAt(tables->BackTable[0][kBackOffset], tables->BackTable[0][kBackSize],
             media + "/back.bmp");
    ASSERT_TRUE(tables->Logo);
    expectAt(tables->Logo->Offset, tables->Logo->Size, media + "/logo.bmp");
    // The ten characters ending one before the file's last hold the index's start; matching next
    // shows the index follows the logo with no gap.
    EXPECT_EQ(std::stoll(bytes.substr(bytes.size() - 11, 10)), next);

    std::map<std::string, std::string> options(tables->OptionEntries.begin(),
                                               tables->OptionEntries.end());
    EXPECT_EQ(options["name"], "End to end");
    EXPECT_EQ(options["loadflash"], "1");
    EXPECT_EQ(options["loadrealplayer"], "1");
    EXPECT_EQ(options["loadmediaplayer"], "1");
    EXPECT_EQ(options["filetype"], "0");

    // tessinfo runs with no extra environment; each size-and-offset line gathered by expectAt must
    // appear in its output.
    ProgramRun info = RunToEnd({kBin + "/tessinfo", built}, {}, scratch_);
    ASSERT_EQ(info.exitCode, 0) << info.err;
    for (const std::string& line : listing)
        EXPECT_NE(info.out.find(line), std::string::npos) << line << "\n" << info.out;
}

TEST_F(BuildEndToEnd, TheAutoConvertOptionStoresJpegCopiesOfLargeBitmapsOnly) {
    // Writes the setting into an INI store under scratch/config, the folder that XDG_CONFIG_HOME
    // points the built maker at.
    MakeIniSettingsStore(scratch_ / "config/Tessavue")
        ->Write(kMakerSettingsApp, kMainWindowSection, kAutoConvertBitmapsKey, "True");
    ProgramRun run = BuildWith({});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string built = scratch_ / "Show.scr";
    std::optional<PayloadTables> tables = ReadPayload(built, false);
    ASSERT_TRUE(tables);
    const std::string bytes = ReadTextFile(built);
    auto stored = [&](const auto& slide) {
        return bytes.substr(std::stoul(slide[kSlideOffset]), std::stoul(slide[kSlideSizeValue]));
    };
    // red.bmp (9 KB) is stored as its JPEG copy, which the player shows with the picture host.
    const std::string red = stored(tables->SlideTable[0]);
    // FF D8 FF opens every JPEG file.
    EXPECT_EQ(red.substr(0, 3), "\xFF\xD8\xFF") << "a JPEG";
    EXPECT_LT(red.size(), std::filesystem::file_size(scratch_ / "media/red.bmp"));
    EXPECT_FALSE(tables->SlideTable[0][kSlideTempName].empty());
    // The 3 KB background picture stays a bitmap.
    const std::string back = bytes.substr(std::stoul(tables->BackTable[0][kBackOffset]),
                                          std::stoul(tables->BackTable[0][kBackSize]));
    EXPECT_EQ(back.substr(0, 2), "BM");
    // Checked once with 0s: the finished build must have traced that the option was on.
    EXPECT_TRUE(WaitForText(Trace(), {"autoconvert=on"}, 0s));
}

TEST_F(BuildEndToEnd, FlashTemplateAndFailuresThroughTheCommandLine) {
    // The output is named without an extension; the build appends .scr, and the flash template
    // then leads the file.
    ASSERT_EQ(BuildWith({"--flash", "--output", scratch_ / "Flash"}).exitCode, 0);
    const std::string flash = ReadTextFile(kBin + "/../maker/resources/tessflash.template");
    EXPECT_EQ(ReadTextFile(scratch_ / "Flash.scr").compare(0, flash.size(), flash), 0);

    // Built again without --overwrite: refused, the file stays, the exit code says so.
    std::string before = ReadTextFile(scratch_ / "Flash.scr");
    // The same output again, now with its extension and no --overwrite.
    ProgramRun again = BuildWith({"--output", scratch_ / "Flash.scr"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.out, "");
    const std::string line =
        "Show - The file: \"" + scratch_ / "Flash.scr" + "\" already exists.\n";
    // The refusal line is printed, then the summary and an empty line, then the refusal line a
    // second time.
    EXPECT_EQ(again.err, line + "Errors occured while creating the Screensaver(s).\n\n" + line);
    EXPECT_EQ(ReadTextFile(scratch_ / "Flash.scr"), before);

    // Without --build the editor opens; without a display it says what it needs.
    std::map<std::string, std::string> noDisplay = Variables();
    // Empty display variables leave the editor no display to open.
    noDisplay.insert({{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}});
    ProgramRun noBuild = RunToEnd({Maker(), ProjectPath()}, noDisplay, scratch_);
    // Exit code 2 marks the editor lacking a display, distinct from 1 for a failed build.
    EXPECT_EQ(noBuild.exitCode, 2);
    EXPECT_NE(noBuild.err.find("the editor needs a display"), std::string::npos);
}

TEST_F(BuildEndToEnd, BuiltSlideshowPlaysEverySlideAndSongAndRefusesScreensaverMode) {
    // --slideshow makes the build write Show.exe rather than Show.scr.
    ASSERT_EQ(BuildWith({"--slideshow"}).exitCode, 0);
    const std::string show = scratch_ / "Show.exe";
    XServer x;
    if (x.Display().empty())
        GTEST_SKIP() << "Xvfb could not be started";

    // Output is discarded; the player's progress is read from the trace file only.
    pid_t player = Start({show}, PlayerVariables(x.Display()));
    ASSERT_GT(player, 0);
    // Waits up to 40s for every slide and both songs; each slide lasts 1 second and each song 400
    // ms.
    bool played =
        WaitForText(Trace(),
                    {"mode behaviour=slideshow", "slide index=0", "name=spin.gif", "slide index=2",
                     "name=green.bmp", "song index=0 name=one.wav", "song index=1 name=two.wav"},
                    40s);
    Stop(player);
    EXPECT_TRUE(played) << ReadTextFile(Trace());

    // The same slideshow named as a screensaver and started as one.
    std::filesystem::copy_file(show, scratch_ / "Show.scr");
    // The /s argument starts it in screensaver mode, which a slideshow build must refuse.
    pid_t saver = Start({scratch_ / "Show.scr", "/s"}, PlayerVariables(x.Display()));
    ASSERT_GT(saver, 0);
    // Both parts must appear in the trace: the message event and its text.
    bool refused = WaitForText(Trace(), {"message", "Screensaver mode disabled."}, 20s);
    Stop(saver);
    EXPECT_TRUE(refused) << ReadTextFile(Trace());
}

}  // namespace
}  // namespace tess::testing
