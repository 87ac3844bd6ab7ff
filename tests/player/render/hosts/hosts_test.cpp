// The media hosts: each loads its kind of file and reports its natural size, ends of clips
// are signalled, broken files fail in time without taking the player down, and the host
// choice follows the kind mask and the try order.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QWidget>
#include <csignal>
#include <memory>

#include "common/record_text.h"
#include "common/records.h"
#include "player/payload/failure_report.h"
#include "player/render/hosts/decode_protocol.h"
#include "player/render/hosts/gif_host.h"
#include "player/render/hosts/host_set.h"
#include "player/render/hosts/picture_host.h"
#include "player/render/hosts/picture_reader.h"
#include "player/render/hosts/playlist.h"
#include "player/render/hosts/real_player_host.h"
#include "player/render/hosts/video_host.h"
#include "tests/support/media_fixtures.h"

namespace tess::render {
namespace {

using testing::OffscreenApp;
using testing::WaitFor;
using testing::WriteAll;

// Every test gets a fresh 320 × 240 parent widget and its own temporary folder, so files written
// by one case never leak into the next.
class HostsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        OffscreenApp();
        // The decoder program is a process-wide setting; resetting it here undoes any script a
        // previous test installed.
        SetDecoderProgram(TESS_BIN_DIR "/tessdecode");
        area_ = std::make_unique<QWidget>();
        area_->resize(320, 240);
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Writes a green picture in the given Qt format and returns its path; 33 × 17 is an odd size,
    // so a host that rounds or swaps sides shows up in the size checks.
    QString Picture(const QString& name, const char* format, QSize size = {33, 17}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::green);
        image.save(Path(name), format);
        return Path(name);
    }
    // A short clip made with GStreamer's encoders; empty when they are missing here.
    QString Clip(const QString& name, const QString& encoderAndMuxer, int frames = 8) {
        QString error;
        const QString description =
            QString(
                "videotestsrc num-buffers=%1 ! video/x-raw,width=64,height=48,framerate=25/1"
                " ! %2 ! filesink location=\"%3\"")
                .arg(frames)
                .arg(encoderAndMuxer, Path(name));
        // An empty path tells the caller that the encoder or muxer is absent; the clip tests
        // assert on it instead of failing later inside a host.
        if (!testing::RunPipeline(description, &error))
            return {};
        return Path(name);
    }

    QTemporaryDir dir_;
    std::unique_ptr<QWidget> area_;
};

