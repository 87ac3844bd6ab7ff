// The player's run-time check: which Debian packages a show needs that are not installed.
#include <gtest/gtest.h>

#include <set>

#include "setup/runtime_check.h"

namespace tess::setup {
namespace {

RuntimeProbe Without(std::set<std::string> absent) {
    auto present = [absent](const std::string& file) { return !absent.count(file); };
    return {present, present};
}

TEST(RuntimeCheck, NamesEachMissingPackageOnceForWhatTheShowNeeds) {
    struct Case {
        const char* what;
        ShowMedia media;
        std::set<std::string> absent;
        std::vector<std::string> missing;
    };
    const Case cases[] = {
        {"everything there", {true, true}, {}, {}},
        {"no Qt",
         {false, false},
         {"libQt6Widgets.so.6", "libQt6Svg.so.6"},
         {"libqt6widgets6", "libqt6svg6"}},
        {"no screen-saver extension", {false, false}, {"libXss.so.1"}, {"libxss1"}},
        {"pictures only need no decoders",
         {false, false},
         {"libgstlibav.so", "libgstwavparse.so"},
         {}},
        {"music needs the sound plugins",
         {true, false},
         {"libgstlibav.so", "libgstautodetect.so", "libgstwavparse.so"},
         {"gstreamer1.0-plugins-good", "gstreamer1.0-libav"}},
        {"clips need the video plugins",
         {false, true},
         {"libgstplayback.so", "libgstvideoconvertscale.so", "libgstisomp4.so"},
         {"gstreamer1.0-plugins-base", "gstreamer1.0-plugins-good"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissingPackages(c.media, Without(c.absent)), c.missing) << c.what;
}

TEST(RuntimeCheck, TheMessageSaysWhatToInstall) {
    EXPECT_EQ(MissingRuntimeText("Trip", {"libqt6widgets6", "gstreamer1.0-libav"}),
              "\"Trip\" needs software that is not installed on this computer: libqt6widgets6 "
              "gstreamer1.0-libav.\nInstall it with\n  sudo apt install libqt6widgets6 "
              "gstreamer1.0-libav\nand run this setup again. Nothing was installed.");
}

TEST(RuntimeCheck, ThisMachineHasThePlayersRuntime) {
    // The build machine runs the players, so the real probe must find all they need.
    EXPECT_EQ(MissingPackages({true, true}, SystemProbe()), std::vector<std::string>{});
}

}  // namespace
}  // namespace tess::setup
