// The player's run-time check: which Debian packages a show needs that are not installed, and
// which player a show is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "setup/elf_needed.h"
#include "setup/runtime_check.h"
#include "tests/support/scratch_folder.h"

namespace tess::setup {
namespace {

// Without builds a RuntimeProbe whose two members share one predicate: a file counts as present
// unless it is in absent. The set is captured by value, so the probe stays valid after the
// caller's set goes. For example, Without({"libXss.so.1"}) reports only that library as missing
// and every other file as there.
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
    // The third ShowMedia field goes with the Flash player, as the web-view cases show. Cases that
    // give two fields leave it at its default. Expected packages are listed in the order
    // MissingPackages must return them.
    const Case cases[] = {
        {"everything there", {true, true, true}, {}, {}},
        {"the Flash player needs the web view",
         {false, false, true},
         {"libQt6WebEngineWidgets.so.6"},
         {"libqt6webenginewidgets6"}},
        {"the other player does not", {true, true, false}, {"libQt6WebEngineWidgets.so.6"}, {}},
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
    // EXPECT_EQ compares whole vectors, so both the order of the packages and the lack of
    // duplicates count. In the music case, three hidden files give only two packages, so a package
    // that two of them share is named once.
    for (const Case& c : cases)
        EXPECT_EQ(MissingPackages(c.media, Without(c.absent)), c.missing) << c.what;
}

// The message quotes the title and lists the packages twice, space-separated, once in prose and
// once in an apt command. It ends by saying nothing was installed.
TEST(RuntimeCheck, TheMessageSaysWhatToInstall) {
    EXPECT_EQ(MissingRuntimeText("Trip", {"libqt6widgets6", "gstreamer1.0-libav"}),
              "\"Trip\" needs software that is not installed on this computer: libqt6widgets6 "
              "gstreamer1.0-libav.\nInstall it with\n  sudo apt install libqt6widgets6 "
              "gstreamer1.0-libav\nand run this setup again. Nothing was installed.");
}

TEST(RuntimeCheck, ThisMachineHasThePlayersRuntime) {
    // The build machine runs the players, so the real probe must find all they need.
    EXPECT_EQ(MissingPackages({true, true, true}, SystemProbe()), std::vector<std::string>{});
}

// Skips unless both player binaries exist. tessflash must link the web view and the widgets, while
// tessplay links the widgets alone. MediaOfShow must then tell the two apart by that difference.
TEST(RuntimeCheck, TheFlashPlayerIsToldByWhatItLinks) {
    const std::string bin = TESS_BIN_DIR;
    if (!std::filesystem::exists(bin + "/tessflash") || !std::filesystem::exists(bin + "/tessplay"))
        GTEST_SKIP() << "the players are not built (core-only build)";
    const std::vector<std::string> flash = NeededLibraries(bin + "/tessflash");
    EXPECT_NE(std::find(flash.begin(), flash.end(), "libQt6WebEngineWidgets.so.6"), flash.end());
    EXPECT_NE(std::find(flash.begin(), flash.end(), "libQt6Widgets.so.6"), flash.end());
    const std::vector<std::string> plain = NeededLibraries(bin + "/tessplay");
    EXPECT_NE(std::find(plain.begin(), plain.end(), "libQt6Widgets.so.6"), plain.end());
    EXPECT_EQ(std::find(plain.begin(), plain.end(), "libQt6WebEngineWidgets.so.6"), plain.end());
    EXPECT_TRUE(MediaOfShow(bin + "/tessflash").flash);
    EXPECT_FALSE(MediaOfShow(bin + "/tessplay").flash);
}

// Each input must give an empty list rather than an error. The last case is seven header bytes
// padded with 57 bytes of 0xff, 64 bytes in all, so every later field holds nonsense.
TEST(RuntimeCheck, FilesThatAreNoProgramNameNoLibraries) {
    ScratchFolder scratch;
    const std::string cases[] = {
        "",
        "\x7f"
        "ELF",
        "not a program at all",
        std::string("\x7f"
                    "ELF\x02\x01\x01",
                    7) +
            std::string(57, '\xff'),
    };
    // Each case overwrites the same scratch file, so one path serves every case in turn.
    for (const std::string& bytes : cases) {
        WriteTextFile(scratch / "file", bytes);
        EXPECT_TRUE(NeededLibraries(scratch / "file").empty());
    }
    // A program cut short keeps what can be read and stops without reading past the end.
    const std::string bin = TESS_BIN_DIR;
    // A copy holding only the first half of tessplay must also give an empty list. This runs only
    // when tessplay is built.
    if (std::filesystem::exists(bin + "/tessplay")) {
        const std::string whole = ReadTextFile(bin + "/tessplay");
        WriteTextFile(scratch / "file", whole.substr(0, whole.size() / 2));
        EXPECT_TRUE(NeededLibraries(scratch / "file").empty());
    }
    // A path that does not exist gives an empty list, not a failure.
    EXPECT_TRUE(NeededLibraries(scratch / "missing").empty());
}

}  // namespace
}  // namespace tess::setup
