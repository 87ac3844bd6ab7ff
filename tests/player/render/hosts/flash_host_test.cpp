// The Flash host on Ruffle in a web view (offscreen): movies written by the test play frame
// after frame, a movie that plays once is held on its last frame and ends there, a looping one
// goes round; broken and hostile movies fail or play without reaching anything beyond
// themselves, and the host keeps working after them. Without the runtime, Flash is reported
// as not installed. Slow (the web engine starts once for the whole program).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QWebEngineView>
#include <QWidget>
#include <memory>
#include <set>
#include <vector>

#include "common/records.h"
#include "player/payload/failure_report.h"
#include "player/render/flash/flash_host.h"
#include "player/render/flash/flash_runtime.h"
#include "player/render/flash/register_flash_host.h"
#include "player/render/hosts/host_set.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/swf_frames.h"
#include "tests/support/swf_writer.h"

namespace tess::render {
namespace {

using testing::OffscreenApp;
using testing::SaveSwf;
using testing::SwfFrameColour;
using testing::WriteSwfBytes;

const QString kRuntime = TESS_BIN_DIR "/../share/tessavue/flash";

// The frame of ColourFramesMovie whose colour is at the middle of `image`; -1 for none.
int FrameShown(const QImage& image) {
    return testing::SwfFrameAt(image, image.rect().center());
}

class FlashHostTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        OffscreenApp();
        area_ = new QWidget;
        area_->resize(640, 480);
        area_->show();
        if (!HoldsFlashRuntime(kRuntime.toStdString()))
            return;
        host_ = new FlashHost(area_, kRuntime);
        // The runtime's start (seconds, once) is not what the tests measure.
        testing::WaitFor([] { return host_->FirstFrameShown() || !host_->Working(); }, 0.0);
        QTemporaryDir folder;
        const QString path = folder.filePath("warm.swf");
        SaveSwf(path.toStdString(), WriteSwfBytes(testing::ColourFramesMovie(2, 10)));
        host_->Load({path, false, true, QSize(640, 480)});
        host_->show();
        testing::WaitFor([] { return false; }, 0.5);
        host_->Stop();
    }

    void SetUp() override {
        ASSERT_TRUE(HoldsFlashRuntime(kRuntime.toStdString()))
            << "Ruffle is missing in " << kRuntime.toStdString() << ": run scripts/install-deps";
        ASSERT_TRUE(host_->Working()) << host_->Problem().toStdString();
    }
    void TearDown() override {
        if (host_)
            host_->Stop();
    }

    std::string Movie(const std::string& name, const testing::SwfBytes& bytes) {
        const std::string path = scratch_.path().toStdString() + "/" + name;
        EXPECT_TRUE(SaveSwf(path, bytes));
        return path;
    }

    // Loads and shows the movie as the slide area would.
    bool Play(const std::string& path, bool playOnce) {
        HostRequest request{QString::fromStdString(path), false, playOnce, QSize(640, 480)};
        if (!host_->Load(request))
            return false;
        host_->setGeometry(0, 0, 320, 240);
        host_->show();
        return true;
    }

    static QImage Grab() { return host_->View()->grab().toImage(); }

    static inline QWidget* area_ = nullptr;
    static inline FlashHost* host_ = nullptr;
    QTemporaryDir scratch_;
};

TEST_F(FlashHostTest, AMoviePlaysOnceAndEndsHeldOnItsLastFrame) {
    const std::string path = Movie("ten.swf", WriteSwfBytes(testing::ColourFramesMovie(10, 10)));
    ASSERT_TRUE(Play(path, true)) << host_->LastError().toStdString();
    EXPECT_EQ(host_->NaturalPixels(), QSize(320, 240));
    EXPECT_EQ(host_->TotalFrames(), 10);
    EXPECT_DOUBLE_EQ(host_->LengthSeconds(), 1.0);
    EXPECT_FALSE(host_->ClipAtEnd());

    // The view shows the movie's frames one after another. The count is kept by time, so the
    // runtime may be a few frames off it on a busy machine.
    std::set<int> seen;
    ASSERT_TRUE(testing::WaitFor(
        [&] {
            const int shown = FrameShown(Grab());
            if (shown >= 0) {
                seen.insert(shown);
                EXPECT_LE(std::abs(shown - host_->FrameNum()), 4);
            }
            return host_->ClipAtEnd();
        },
        4.0));
    EXPECT_GE(seen.size(), 2u) << "two different frames seen";
    EXPECT_EQ(host_->FrameNum(), 9);
    // Held there once the runtime caught up with the count: the movie does not start again.
    EXPECT_TRUE(testing::WaitFor([] { return FrameShown(Grab()) == 9; }, 3.0))
        << "held on its last frame";
    testing::WaitFor([] { return false; }, 0.5);
    EXPECT_EQ(FrameShown(Grab()), 9);
    EXPECT_EQ(host_->FrameNum(), 9);
    EXPECT_TRUE(host_->ClipAtEnd());
}

