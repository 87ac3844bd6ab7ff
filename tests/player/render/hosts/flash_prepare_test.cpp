// The player's slide area loads the next Flash slide ahead while a picture shows (offscreen, the
// real runtime): when the show comes to it, the movie is on screen at once from its first frame,
// at the size it was drawn at, and plays through to its last frame. A slide other than the one
// prepared, or the same movie with other flags, loads as before. Slow: two web pages start.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <set>

#include "common/records.h"
#include "player/render/flash/flash_host.h"
#include "player/render/flash/flash_host_pair.h"
#include "player/render/flash/flash_runtime.h"
#include "player/render/flash/register_flash_host.h"
#include "player/render/slide_area/slide_area.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/swf_frames.h"
#include "tests/support/swf_writer.h"

namespace tess::render {
namespace {

const QString kRuntime = TESS_BIN_DIR "/../share/tessavue/flash";

SlideRow Row(const std::string& path) {
    SlideRow slide{};
    slide[kSlideNumber] = "1";
    slide[kSlideName] = path;
    slide[kSlideBackColor] = "0";
    slide[kSlideBackColor2] = "0";
    slide[kSlideTime] = "6";
    return slide;
}

class FlashPrepareTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testing::OffscreenApp();
        setenv(kFlashRuntimeVariable, kRuntime.toLocal8Bit().constData(), 1);
        RegisterFlashHost();
    }

    void SetUp() override {
        ASSERT_TRUE(HoldsFlashRuntime(kRuntime.toStdString()))
            << "Ruffle is missing in " << kRuntime.toStdString() << ": run scripts/install-deps";
        window_.resize(640, 480);
        SlideAreaOptions options;
        options.screen = QSize(640, 480);
        options.components.flashVariant = true;
        options.clock = [this] { return now_; };
        area_ = new SlideArea(&window_, std::move(options));
        window_.show();
        pair_ = dynamic_cast<FlashHostPair*>(area_->Hosts().HostOf(kindFlash));
        ASSERT_NE(pair_, nullptr) << "the player's Flash host loads ahead";
        picture_ = folder_.filePath("still.jpg").toStdString();
        QImage still(320, 240, QImage::Format_RGB32);
        still.fill(Qt::darkGray);
        still.save(QString::fromStdString(picture_));
        Change(picture_, false);
    }

    std::string Movie(const std::string& name, const testing::SwfMovie& movie) {
        const std::string path = folder_.filePath(QString::fromStdString(name)).toStdString();
        EXPECT_TRUE(testing::SaveSwf(path, testing::WriteSwfBytes(movie)));
        return path;
    }

    // A slide change as the player window makes it, without a transition.
    void Change(const std::string& path, bool playOnce) {
        area_->HideAllHosts(false);
        area_->SetupProperties(Row(path), "");
        ASSERT_NE(area_->LoadHost(Row(path), path, false, playOnce), HostLoad::Failed);
        area_->PlayTransition(true);
    }

    // Loads `path` ahead, as the show does while the slide before it shows, and waits until the
    // movie is held on its first frame.
    FlashHost* Prepare(const std::string& path, bool playOnce) {
        area_->PrepareHost(
            Row(path),
            [&] {
                QFile file(QString::fromStdString(path));
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            },
            false, playOnce);
        // The second page starts with the first movie prepared: seconds, on a busy machine many.
        testing::WaitFor([&] { return pair_->Spare() && pair_->Spare()->HoldsPrepared(); }, 40.0);
        return pair_->Spare();
    }

    int FrameOnScreen() {
        const QWidget* host = area_->Hosts().Current()->Widget();
        return testing::SwfFrameAt(window_.grab().toImage(),
                                   host->mapTo(&window_, host->rect().center()));
    }

    QWidget window_;
    double now_ = 0;  // the transitions' clock
    SlideArea* area_ = nullptr;
    FlashHostPair* pair_ = nullptr;
    QTemporaryDir folder_;
    std::string picture_;
};

