// Flash slides in a built tessflash show on a private X server: between two pictures a movie
// written by the test plays frame after frame (screenshots tell its frames apart by colour) and,
// set to finish its clip, the show moves on once its last frame shows; alone in a show it loops.
// Without the runtime the slide fails and the show goes on. Slow: the web engine starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "common/records.h"
#include "player/render/flash/flash_runtime.h"
#include "tests/player/app/player_run_fixture.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/swf_frames.h"
#include "tests/support/swf_writer.h"
#include "tests/support/x_screenshot.h"

namespace tess {
namespace {

using namespace std::chrono_literals;
using testing::JpegBytes;
using testing::ReadText;
using testing::ShowContent;

constexpr const char* kFinishClip = "-1";
constexpr const char* kRuntime = TESS_BIN_DIR "/../share/tessavue/flash";

std::string TenFrameMovie(int fps = 10) {
    const testing::SwfBytes bytes = testing::WriteSwfBytes(testing::ColourFramesMovie(10, fps));
    return std::string(bytes.begin(), bytes.end());
}

double Stamp(const std::string& line) {
    return std::strtod(line.c_str(), nullptr);
}

// The frame of the colour movie at the middle of the screen, -1 when none shows there. The
// first screenshot of each frame is kept (in $TESS_SCREENSHOT_DIR when set).
int FrameOnScreen(const std::string& display) {
    const QImage shot = testing::ScreenShot(display);
    if (shot.isNull())
        return -1;
    const int frame = testing::SwfFrameAt(shot, QPoint(shot.width() / 2, shot.height() / 2));
    static std::set<int> kept;
    if (frame >= 0 && kept.insert(frame).second)
        testing::KeepScreenshot(shot, QString("flash_frame_%1").arg(frame));
    return frame;
}

class FlashRun : public testing::PlayerRunTest {
  protected:
    void SetUp() override {
        PlayerRunTest::SetUp();
        ASSERT_TRUE(render::HoldsFlashRuntime(kRuntime)) << "run scripts/install-deps";
    }

    pid_t Start(const ShowContent& content, const std::string& runtime = kRuntime) {
        const std::string show = scratch_.File("Show.exe");
        testing::BuildShow(TESS_BIN_DIR "/tessflash", show, content);
        auto variables = env_.Variables(Display());
        variables[render::kFlashRuntimeVariable] = runtime;
        const pid_t pid = testing::Spawn({show}, variables);
        EXPECT_GT(pid, 0);
        return pid;
    }

    // The frames seen on screen, in order, until `done` or `seconds` pass.
    template <typename Done>
    std::vector<int> WatchFrames(Done done, double seconds) {
        std::vector<int> frames;
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (!done() && std::chrono::steady_clock::now() < end) {
            const int frame = FrameOnScreen(Display());
            if (frame >= 0 && (frames.empty() || frames.back() != frame))
                frames.push_back(frame);
            std::this_thread::sleep_for(30ms);
        }
        return frames;
    }

    void End(pid_t pid) {
        EXPECT_TRUE(testing::XDoTool(Display(), {"key", "Escape"}));
        EXPECT_EQ(testing::WaitFor(pid, 15000ms), 0);
    }
};

TEST_F(FlashRun, AMovieBetweenTwoPicturesPlaysAndTheShowMovesOnAtItsLastFrame) {
    ShowContent content;
    content.Slides = {{"first.jpg", JpegBytes(Qt::darkGray), "2"},
                      {"movie.swf", TenFrameMovie(5), kFinishClip},
                      {"last.jpg", JpegBytes(Qt::darkGray), "100"}};
    content.OptionLines = {"FileType:2"};
    const pid_t pid = Start(content);
    // 2 s a pass: long enough to catch two frames on screen on a busy machine.
    ASSERT_TRUE(env_.WaitForTrace({"host", "kind=16"}, 40000ms)) << ReadText(env_.Trace());
    const std::vector<int> frames = WatchFrames(
        [&] {
            return env_.WaitForTrace({"slide", "index=2"}, 0ms).has_value();
        },
        15);
    const auto third = env_.WaitForTrace({"slide", "index=2"}, 5000ms);
    const auto placed = env_.WaitForTrace({"host", "kind=16"}, 0ms);
    const auto end = env_.WaitForTrace({"clip-end", "kind=16"}, 0ms);
    End(pid);
    const std::string trace = ReadText(env_.Trace());
    ASSERT_TRUE(third && placed && end) << trace;

    const std::set<int> distinct(frames.begin(), frames.end());
    EXPECT_GE(distinct.size(), 2u) << "two different frames of the movie on screen\n" << trace;
    EXPECT_NE(end->find("frame=9 frames=10"), std::string::npos) << *end;
    // The last frame shows 1.8 s into the pass, and the engine looks every 0.1 s.
    EXPECT_GE(Stamp(*end) - Stamp(*placed), 1.75);
    EXPECT_LT(Stamp(*end) - Stamp(*placed), 4.0);
    EXPECT_LE(Stamp(*end), Stamp(*third));
    EXPECT_TRUE(env_.TraceLines("failed").empty()) << trace;
}

TEST_F(FlashRun, AMovieAloneInItsShowLoops) {
    ShowContent content;
    content.Slides = {{"movie.swf", TenFrameMovie(), kFinishClip}};
    content.OptionLines = {"FileType:2"};
    const pid_t pid = Start(content);
    ASSERT_TRUE(env_.WaitForTrace({"host", "kind=16"}, 40000ms)) << ReadText(env_.Trace());
    const std::vector<int> frames = WatchFrames([] { return false; }, 3.0);
    End(pid);
    EXPECT_EQ(env_.ShownSlides().size(), 1u) << ReadText(env_.Trace());
    bool wrapped = false;
    for (std::size_t i = 1; i < frames.size(); ++i)
        wrapped = wrapped || frames[i] < frames[i - 1];
    EXPECT_TRUE(wrapped) << "the movie starts again after its last frame";
}

TEST_F(FlashRun, WithoutTheRuntimeTheMovieFailsAndTheShowGoesOn) {
    ShowContent content;
    content.Slides = {{"movie.swf", TenFrameMovie(), kFinishClip},
                      {"last.jpg", JpegBytes(Qt::darkGray), "100"}};
    content.OptionLines = {"FileType:2"};
    const pid_t pid = Start(content, scratch_.File("no-runtime"));
    const auto second = env_.WaitForTrace({"slide", "index=1"}, 30000ms);
    const std::string trace = ReadText(env_.Trace());
    ::kill(pid, SIGTERM);
    testing::WaitFor(pid, 15000ms);
    ASSERT_TRUE(second) << trace;
    EXPECT_NE(trace.find("Flash is not installed"), std::string::npos) << trace;
}

}  // namespace
}  // namespace tess