TEST_F(FlashHostTest, FirstFrameShownMeansTheFirstFrameIsOnScreen) {
    // A transition into the slide starts from a grab taken once FirstFrameShown is true: that
    // grab holds the movie's first frame, not the background or an earlier movie's frame.
    const std::string path = Movie("first.swf", WriteSwfBytes(testing::ColourFramesMovie(10, 10)));
    // The movie before is held on its last frame, which no early frame of the next can be taken
    // for, however busy the machine.
    ASSERT_TRUE(Play(Movie("before.swf", WriteSwfBytes(testing::ColourFramesMovie(10, 10))), true));
    ASSERT_TRUE(testing::WaitFor([&] { return host_->ClipAtEnd(); }, 10.0));
    host_->Stop();

    ASSERT_TRUE(host_->Load({QString::fromStdString(path), false, true, QSize(640, 480)}))
        << host_->LastError().toStdString();
    EXPECT_FALSE(host_->FirstFrameShown()) << "nothing drawn while the host is hidden";
    host_->setGeometry(0, 0, 320, 240);
    host_->show();
    QImage atFirstFrame;
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(testing::WaitFor(
        [&] {
            if (!host_->FirstFrameShown())
                return false;
            atFirstFrame = Grab();
            return true;
        },
        3.0));
    EXPECT_LT(timer.elapsed(), FlashHost::kFirstFrameDeadlineSeconds * 1000)
        << "drawn, not timed out";
    const int frame = FrameShown(atFirstFrame);
    // Frame 0, or a frame or two on when the machine is busy; never the background (-1).
    EXPECT_TRUE(frame >= 0 && frame <= 2) << "the grab shows frame " << frame;
}

TEST_F(FlashHostTest, AMovieLoadedWhileTheSlideAreaIsHiddenStartsAtItsFirstFrame) {
    // A slide change hides the slide area while the next slide loads and its transition runs:
    // the movie must not make up for that time with a burst of frames once the area shows.
    // The movie before is grey, which no frame of the next can be taken for.
    testing::SwfMovie grey;
    grey.frameColours = {0x404040, 0x404040};
    ASSERT_TRUE(Play(Movie("before.swf", WriteSwfBytes(grey)), true));
    ASSERT_TRUE(testing::WaitFor([&] { return host_->ClipAtEnd(); }, 10.0));
    host_->Stop();
    area_->hide();
    const std::string path = Movie("next.swf", WriteSwfBytes(testing::ColourFramesMovie(10, 10)));
    const bool loaded = host_->Load({QString::fromStdString(path), false, true, QSize(640, 480)});
    host_->setGeometry(0, 0, 320, 240);
    host_->show();
    testing::WaitFor([] { return false; }, 0.6);  // the transition's time
    area_->show();
    ASSERT_TRUE(loaded) << host_->LastError().toStdString();
    int first = -1;
    testing::WaitFor(
        [&] {
            first = FrameShown(Grab());
            return first >= 0;
        },
        3.0);
    EXPECT_TRUE(first == 0 || first == 1) << "the movie started at frame " << first;
}

TEST_F(FlashHostTest, ANewPageTakesOverAfterManyMoviesAndPlaysOn) {
    // The page shown so far goes with its web process, which is no failure of the host.
    const std::string path = Movie("many.swf", WriteSwfBytes(testing::ColourFramesMovie(10, 10)));
    for (int movie = 0; movie <= FlashHost::kMoviesPerPage; ++movie) {
        ASSERT_TRUE(Play(path, true))
            << "movie " << movie << ": " << host_->LastError().toStdString();
        host_->Stop();
    }
    ASSERT_TRUE(Play(path, true)) << host_->LastError().toStdString();
    EXPECT_TRUE(host_->Working()) << host_->Problem().toStdString();
    EXPECT_TRUE(testing::WaitFor([] { return FrameShown(Grab()) >= 0; }, 5.0))
        << "the movie plays in the new page";
}