TEST_F(HostsTest, PictureFormatsAreReadFromTheirContentAtNaturalSize) {
    // A ".dib" is a BMP file; ".cur" an icon file of type 2; a PNG named ".jpg" is still a PNG.
    Picture("p.bmp", "bmp");
    // A byte-for-byte copy, so only the extension differs and the expected Bmp format proves the
    // reader looks at content.
    QFile::copy(Path("p.bmp"), Path("p.dib"));
    Picture("p.jpeg", "jpeg");
    Picture("p.png", "png");
    Picture("p.tif", "tiff");
    Picture("p.webp", "webp");
    Picture("p.ico", "ico", {32, 32});
    QByteArray cursor = testing::ReadAll(Path("p.ico"));
    // Bytes 2–3 of an ICO header hold the resource type, 1 for icons and 2 for cursors; changing
    // the low byte turns the same image into a cursor file.
    cursor[2] = 2;
    WriteAll(Path("p.cur"), cursor);
    Picture("png-named.jpg", "png");
    WriteAll(Path("p.gif"), testing::MakeGif(33, 17, 2, true));
    WriteAll(Path("p.wmf"), testing::MakeWmf(40, 20));
    // An EMF is as large as its frame says, though what it draws (its bounds) is smaller.
    WriteAll(Path("p.emf"), testing::MakeEmf(48, 24));

    struct Case {
        const char* name;
        PictureFormat format;
        QSize size;
        // Zero means unchecked, so a middle pixel of pure black could not be tested this way.
        QRgb middle = 0;  // checked when set: the metafiles' rectangles
    };
    const Case cases[] = {
        {"p.bmp", PictureFormat::Bmp, {33, 17}},
        {"p.dib", PictureFormat::Bmp, {33, 17}},
        {"p.jpeg", PictureFormat::Jpeg, {33, 17}},
        {"p.png", PictureFormat::Png, {33, 17}},
        {"p.tif", PictureFormat::Tiff, {33, 17}},
        {"p.webp", PictureFormat::Webp, {33, 17}},
        {"p.ico", PictureFormat::Ico, {32, 32}},
        {"p.cur", PictureFormat::Cur, {32, 32}},
        {"png-named.jpg", PictureFormat::Png, {33, 17}},
        {"p.gif", PictureFormat::Gif, {33, 17}},
        {"p.wmf", PictureFormat::Wmf, {40, 20}, qRgb(255, 0, 0)},
        {"p.emf", PictureFormat::Emf, {48, 24}, testing::kEmfRectangleColour},
    };
    PictureHost host(area_.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(host.Load({Path(c.name)})) << host.LastError().toStdString();
        // The format comes from a separate read of the file, independent of the host that just
        // loaded it.
        EXPECT_EQ(ReadPicture(Path(c.name)).format, c.format);
        EXPECT_EQ(host.NaturalPixels(), c.size);
        if (c.middle) {
            const QImage& picture = host.Picture();
            // The middle of the picture lies inside the rectangle each metafile draws, so its
            // colour shows the drawing was rendered and not just sized.
            EXPECT_EQ(picture.pixel(picture.width() / 2, picture.height() / 2), c.middle);
        }
    }
}

TEST_F(HostsTest, AHugePhotoIsDecodedAtTheSizeTheScreenNeeds) {
    // 48 megapixels: whole, it would be beyond the image reader's allocation limit.
    {
        QImage photo(8000, 6000, QImage::Format_RGB888);
        photo.fill(Qt::green);
        // Quality 30 keeps the 48-megapixel file small on disk; a flat fill compresses well
        // anyway.
        ASSERT_TRUE(photo.save(Path("big.jpg"), "jpeg", 30));
    }
    PictureHost host(area_.get());
    // The last field is the screen size; the two flags before it are left false here.
    ASSERT_TRUE(host.Load({Path("big.jpg"), false, false, QSize(1920, 1080)}))
        << host.LastError().toStdString();
    EXPECT_EQ(host.NaturalPixels(), QSize(8000, 6000));
    // Covering takes the larger scale: 1920 / 8000 = 0.24 beats 1080 / 6000 = 0.18, and 6000 ×
    // 0.24 gives 1440.
    EXPECT_EQ(host.Picture().size(), QSize(1920, 1440)) << "covers the screen, keeps the aspect";
    // The centre pixel must still be green, so the reduced picture holds real content.
    EXPECT_EQ(host.Picture().pixelColor(960, 720).green(), 255);
    // Without a screen the picture is bounded by the pixel budget alone.
    ASSERT_TRUE(host.Load({Path("big.jpg")}));
    // The product is taken in 64 bits before comparing it with the budget.
    EXPECT_LE(qint64(host.Picture().width()) * host.Picture().height(), kMaxWholePicturePixels);
    // More than 4000 columns shows the budget-bound decode stays large rather than falling back to
    // something screen-sized.
    EXPECT_GT(host.Picture().width(), 4000);
}

