// The built player's slide area on a real X server: a picture over a gradient with a caption in
// front, then a second picture wiped in from the left. Watched through the trace log and one
// screenshot of the screen (kept in $TESS_SCREENSHOT_DIR when set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include <QImage>

#include "common/records.h"
#include "tests/player/app/show_fixture.h"
#include "tests/support/x_screenshot.h"
#include "tests/support/x_session.h"

namespace tess {
namespace {

using namespace std::chrono_literals;
using testing::PlayerEnvironment;
using testing::PngBytes;
using testing::Scratch;
using testing::ScreenShot;
using testing::ShowContent;
using testing::SlideContent;
using testing::WaitFor;
using testing::XServer;

TEST(SlideAreaRun, GradientAndFrontCaptionThenAWipe) {
    XServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    Scratch scratch;
    PlayerEnvironment env{scratch.Path()};

    ShowContent content;
    SlideContent first{"first.png", PngBytes(Qt::red, 64, 48), "3"};
    first.Fields = {{kSlideBackPicture, ""},
                    {kSlideBackColor, "16711680"},  // blue to black
                    {kSlideBackColor2, "0"},
                    {kSlideShape, std::to_string(shapeVerticalLine)},
                    {kSlideMessage, "HELLO"},
                    {kSlideFontSize, "28"},
                    {kSlideFontColor, "65535"},  // yellow letters
                    {kSlideFontEffects, std::to_string(fontOwnWindow)}};
    SlideContent second{"second.png", PngBytes(Qt::green, 64, 48), "100"};
    second.Fields = {
        {kSlideBackColor, "0"}, {kSlideBackColor2, "0"}, {kSlideExtraValue0, "Wipe right"}};
    content.Slides = {first, second};
    content.OptionLines = {"FileType:2"};
    const std::string show = scratch.File("Show.exe");
    testing::BuildShow(TESS_BIN_DIR "/tessplay", show, content);

    const pid_t pid = testing::Spawn({show}, env.Variables(server.Display()));
    // The picture host shows the 64 x 48 picture at its natural size in the middle of the
    // 1024 x 768 screen.
    ASSERT_TRUE(env.WaitForTrace({"host", "kind=32", "width=64", "height=48", "x=480", "y=360"}))
        << testing::ReadText(env.Trace());
    ASSERT_TRUE(env.WaitForTrace({"slide", "index=0", "kind=32"}, 2000ms));
    std::this_thread::sleep_for(500ms);
    const QImage shot = ScreenShot(server.Display());
    ASSERT_FALSE(shot.isNull());
    if (const char* folder = std::getenv("TESS_SCREENSHOT_DIR"))
        shot.save(QString::fromUtf8(folder) + "/player-gradient-caption.png");
    EXPECT_EQ(shot.pixelColor(512, 384), QColor(Qt::red));
    // The gradient: many shades along the middle row, away from the picture.
    std::set<QRgb> shades;
    int yellow = 0;
    for (int x = 0; x < 400; x += 4)
        shades.insert(shot.pixel(x, 600));
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            yellow += shot.pixelColor(x, y) == QColor(Qt::yellow);
    EXPECT_GT(shades.size(), 10u);
    EXPECT_GT(yellow, 50) << "the caption's letters";

    EXPECT_TRUE(env.WaitForTrace({"transition", "Wipe right"}, 8000ms))
        << testing::ReadText(env.Trace());
    EXPECT_TRUE(env.WaitForTrace({"slide", "index=1", "kind=32"}, 3000ms));
    EXPECT_TRUE(testing::XDoTool(server.Display(), {"key", "Escape"}));
    EXPECT_EQ(WaitFor(pid, 5000ms), 0);
}

}  // namespace
}  // namespace tess