TEST_F(FlashHostTest, ALoopingMovieGoesRoundAndPauseHoldsIt) {
    const std::string path = Movie("loop.swf", WriteSwfBytes(testing::ColourFramesMovie(10, 10)));
    ASSERT_TRUE(Play(path, false)) << host_->LastError().toStdString();
    std::vector<int> shown;
    testing::WaitFor(
        [&] {
            const int frame = FrameShown(Grab());
            if (frame >= 0 && (shown.empty() || shown.back() != frame))
                shown.push_back(frame);
            return false;
        },
        2.5);
    bool wrapped = false;
    for (std::size_t i = 1; i < shown.size(); ++i)
        wrapped = wrapped || shown[i] < shown[i - 1];
    EXPECT_TRUE(wrapped) << "past its last frame the movie starts again";
    EXPECT_FALSE(host_->ClipAtEnd() && host_->FrameNum() != 9);

    host_->SetPaused(true);
    const int held = host_->FrameNum();
    testing::WaitFor([] { return false; }, 0.5);
    EXPECT_EQ(host_->FrameNum(), held);
    host_->SetPaused(false);
    testing::WaitFor([] { return false; }, 0.35);
    EXPECT_NE(host_->FrameNum(), held);
}

TEST_F(FlashHostTest, BrokenAndHostileMoviesFailOrPlayWithinTheirTimeAndReachNothing) {
    // A local server that counts the connections a movie makes.
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(server, 8), 0);
    ::getsockname(server, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";

    const testing::SwfBytes good = WriteSwfBytes(testing::ColourFramesMovie(10, 10));
    testing::SwfMovie slow = testing::ColourFramesMovie(1, 1);
    slow.rate256 = 3;
    slow.claimedFrames = 65535;
    testing::SwfMovie huge = testing::ColourFramesMovie(2, 10, 100000, 100000);
    testing::SwfMovie endless = testing::ColourFramesMovie(3, 10);
    endless.firstFrameActions = testing::EndlessLoopActions();
    testing::SwfMovie opener = testing::ColourFramesMovie(3, 10);
    opener.firstFrameActions = testing::GetUrlActions(url, "_level1");
    testing::SwfMovie reader = testing::ColourFramesMovie(3, 10);
    reader.firstFrameActions = testing::GetUrlActions("file:///etc/passwd", "_level1");
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImage(64, 48, QImage::Format_RGB32).save(&buffer, "JPEG");

    struct Case {
        const char* name;
        testing::SwfBytes bytes;
        bool mayPlay;
    };
    const Case cases[] = {
        {"truncated.swf", testing::SwfBytes(good.begin(), good.begin() + 40), true},
        {"photo.swf", testing::SwfBytes(jpeg.begin(), jpeg.end()), false},
        {"slow.swf", WriteSwfBytes(slow), false},
        {"huge.swf", WriteSwfBytes(huge), true},
        {"endless.swf", WriteSwfBytes(endless), true},
        {"opener.swf", WriteSwfBytes(opener), true},
        {"reader.swf", WriteSwfBytes(reader), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer timer;
        timer.start();
        const bool played = Play(Movie(c.name, c.bytes), true);
        EXPECT_LT(timer.elapsed(), kHostLoadSeconds * 1000 + 500);
        if (!c.mayPlay) {
            EXPECT_FALSE(played);
        }
        if (played) {
            EXPECT_LE(host_->NaturalPixels().width(), 640) << "fitted into the screen";
            testing::WaitFor([] { return false; }, 0.5);
        } else {
            EXPECT_FALSE(host_->LastError().isEmpty());
        }
        EXPECT_TRUE(host_->Working());
        host_->Stop();
    }
    EXPECT_LT(::accept(server, nullptr, nullptr), 0) << "a movie reached the network";
    ::close(server);

    // And a good movie plays after them all.
    ASSERT_TRUE(Play(Movie("good.swf", good), true)) << host_->LastError().toStdString();
    EXPECT_EQ(host_->TotalFrames(), 10);
}

TEST(FlashNotInstalled, WithoutTheRuntimeFlashIsReportedAsBeforeAndItsSlidesFail) {
    OffscreenApp();
    setenv(kFlashRuntimeVariable, "/nonexistent/tessavue-flash", 1);
    RegisterFlashHost();
    QWidget area;
    ComponentChoice choice;
    choice.flashVariant = true;
    HostSet hosts(&area, choice, {true, ""});
    unsetenv(kFlashRuntimeVariable);
    EXPECT_FALSE(hosts.Created(kindFlash));
    EXPECT_EQ(hosts.FailedControls(),
              FailedControlLine(MediaComponent::Flash, kErrClassNotRegistered, ""));
    const HostChoice choice2 = hosts.Load(kindFlash, {"/tmp/any.swf"});
    EXPECT_EQ(choice2.host, nullptr);

    // With the host made, nothing is reported.
    ComponentAvailability available{true, ""};
    available.flash = true;
    const ComponentCreation created = CreateComponents(choice, available);
    EXPECT_TRUE(created.flash);
    EXPECT_EQ(created.failedControls, "");
}

}  // namespace
}  // namespace tess::render