// The expected sizes put the budget at 4096 × 4096 = 16,777,216 pixels: 4729 × 3547 = 16,773,763
// keeps 4:3 just under it, and a 4096 square is exactly at it, so it stays whole.
TEST(DecodeSizeTest, WholeUpToTheBudgetElseCoveringTheScreen) {
    struct Case {
        QSize natural;
        QSize needed;
        QSize decoded;
    } cases[] = {
        {{4096, 4096}, {800, 600}, {4096, 4096}},    // within the budget: whole
        {{8000, 6000}, {1920, 1080}, {1920, 1440}},  // covers the screen's width and height
        {{6000, 8000}, {1920, 1080}, {1920, 2560}},  // upright
        {{8000, 6000}, {}, {4729, 3547}},            // no screen: the budget
        {{20000, 20000}, {10000, 10000}, {4096, 4096}},
    };
    // The last case shows the budget capping even a size needed to cover the screen: 10000 × 10000
    // shrinks to 4096 × 4096.
    for (const Case& c : cases)
        EXPECT_EQ(DecodeSize(c.natural, c.needed), c.decoded) << c.natural.width();
}

TEST_F(HostsTest, BrokenOrMislabelledPicturesFailWithAReason) {
    WriteAll(Path("text.jpg"), "this is no picture at all");
    WriteAll(Path("empty.png"), "");
    QByteArray gif = testing::MakeGif(40, 40, 2, true);
    // Thirty bytes of a GIF keep its signature but cut off everything after it.
    WriteAll(Path("cut.gif"), gif.left(30));
    Picture("whole.png", "png");
    // A PNG cut to 40 bytes keeps its signature and part of its header chunk, so it fails only
    // once decoding starts.
    WriteAll(Path("cut.png"), testing::ReadAll(Path("whole.png")).left(40));
    WriteAll(Path("drawing.svg"), "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
    // EMFs cut inside the header and inside the records: both go to the converter.
    const QByteArray emf = testing::MakeEmf(48, 24);
    WriteAll(Path("cut-header.emf"), emf.left(60));
    WriteAll(Path("cut-records.emf"), emf.left(120));
    PictureHost host(area_.get());
    for (const char* name : {"text.jpg", "empty.png", "cut.gif", "cut.png", "missing.bmp",
                             "drawing.svg", "cut-header.emf", "cut-records.emf"}) {
        SCOPED_TRACE(name);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(host.Load({Path(name)}));
        // Each failure must come back within the host load limit, whatever its cause.
        EXPECT_LT(timer.elapsed(), kHostLoadSeconds * 1000);
        EXPECT_FALSE(host.LastError().isEmpty());
        // A failed load leaves no size behind from the picture loaded before it.
        EXPECT_TRUE(host.NaturalPixels().isEmpty());
    }
    GifHost gifHost(area_.get());
    EXPECT_FALSE(gifHost.Load({Path("cut.gif")}));
    // The GIF host refuses a PNG, so a mislabelled file goes on to the next host in the try order.
    EXPECT_FALSE(gifHost.Load({Path("whole.png")}));
}

TEST_F(HostsTest, GifSignalsTheEndOfEachPass) {
    // With a loop count the animation wraps to frame 0; without one it finishes and is
    // started again, so the slide keeps moving.
    for (bool loopForever : {true, false}) {
        SCOPED_TRACE(loopForever);
        WriteAll(Path("a.gif"), testing::MakeGif(16, 8, 3, loopForever));
        GifHost host(area_.get());
        int ends = 0;
        host.ClipFinished = [&] { ++ends; };
        ASSERT_TRUE(host.Load({Path("a.gif")}));
        // The frame count and size are known as soon as Load returns, before any frame plays.
        EXPECT_EQ(host.NumberofFrames(), 3);
        EXPECT_EQ(host.NaturalPixels(), QSize(16, 8));
        // Two ends within five seconds prove passes repeat, whether the GIF wraps by its loop
        // count or is restarted.
        EXPECT_TRUE(WaitFor([&] { return ends >= 2; }, 5.0));
        host.Stop();
        const int after = ends;
        // Waiting on a condition that is never true just spins the event loop for 0.2 s so any
        // late timer could fire.
        WaitFor([] { return false; }, 0.2);
        EXPECT_EQ(ends, after) << "a stopped GIF still signals";
    }
}

TEST_F(HostsTest, GifKeepsPlayingWhileTheExtractorRewritesItsFile) {
    // The next slide reuses the temporary name: it is deleted, created empty and filled in
    // chunks while this GIF still plays. Restarts come from memory, and never re-enter the
    // movie's own signal (an unreadable file finished again inside the restart, without end).
    for (int frames : {1, 2}) {
        SCOPED_TRACE(frames);
        WriteAll(Path("t.gif"), testing::MakeGif(16, 8, frames, false, 10));
        GifHost host(area_.get());
        int ends = 0;
        host.ClipFinished = [&] { ++ends; };
        ASSERT_TRUE(host.Load({Path("t.gif")}));
        // Removing the file and writing it back empty repeats what the extractor does to a reused
        // temporary name.
        QFile::remove(Path("t.gif"));
        WriteAll(Path("t.gif"), QByteArray());
        // A one-frame GIF ends once and is not restarted, so exactly one end is expected after
        // half a second.
        if (frames == 1) {
            WaitFor([] { return false; }, 0.5);
            EXPECT_EQ(ends, 1) << "a still GIF ends its one pass and stays";
        } else {
            EXPECT_TRUE(WaitFor([&] { return ends >= 3; }, 3.0));
            // A partly written file, 40 bytes of a new GIF, must not break the restarts either.
            WriteAll(Path("t.gif"), testing::MakeGif(16, 8, 2, false).left(40));
            WaitFor([] { return false; }, 0.3);
        }
        const int before = ends;
        // For the one-frame GIF the condition is true at once, so the wait returns immediately and
        // the check passes without new ends.
        WaitFor([&] { return ends > before || frames == 1; }, 2.0);
        EXPECT_TRUE(frames == 1 || ends > before) << "the GIF stopped moving";
        host.Stop();
    }
}

TEST_F(HostsTest, ClipPlaysOnceToItsEndOrLoops) {
    const QString clip = Clip("c.avi", "jpegenc ! avimux", 6);
    ASSERT_FALSE(clip.isEmpty()) << "GStreamer's jpegenc and avimux are needed";
    VideoHost once(area_.get(), kindMediaPlayer, "MediaPlayer");
    bool ended = false;
    once.ClipFinished = [&] { ended = true; };
    ASSERT_TRUE(once.Load({clip, true, true})) << once.LastError().toStdString();
    EXPECT_EQ(once.NaturalPixels(), QSize(64, 48));
    // Six frames at 25 per second last 0.24 s, so five seconds is ample for the end signal.
    EXPECT_TRUE(WaitFor([&] { return ended; }, 5.0));
    EXPECT_GT(once.FramesReceived(), 0);
    // The last frame kept has the clip's own 64 × 48 size, unscaled.
    EXPECT_EQ(once.CurrentFrame().size(), QSize(64, 48));

    VideoHost looping(area_.get(), kindMediaPlayer, "MediaPlayer");
    bool loopEnded = false;
    looping.ClipFinished = [&] { loopEnded = true; };
    // The third field is the only difference from the play-once load, and it decides between
    // ending and looping.
    ASSERT_TRUE(looping.Load({clip, true, false}));
    // Six frames last 0.24 s: after a second a looping clip still plays.
    WaitFor([] { return false; }, 1.0);
    EXPECT_FALSE(loopEnded);
    // More than six frames received means playback wrapped past the clip's six frames at least
    // once.
    EXPECT_GT(looping.FramesReceived(), 6);
}

TEST_F(HostsTest, TodaysClipFormatsPlay) {
    struct Case {
        const char* name;
        const char* encoderAndMuxer;
    } cases[] = {
        {"c.mp4", "x264enc ! mp4mux"},      {"c.m4v", "x264enc ! mp4mux"},
        {"c.mkv", "x264enc ! matroskamux"}, {"c.webm", "vp8enc ! webmmux"},
        {"c.ogv", "theoraenc ! oggmux"},
    };
    VideoHost host(area_.get(), kindMediaPlayer, "MediaPlayer");
    bool ended = false;
    host.ClipFinished = [&] { ended = true; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each modern extension maps to both the Media Player and RealPlayer kind bits.
        EXPECT_EQ(MediaKindOf(c.name), kindMediaPlayer | kindRealPlayer);
        const QString clip = Clip(c.name, c.encoderAndMuxer, 6);
        ASSERT_FALSE(clip.isEmpty()) << "GStreamer cannot write " << c.encoderAndMuxer;
        ended = false;
        // One host loads every format in turn; Stop at the end of each pass resets it for the
        // next.
        ASSERT_TRUE(host.Load({clip, true, true})) << host.LastError().toStdString();
        EXPECT_EQ(host.NaturalPixels(), QSize(64, 48));
        EXPECT_TRUE(WaitFor([&] { return ended; }, 5.0));
        EXPECT_GT(host.FramesReceived(), 0);
        host.Stop();
    }
}

TEST_F(HostsTest, DamagedAndUndecodableClipsFailInTimeAndThePlayerSurvives) {
    const QString clip = Clip("good.avi", "jpegenc ! avimux", 8);
    ASSERT_FALSE(clip.isEmpty());
    QByteArray bytes = testing::ReadAll(clip);
    QByteArray scrambled = bytes;
    // Bytes from offset 200 on are flipped every seventh byte, leaving the start of the file
    // intact while damaging the data after it.
    for (int i = 200; i < scrambled.size(); i += 7)
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
    WriteAll(Path("scrambled.avi"), scrambled);
    WriteAll(Path("header-only.avi"), bytes.left(300));
    WriteAll(Path("noise.mpg"), QByteArray(4096, '\x47'));
    WriteAll(Path("text.wmv"), "not a clip");

    VideoHost host(area_.get(), kindMediaPlayer, "MediaPlayer");
    bool ended = false;
    host.ClipFinished = [&] { ended = true; };
    for (const char* name : {"scrambled.avi", "header-only.avi", "noise.mpg", "text.wmv"}) {
        SCOPED_TRACE(name);
        ended = false;
        QElapsedTimer timer;
        timer.start();
        // Either outcome passes: a clip that opens must still reach its end, and one that fails
        // must fail with a reason and in time.
        if (host.Load({Path(name), true, true})) {
            // Opened after all: it must still come to an end rather than hang.
            EXPECT_TRUE(WaitFor([&] { return ended; }, kHostLoadSeconds + 5));
        } else {
            EXPECT_FALSE(host.LastError().isEmpty());
            EXPECT_LT(timer.elapsed(), (kHostLoadSeconds + 2) * 1000);
        }
        // Stopping between cases keeps the previous clip's end signal from landing in the next
        // case.
        host.Stop();
    }
}

TEST_F(HostsTest, ADecoderThatCrashesOrHangsEndsOnlyItself) {
    // Stand-in decoders: one sends a size and dies by a crash signal mid-clip, one never
    // answers, one writes nonsense.
    const QString crashing = Path("crash.sh");
    WriteAll(crashing,
             "#!/bin/sh\nprintf 'SIZE\\010\\000\\000\\000\\100\\000\\000\\000\\060\\000"
             "\\000\\000'\nsleep 0.2\nkill -SEGV $$\n");
    const QString silent = Path("silent.sh");
    WriteAll(silent, "#!/bin/sh\nexec sleep 60\n");
    const QString nonsense = Path("nonsense.sh");
    WriteAll(nonsense, "#!/bin/sh\nprintf 'FRAM\\377\\377\\377\\377'\nexec sleep 60\n");
    // The scripts must be executable to be started as decoder programs.
    for (const QString& script : {crashing, silent, nonsense})
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    VideoHost host(area_.get(), kindMediaPlayer, "MediaPlayer");
    bool ended = false;
    host.ClipFinished = [&] { ended = true; };

    // This replaces the decoder for the rest of this test only; the next test's set-up puts the
    // real one back.
    SetDecoderProgram(crashing);
    // The load succeeds because a size message arrives before the script dies; the host reports
    // the size that message announces.
    ASSERT_TRUE(host.Load({Path("any.avi"), true, true}));
    EXPECT_EQ(host.NaturalPixels(), QSize(64, 48));
    // A decoder killed by a signal must end its clip rather than leave the slide waiting.
    EXPECT_TRUE(WaitFor([&] { return ended; }, 5.0)) << "a crashed decoder ends its clip";

    for (const QString& script : {silent, nonsense}) {
        SetDecoderProgram(script);
        QElapsedTimer timer;
        timer.start();
        // A decoder that never answers, or sends a frame header promising an impossible length,
        // fails the load within the host limit plus two seconds.
        EXPECT_FALSE(host.Load({Path("any.avi"), true, true}));
        EXPECT_LT(timer.elapsed(), (kHostLoadSeconds + 2) * 1000);
    }
}

TEST_F(HostsTest, RealPlayerShowsStillsClipsAndTheFirstPlayableListEntry) {
    const QString clip = Clip("c.avi", "jpegenc ! avimux", 4);
    ASSERT_FALSE(clip.isEmpty());
    Picture("s.png", "png");
    WriteAll(Path("d.svg"),
             "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='10'>"
             "<rect width='30' height='10' fill='red'/></svg>");
    // Of the four lines only the file URL to the clip can play: the comment is skipped, the web
    // address is not local, and missing.rm does not exist.
    WriteAll(Path("list.ram"), ("# comment\nhttp://example.invalid/a.rm\nmissing.rm\n" +
                                QString("file://") + clip + "\n")
                                   .toUtf8());
    // Entries are taken by their number, not their place in the file, so File1, the still picture,
    // is shown at 33 × 17.
    WriteAll(Path("list.pls"), "[playlist]\nFile2=c.avi\nFile1=s.png\nNumberOfEntries=2\n");
    // A list whose only entry is a streaming address has nothing local to play, so the load fails
    // and no size is left.
    WriteAll(Path("none.pls"), "[playlist]\nFile1=rtsp://example.invalid/x\n");

    RealPlayerHost host(area_.get());
    struct Case {
        const char* name;
        bool loads;
        QSize size;
    };
    const Case cases[] = {
        {"s.png", true, {33, 17}},    {"d.svg", true, {30, 10}},    {"c.avi", true, {64, 48}},
        {"list.ram", true, {64, 48}}, {"list.pls", true, {33, 17}}, {"none.pls", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same host is reused across all cases, so each load replaces what the one before it
        // left.
        EXPECT_EQ(host.Load({Path(c.name), true, true}), c.loads) << host.LastError().toStdString();
        EXPECT_EQ(host.NaturalPixels(), c.size);
    }
}

TEST(HostOrderTest, HostsAreTriedInOrderForTheKindMask) {
    struct Case {
        const char* file;
        bool flashVariant;
        std::vector<int> order;
    };
    // With the Flash variant the GIF host is left out of a GIF's order; a page file gets no host
    // at all.
    const Case cases[] = {
        {"a.gif", false, {kindGIF, kindPicture, kindRealPlayer}},
        {"a.gif", true, {kindPicture, kindRealPlayer}},
        {"a.avi", false, {kindMediaPlayer, kindRealPlayer}},
        {"a.swf", false, {kindFlash, kindRealPlayer}},
        {"a.png", false, {kindRealPlayer}},
        {"a.htm", false, {}},
        {"a.tif", false, {kindPicture}},
        {"a.webp", false, {kindPicture}},
        {"a.mp4", false, {kindMediaPlayer, kindRealPlayer}},
        {"a.bmp", false, {kindPicture}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(HostTryOrder(MediaKindOf(c.file), c.flashVariant), c.order);
    }
}

TEST(HostOrderTest, ComponentCreationFollowsTheOptionsAndReportsWhatIsMissing) {
    const std::string flashLine =
        FailedControlLine(MediaComponent::Flash, kErrClassNotRegistered, "");
    ComponentAvailability decoder{true, ""};
    ComponentAvailability noDecoder{false, "no decoder"};
    struct Case {
        ComponentChoice choice;
        ComponentAvailability availability;
        bool mediaPlayer;
        bool realPlayer;
        std::string lines;
    };
    // With no decoder, both players fail and report error 53 with the availability's reason, Media
    // Player line first, the lines concatenated into one string.
    const Case cases[] = {
        {{false, false, false, false}, decoder, false, false, ""},
        {{true, false, true, false}, decoder, true, true, ""},
        {{true, true, false, false}, decoder, true, false, flashLine},
        {{false, false, false, true}, decoder, false, false, flashLine},
        {{true, false, true, false},
         noDecoder,
         false,
         false,
         FailedControlLine(MediaComponent::MediaPlayer, 53, "no decoder") +
             FailedControlLine(MediaComponent::RealPlayer, 53, "no decoder")},
    };
    for (const Case& c : cases) {
        const ComponentCreation created = CreateComponents(c.choice, c.availability);
        EXPECT_EQ(created.mediaPlayer, c.mediaPlayer);
        EXPECT_EQ(created.realPlayer, c.realPlayer);
        EXPECT_EQ(created.failedControls, c.lines);
    }
}

TEST_F(HostsTest, HostSetChoosesLoadsAndHidesHosts) {
    SetDecoderProgram(TESS_BIN_DIR "/tessdecode");
    WriteAll(Path("anim.gif"), testing::MakeGif(16, 8, 2, true));
    WriteAll(Path("cut.gif"), testing::MakeGif(16, 8, 2, true).left(30));
    Picture("p.bmp", "bmp");
    // This set creates RealPlayer but not the Media Player, and reports at least one failed
    // control.
    HostSet hosts(area_.get(), {false, true, true, false}, {true, ""});
    EXPECT_TRUE(hosts.Created(kindRealPlayer));
    EXPECT_FALSE(hosts.Created(kindMediaPlayer));
    EXPECT_FALSE(hosts.FailedControls().empty());

    HostChoice choice = hosts.Load(MediaKindOf("anim.gif"), {Path("anim.gif")});
    ASSERT_NE(choice.host, nullptr);
    EXPECT_EQ(choice.host->Kind(), kindGIF);
    // Load alone shows nothing; the current kind follows which host widget is visible.
    EXPECT_EQ(hosts.CurrentHostKind(), kindNone) << "shown only by the slide area";
    choice.host->Widget()->show();
    EXPECT_EQ(hosts.CurrentHostKind(), kindGIF);
    hosts.StopAll();
    // StopAll hides the hosts as well, so no current kind remains.
    EXPECT_EQ(hosts.CurrentHostKind(), kindNone);

    // A GIF the GIF host cannot play goes on to the picture host, which fails and ends it.
    choice = hosts.Load(MediaKindOf("cut.gif"), {Path("cut.gif")});
    EXPECT_EQ(choice.host, nullptr);
    // The cut GIF is tried on the GIF host and then on the picture host, both fail, and the choice
    // records both attempts.
    EXPECT_EQ(choice.tried, (std::vector<int>{kindGIF, kindPicture}));
    choice = hosts.Load(MediaKindOf("p.bmp"), {Path("p.bmp")});
    ASSERT_NE(choice.host, nullptr);
    EXPECT_EQ(choice.host->Kind(), kindPicture);
    // An ".avi" without the Media Player goes to RealPlayer.
    const QString clip = Clip("c.avi", "jpegenc ! avimux", 4);
    // Without a created Media Player host, the AVI's kind mask leaves RealPlayer as the host that
    // plays it.
    choice = hosts.Load(MediaKindOf("c.avi"), {clip, true, true});
    ASSERT_NE(choice.host, nullptr);
    EXPECT_EQ(choice.host->Kind(), kindRealPlayer);
    hosts.StopAll();
}

TEST(PlaylistTest, EntriesInOrderAndOnlyLocalFiles) {
    // Comment lines and blank lines are dropped, spaces are trimmed, and CRLF endings are
    // accepted.
    EXPECT_EQ(PlaylistEntries("# c\r\n\r\n a.rm \nb.rm", false),
              (std::vector<std::string>{"a.rm", "b.rm"}));
    // PLS keys are matched without regard to case and sorted by their number as a number, so
    // File10 comes after file2; Title1 and the unnumbered Filex are ignored.
    EXPECT_EQ(PlaylistEntries("[playlist]\nFile10=c\nfile2=b\nFile1=a\nTitle1=x\nFilex=y\n", true),
              (std::vector<std::string>{"a", "b", "c"}));
    struct Case {
        const char* entry;
        std::optional<std::string> path;
    };
    // Relative entries are joined to the list's folder, file URLs are percent-decoded, localhost
    // counts as local, and every other host or scheme gives no path.
    const Case cases[] = {
        {"clip.rm", "/show/clip.rm"},
        {"/abs/clip.rm", "/abs/clip.rm"},
        {"file:///abs/a%20b.rm", "/abs/a b.rm"},
        {"file://localhost/abs/c.rm", "/abs/c.rm"},
        {"file://other/abs/c.rm", std::nullopt},
        {"http://example.invalid/a.rm", std::nullopt},
        {"rtsp://example.invalid/a.rm", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalEntryPath(c.entry, "/show"), c.path) << c.entry;
}

TEST(DecodeProtocolTest, ReadsWholeMessagesAndRejectsLies) {
    // Only the length message carries milliseconds, so the sum over all messages comes to exactly
    // 90061.
    std::string stream = EncodeSize(2, 1) + EncodeLength(90061) + EncodeFrameHeader(2, 1) +
                         std::string(8, 'x') + EncodeEnd() + EncodeError("bad");
    DecodeStreamReader reader;
    // Byte by byte: a message is returned only once whole.
    std::vector<DecodeMessageType> types;
    long long milliseconds = 0;
    for (char byte : stream) {
        // Feeding one byte at a time checks that Next holds back each message until all its bytes
        // have arrived.
        reader.Append(std::string_view(&byte, 1));
        while (auto message = reader.Next()) {
            types.push_back(message->type);
            milliseconds += message->milliseconds;
        }
    }
    EXPECT_EQ(types,
              (std::vector<DecodeMessageType>{DecodeMessageType::Size, DecodeMessageType::Length,
                                              DecodeMessageType::Frame, DecodeMessageType::End,
                                              DecodeMessageType::Error}));
    EXPECT_EQ(milliseconds, 90061);
    const std::string lies[] = {
        std::string("FRAM\x20\0\0\0", 8) + EncodeSize(2, 1).substr(8),  // length not w x h x 4
        std::string("FRAM\xFF\xFF\xFF\xFF", 8),                         // gigabytes promised
        std::string("JUNK\0\0\0\0", 8),                                 // unknown tag
        std::string("SIZE\x08\0\0\0\0\0\x01\0\x01\0\0\0", 16),          // side too large
    };
    for (const std::string& lie : lies) {
        DecodeStreamReader liar;
        liar.Append(lie);
        // Each lie yields no message and marks the reader broken, so later bytes cannot
        // resynchronise it.
        EXPECT_FALSE(liar.Next());
        EXPECT_TRUE(liar.Broken());
    }
}

}  // namespace
}  // namespace tess::render