TEST_F(FlashPrepareTest, TheNextFlashSlideLoadedAheadIsOnScreenAtOnceAndPlaysThrough) {
    const std::string movie = Movie("next.swf", testing::ColourFramesMovie(10, 10));
    FlashHost* prepared = Prepare(movie, true);
    ASSERT_TRUE(prepared && prepared->HoldsPrepared());
    const QSize drawnAt = prepared->size();

    Change(movie, true);
    EXPECT_EQ(area_->Hosts().Current()->Widget(), prepared) << "the prepared page shows it";
    EXPECT_EQ(prepared->size(), drawnAt) << "placed at the size it was drawn at";
    EXPECT_FALSE(prepared->HoldsPrepared());
    ASSERT_TRUE(testing::WaitFor([&] { return area_->Hosts().Current()->FirstFrameShown(); }, 3.0));
    const int first = FrameOnScreen();
    EXPECT_TRUE(first == 0 || first == 1) << "the slide starts with frame " << first;

    std::set<int> seen;
    ASSERT_TRUE(testing::WaitFor(
        [&] {
            seen.insert(FrameOnScreen());
            return area_->CurrentClipAtEnd();
        },
        5.0));
    EXPECT_TRUE(testing::WaitFor([&] { return FrameOnScreen() == 9; }, 3.0))
        << "held on its last frame";
    testing::WaitFor([] { return false; }, 0.5);
    EXPECT_EQ(FrameOnScreen(), 9);
    EXPECT_GE(seen.size(), 4u) << "it played through";
}

TEST_F(FlashPrepareTest, ATransitionIntoAMovieLoadedAheadEndsOnItsFirstFrame) {
    // The slide area is hidden while the transition is made, and a hidden page pictures
    // nothing: the movie loaded ahead brings a picture of its first frame.
    const std::string movie = Movie("next.swf", testing::ColourFramesMovie(10, 10));
    ASSERT_NE(Prepare(movie, true), nullptr);
    SlideRow slide = Row(movie);
    slide[kSlideExtraValue0] = "Wipe down";
    area_->HideAllHosts(false);
    area_->SetupProperties(slide, "");
    ASSERT_EQ(area_->LoadHost(slide, movie, false, true), HostLoad::Shown);
    area_->PlayTransition(false);
    ASSERT_TRUE(area_->TransitionRunning());
    now_ = 100;
    const QImage end = const_cast<TransitionPlayer*>(area_->RunningTransition())->RenderFrame();
    testing::KeepScreenshot(end, "transition-into-prepared-flash");
    const QWidget* host = area_->Hosts().Current()->Widget();
    EXPECT_EQ(testing::SwfFrameAt(end, host->geometry().center()), 0)
        << "the movie's first frame, not the background";
    area_->FinishTransition();
}

TEST_F(FlashPrepareTest, ASlideOtherThanThePreparedOneLoadsAsBefore) {
    const std::string prepared = Movie("prepared.swf", testing::ColourFramesMovie(10, 10));
    testing::SwfMovie other = testing::ColourFramesMovie(10, 10);
    other.frameColours[0] = testing::SwfFrameColour(5);
    const std::string otherPath = Movie("other.swf", other);
    struct Case {
        const char* name;
        std::string shown;
        bool playOnce;
        int firstFrame;
    } cases[] = {
        {"another movie", otherPath, true, 5},
        {"the same movie looping", prepared, false, 0},
    };
    for (const Case& c : cases) {
        FlashHost* spare = Prepare(prepared, true);
        ASSERT_TRUE(spare && spare->HoldsPrepared()) << c.name;
        Change(c.shown, c.playOnce);
        EXPECT_NE(area_->Hosts().Current()->Widget(), spare) << c.name;
        EXPECT_FALSE(spare->HoldsPrepared()) << c.name << ": dropped";
        ASSERT_TRUE(
            testing::WaitFor([&] { return area_->Hosts().Current()->FirstFrameShown(); }, 3.0));
        const int first = FrameOnScreen();
        EXPECT_TRUE(first == c.firstFrame || first == 1) << c.name << ": frame " << first;
        Change(picture_, false);
    }
}

}  // namespace
}  // namespace tess::render
