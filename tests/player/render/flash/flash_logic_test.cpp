// The Flash host's pure parts: the frame counted from the time played (loop and play-once
// rules, the end test, holding) and where the runtime's files are looked for.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "player/render/flash/flash_movie_stop.h"
#include "player/render/flash/flash_playhead.h"
#include "player/render/flash/flash_runtime.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/swf_writer.h"

namespace tess::render {
namespace {

const FlashMovieFacts kTenFrames{320, 240, 10.0, 10};

TEST(FlashPlayhead, CountsFramesLoopingOrHeldOnTheLastOne) {
    struct Case {
        double played;
        bool playOnce;
        int frame;
        bool atEnd;
    };
    const Case cases[] = {
        {0.0, true, 0, false},   {0.05, true, 0, false}, {0.55, true, 5, false},
        {0.9, true, 9, true},    {0.95, true, 9, true},  {3.0, true, 9, true},
        {0.9, false, 9, true},   {1.0, false, 0, false}, {1.25, false, 2, false},
        {10.95, false, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.played << " s, once " << c.playOnce);
        FlashPlayhead playhead;
        playhead.Start(kTenFrames, c.playOnce, 100.0);
        EXPECT_EQ(playhead.FrameNum(100.0 + c.played), c.frame);
        EXPECT_EQ(playhead.AtEnd(100.0 + c.played), c.atEnd);
    }
}

TEST(FlashPlayhead, HeldTimeDoesNotCountAndTheLengthIsOnePass) {
    FlashPlayhead playhead;
    EXPECT_FALSE(playhead.AtEnd(0));
    playhead.Start(kTenFrames, true, 0);
    EXPECT_DOUBLE_EQ(playhead.PassSeconds(), 1.0);
    playhead.Pause(0.3);
    EXPECT_EQ(playhead.FrameNum(5.0), 3);
    playhead.Resume(5.0);
    EXPECT_EQ(playhead.FrameNum(5.45), 7);
    EXPECT_NEAR(playhead.SecondsToLastFrame(5.45), 0.15, 1e-9);
    EXPECT_FALSE(playhead.AtEnd(5.5));
    EXPECT_TRUE(playhead.AtEnd(5.6));
}

TEST(FlashPlayhead, OddMoviesStillEnd) {
    // One frame: ends after that frame's time (the rule "FrameNum > 0" alone would never hold).
    FlashPlayhead single;
    single.Start({550, 400, 12.0, 1}, true, 0);
    EXPECT_FALSE(single.AtEnd(0.05));
    EXPECT_TRUE(single.AtEnd(0.1));
    // No frame rate at all is read as the slowest the header can hold: finite, slow.
    FlashPlayhead still;
    still.Start({100, 100, 0.0, 3}, true, 0);
    EXPECT_DOUBLE_EQ(still.PassSeconds(), 3 * 256.0);
    // 65,535 frames at the slowest rate: a pass no slide should wait for.
    FlashPlayhead endless;
    endless.Start({100, 100, 1.0 / 256, 65535}, true, 0);
    EXPECT_GT(endless.PassSeconds(), kLongestFlashPassSeconds);
}

TEST(FlashMovieStop, AStopActionGoesBeforeTheLastFrameOnlyWhereItWorks) {
    const testing::SwfBytes bytes = testing::WriteSwfBytes(testing::ColourFramesMovie(3, 10));
    const std::string movie(bytes.begin(), bytes.end());
    const std::string stopping = StopOnLastFrame(movie);
    ASSERT_EQ(stopping.size(), movie.size() + 4);
    EXPECT_EQ(static_cast<unsigned char>(stopping[4]), stopping.size() & 0xFF);
    // The movie ends in ShowFrame, End: the stop action comes just before that ShowFrame.
    const std::string tail = stopping.substr(stopping.size() - 8);
    EXPECT_EQ(tail, std::string("\x02\x03\x07\x00\x40\x00\x00\x00", 8));

    // A zlib-packed copy comes back unpacked with the same stop.
    uLongf packedSize = compressBound(static_cast<uLong>(movie.size() - 8));
    std::string packed = "CWS" + movie.substr(3, 5) + std::string(packedSize, '\0');
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(&packed[8]), &packedSize,
                       reinterpret_cast<const Bytef*>(movie.data() + 8),
                       static_cast<uLong>(movie.size() - 8)),
              Z_OK);
    packed.resize(8 + packedSize);
    EXPECT_EQ(StopOnLastFrame(packed), stopping);

    // What it cannot read stays as it is (the frame count holds it instead).
    EXPECT_EQ(StopOnLastFrame(movie.substr(0, 30)), "");
    EXPECT_EQ(StopOnLastFrame("\xFF\xD8\xFF\xE0 a JPEG"), "");
    testing::SwfMovie script3 = testing::ColourFramesMovie(2, 10);
    const testing::SwfBytes as3 = testing::WriteSwfBytes(script3);
    std::string withAttributes(as3.begin(), as3.end());
    // FileAttributes (69) with the ActionScript 3 flag, right after the header.
    const std::size_t tags = 8 + 9 + 4;  // header, a 66-bit stage rectangle, rate and count
    withAttributes.insert(tags, std::string("\x44\x11\x08\x00\x00\x00", 6));
    EXPECT_EQ(StopOnLastFrame(withAttributes), "");
}

class FlashRuntimeLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {kFlashRuntimeVariable, "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
            if (const char* value = getenv(name))
                saved_.emplace_back(name, value);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const char* name : {kFlashRuntimeVariable, "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            unsetenv(name);
        for (const auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
    }
    void MakeRuntime(const std::string& folder, bool withWasm = true) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/ruffle.js") << "//";
        if (withWasm)
            std::ofstream(folder + "/0123.wasm") << "\0asm";
    }
    ScratchFolder scratch_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(FlashRuntimeLookup, DataHomeThenDataDirsThenBesideTheProgram) {
    const std::string program = scratch_ / "prefix/bin";
    std::filesystem::create_directories(program);
    setenv("XDG_DATA_HOME", (scratch_ / "home").c_str(), 1);
    setenv("XDG_DATA_DIRS", (scratch_ / "a:" + scratch_.Path() + "/b").c_str(), 1);
    EXPECT_EQ(FindFlashRuntime(program), "");

    MakeRuntime(scratch_ / "prefix/share/tessavue/flash");
    EXPECT_EQ(FindFlashRuntime(program), scratch_ / "prefix/share/tessavue/flash");
    MakeRuntime(scratch_ / "b/tessavue/flash");
    EXPECT_EQ(FindFlashRuntime(program), scratch_ / "b/tessavue/flash");
    // A script without its WebAssembly is no runtime.
    MakeRuntime(scratch_ / "home/tessavue/flash", false);
    EXPECT_EQ(FindFlashRuntime(program), scratch_ / "b/tessavue/flash");
    MakeRuntime(scratch_ / "home/tessavue/flash");
    EXPECT_EQ(FindFlashRuntime(program), scratch_ / "home/tessavue/flash");

    // The variable names the one folder to use: elsewhere hides the runtime.
    setenv(kFlashRuntimeVariable, (scratch_ / "nowhere").c_str(), 1);
    EXPECT_EQ(FindFlashRuntime(program), "");
}

}  // namespace
}  // namespace tess::render
