// The built player as users meet it: a copy of tessplay with a payload, started on a private X
// server, driven with real input, watched through its trace log.
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "tests/player/app/player_run_fixture.h"

namespace tess {
namespace {

using namespace std::chrono_literals;
using testing::PngBytes;
using testing::ShowContent;
using testing::SlideContent;
using testing::WaitFor;
using testing::XDoTool;

// 96 DPI: a command-bar button of 345 twips is 23 pixels.
constexpr int kButtonPixels = 23;
// The screen width the close-button click is aimed from: with integer halves of 23 (11), the click
// lands at x = 1024 - 11 = 1013, y = 11, the middle of the bar's rightmost button.
constexpr int kScreenWidth = 1024;

// Adds show building from the tessplay binary, process starting and xdotool input to the base
// fixture's X server, scratch folder and player environment, and records every process it starts
// so teardown can collect it.
class PlayerRun : public testing::PlayerRunTest {
  protected:
    // Each pid started through Start is handed to WaitFor with no time to wait, whether or not the
    // test already waited for it; a pid spawned directly must be pushed onto started_ by hand for
    // this to reach it.
    void TearDown() override {
        for (pid_t pid : started_)
            WaitFor(pid, 0ms);
    }

    // The file name's extension is one of the things the tests vary: the same content built as
    // Show.scr or Show.exe leads the player down different paths.
    std::string MakeShow(const std::string& name, const ShowContent& content) {
        const std::string path = scratch_.File(name);
        testing::BuildShow(TESS_BIN_DIR "/tessplay", path, content);
        return path;
    }

    // The built show itself is the program run, with its switches ("/s", "/p id", "/d") after it,
    // in the environment this test's trace, settings and temporary folder come from.
    pid_t Start(const std::string& show, std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.begin(), show);
        pid_t pid = testing::Spawn(arguments, env_.Variables(Display()));
        started_.push_back(pid);
        return pid;
    }

    // False when the xdotool command fails; several xdotool commands may be chained in one call,
    // as {"key", "a", "click", "1"} does.
    bool Input(const std::vector<std::string>& arguments) { return XDoTool(Display(), arguments); }

    // Slides are named p0.png, p1.png and so on, coloured red, green, blue and yellow by i % 4, so
    // slide 5 is green; a count of 0 gives a show with no slides. Screensaver tests pass
    // {"FileType:0"} in place of the default.
    static ShowContent Pictures(int count, const std::string& time,
                                std::vector<std::string> options = {"FileType:2"}) {
        ShowContent content;
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < count; ++i)
            content.Slides.push_back(
                {"p" + std::to_string(i) + ".png", PngBytes(colours[i % 4]), time});
        content.OptionLines = std::move(options);
        return content;
    }

    // Every pid Start spawned, in order; TearDown walks it.
    std::vector<pid_t> started_;
};

// Two cases of a two-slide screensaver started with "/s": the matching key or click must end it
// with a stop line naming that cause, exit status 0 and an exit line.
TEST_F(PlayerRun, ScreensaverEndsOnAKeyAndOnAClick) {
    struct Case {
        const char* cause;
        std::vector<std::string> input;
    } cases[] = {
        {"key", {"key", "a"}},
        {"click", {"click", "1"}},
    };
    for (const Case& c : cases) {
        // The trace is removed before each case so its waits match only lines this run writes, not
        // the previous case's.
        std::filesystem::remove(env_.Trace());
        const std::string show = MakeShow("Show.scr", Pictures(2, "6", {"FileType:0"}));
        const pid_t pid = Start(show, {"/s"});
        // Input is sent only after the first slide is traced, so the player is showing when the
        // key or click arrives.
        ASSERT_TRUE(env_.WaitForTrace({"slide", "index=0"})) << c.cause << "\n"
                                                             << testing::ReadText(env_.Trace());
        // A zero limit: this line must already be in the log once the first slide is.
        EXPECT_TRUE(env_.WaitForTrace({"start", "mode=\"Run mode\""}, 0ms));
        ASSERT_TRUE(Input(c.input)) << c.cause;
        EXPECT_TRUE(env_.WaitForTrace({"stop", std::string("cause=") + c.cause}, 5000ms))
            << c.cause << "\n"
            << testing::ReadText(env_.Trace());
        // WaitFor gives the exit status; 0 is the clean end the test expects.
        EXPECT_EQ(WaitFor(pid, 5000ms), 0) << c.cause;
        EXPECT_TRUE(env_.WaitForTrace({"exit"}, 0ms)) << c.cause;
    }
}

// A three-slide build as Show.exe: a key and a click must not end it, Right must move to slide 1,
// and only Escape or the close button may stop it, each with its own cause.
TEST_F(PlayerRun, SlideshowNavigatesAndEndsOnEscOrCloseOnly) {
    struct Case {
        const char* cause;
        std::vector<std::string> input;
    } cases[] = {
        {"esc", {"key", "Escape"}},
        // "Close Slideshow" is the last button of the bar at the window's top-right corner.
        {"close",
         {"mousemove", std::to_string(kScreenWidth - kButtonPixels / 2),
          std::to_string(kButtonPixels / 2), "click", "1"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(env_.Trace());
        const std::string show = MakeShow("Show.exe", Pictures(3, "100"));
        const pid_t pid = Start(show);
        ASSERT_TRUE(env_.WaitForTrace({"slide", "index=0"})) << c.cause << "\n"
                                                             << testing::ReadText(env_.Trace());
        EXPECT_TRUE(env_.WaitForTrace({"mode", "behaviour=slideshow"}, 0ms));
        // Keys and clicks on the slide do not end a slideshow; "Next" moves on at once.
        ASSERT_TRUE(Input({"key", "a", "click", "1"}));
        ASSERT_TRUE(Input({"key", "Right"}));
        EXPECT_TRUE(env_.WaitForTrace({"slide", "index=1"}, 5000ms)) << c.cause;
        EXPECT_TRUE(env_.TraceLines("stop").empty()) << c.cause;
        ASSERT_TRUE(Input(c.input)) << c.cause;
        EXPECT_TRUE(env_.WaitForTrace({"stop", std::string("cause=") + c.cause}, 5000ms))
            << c.cause << "\n"
            << testing::ReadText(env_.Trace());
        EXPECT_EQ(WaitFor(pid, 5000ms), 0) << c.cause;
    }
}

// A window of the test's own, standing for XScreenSaver's preview area.
class HostWindow {
  public:
    // Opens a connection of its own, then creates a 320 x 240 black window at (10, 10) on the root
    // and maps it; the flush puts the window on the server before its id is passed to a player.
    explicit HostWindow(const std::string& display) {
        connection_ = xcb_connect(display.c_str(), nullptr);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        id_ = xcb_generate_id(connection_);
        const uint32_t values[] = {screen->black_pixel};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, id_, screen->root, 10, 10, 320, 240, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                          values);
        xcb_map_window(connection_, id_);
        xcb_flush(connection_);
    }
    // Disconnecting also frees whatever of this connection's windows is left on the server.
    ~HostWindow() { xcb_disconnect(connection_); }

    uint32_t Id() const { return id_; }

    // The values follow the mask's bit order, width before height, as xcb requires.
    void Resize(uint32_t width, uint32_t height) {
        const uint32_t values[] = {width, height};
        xcb_configure_window(connection_, id_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        xcb_flush(connection_);
    }
    // A preview player drawing inside this window is expected to stop with cause=host once it is
    // gone.
    void Destroy() {
        xcb_destroy_window(connection_, id_);
        xcb_flush(connection_);
    }

    // The sizes of the window's children.
    std::vector<std::pair<int, int>> ChildSizes() {
        // Each child costs a geometry round trip; a child with no reply (one already gone) is
        // skipped, and a failed tree query gives an empty list.
        std::vector<std::pair<int, int>> sizes;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, id_), nullptr);
        if (!tree)
            return sizes;
        xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(
                connection_, xcb_get_geometry(connection_, children[i]), nullptr);
            if (g)
                sizes.emplace_back(g->width, g->height);
            // Replies are malloc'd by xcb and freed with free; free of a null reply does nothing.
            std::free(g);
        }
        std::free(tree);
        return sizes;
    }

    // Polls every 50 ms for a child of exactly this size; the do-while checks once even with a
    // zero limit, and 3000 ms allows about 60 checks.
    bool WaitForChildSize(int width, int height, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        do {
            for (auto [w, h] : ChildSizes())
                if (w == width && h == height)
                    return true;
            std::this_thread::sleep_for(50ms);
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

  private:
    xcb_connection_t* connection_ = nullptr;
    uint32_t id_ = 0;
};

// Uppercase hex with a "0x" prefix, as --window-id and XSCREENSAVER_WINDOW are given here: id
// 2097153 gives "0x200001". Sixteen chars hold "0x", eight digits and the terminator.
std::string Hex(uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", id);
    return text;
}

// Run twice, with "/p <decimal id>" and with "--root --window-id <hex id>": the player's child
// window must take the host's 320 x 240, follow a resize to 200 x 150, ignore input, and stop with
// cause=host when the host is destroyed.
TEST_F(PlayerRun, PreviewDrawsInsideTheHostWindowAndFollowsIt) {
    for (bool xscreensaverForm : {false, true}) {
        std::filesystem::remove(env_.Trace());
        const std::string show = MakeShow("Show.scr", Pictures(2, "6", {"FileType:0"}));
        HostWindow host(Display());
        const std::vector<std::string> arguments =
            xscreensaverForm ? std::vector<std::string>{"--root", "--window-id", Hex(host.Id())}
                             : std::vector<std::string>{"/p", std::to_string(host.Id())};
        const pid_t pid = Start(show, arguments);
        ASSERT_TRUE(env_.WaitForTrace({"slide", "index=0"})) << xscreensaverForm;
        EXPECT_TRUE(env_.WaitForTrace({"mode", "preview=1"}, 0ms));
        EXPECT_TRUE(host.WaitForChildSize(320, 240, 3000ms)) << xscreensaverForm;

        // A second preview of the same file while this one runs ends at once, showing nothing.
        const pid_t second = Start(show, {"/p", std::to_string(host.Id())});
        EXPECT_EQ(WaitFor(second, 5000ms), 0);
        // One shown slide in the shared trace: the first preview's slide 0, so the second drew
        // nothing.
        EXPECT_EQ(env_.ShownSlides().size(), 1u);

        host.Resize(200, 150);
        EXPECT_TRUE(host.WaitForChildSize(200, 150, 3000ms)) << xscreensaverForm;
        // Input inside the preview does not end it.
        ASSERT_TRUE(Input({"mousemove", "50", "50", "click", "1"}));
        // An absence cannot be waited for, so the test gives the player 300 ms to react to the
        // click before checking for no stop line.
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(env_.TraceLines("stop").empty());

        host.Destroy();
        EXPECT_TRUE(env_.WaitForTrace({"stop", "cause=host"}, 5000ms)) << xscreensaverForm;
        EXPECT_EQ(WaitFor(pid, 5000ms), 0) << xscreensaverForm;
    }
}

// The host id reaches the player through XSCREENSAVER_WINDOW with a single-dash "-root"; it must
// draw there as a non-preview run (preview=0, decimal window id) and end on input with any cause.
TEST_F(PlayerRun, RootFormDrawsOnTheXScreenSaverWindow) {
    const std::string show = MakeShow("Show.scr", Pictures(1, "6", {"FileType:0"}));
    HostWindow host(Display());
    std::map<std::string, std::string> variables = env_.Variables(Display());
    variables["XSCREENSAVER_WINDOW"] = Hex(host.Id());
    // Spawned directly because the environment needs the extra variable; the pid is pushed onto
    // started_ so TearDown still collects it.
    const pid_t pid = testing::Spawn({show, "-root"}, variables);
    started_.push_back(pid);
    ASSERT_TRUE(env_.WaitForTrace({"slide", "index=0"}));
    EXPECT_TRUE(
        env_.WaitForTrace({"mode", "preview=0", "window=" + std::to_string(host.Id())}, 0ms));
    EXPECT_TRUE(host.WaitForChildSize(320, 240, 3000ms));
    // Drawing on the screensaver's window, input ends the show as on the full screen.
    ASSERT_TRUE(Input({"mousemove", "100", "100", "click", "1"}));
    EXPECT_TRUE(env_.WaitForTrace({"stop", "cause="}, 5000ms));
    EXPECT_EQ(WaitFor(pid, 5000ms), 0);
}

// Matches visible window names against the regular expression for up to 10 s; xdotool prints one
// id per line, and the first is returned.
std::optional<std::string> WaitForWindow(const std::string& display, const std::string& title) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    do {
        std::string found;
        if (XDoTool(display, {"search", "--onlyvisible", "--name", title}, &found) &&
            !found.empty())
            return found.substr(0, found.find('\n'));
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

// "/c" opens the configure dialog; clicks land at offsets inside the dialog window: 8 px right and
// down into each box ((12, 353) becomes (20, 361)) and well inside OK. The stored ShuffleSlides
// must read "0" though the build carries ShuffleSlides:1 and no click touched it.
TEST_F(PlayerRun, ConfigureStoresTheViewersSettings) {
    ShowContent content = Pictures(1, "6", {"FileType:0", "Name:Ann Example", "ShuffleSlides:1"});
    const std::string show = MakeShow("Show.scr", content);
    const pid_t pid = Start(show, {"/c"});
    std::optional<std::string> dialog =
        WaitForWindow(Display(), "^Show - Tessavue \\[Configure Screensaver\\]$");
    ASSERT_TRUE(dialog);
    // Contact details without a logo: the compact dialog. At 96 DPI its "Don't show failed
    // slides" box lies at (12, 353) pixels, "Mute" below it at (12, 372), "OK" at (320, 353).
    for (auto [x, y] : {std::pair{20, 361}, std::pair{20, 380}, std::pair{360, 365}})
        ASSERT_TRUE(Input({"mousemove", "--window", *dialog, std::to_string(x), std::to_string(y),
                           "click", "1"}));
    EXPECT_EQ(WaitFor(pid, 5000ms), 0);
    // Settings() opens a fresh ini store over the config folder on each call, so it reads what the
    // player wrote before it exited.
    auto settings = Settings();
    EXPECT_EQ(settings->Read("Show", "frmConfigure", "Mute"), "1");
    EXPECT_EQ(settings->Read("Show", "frmConfigure", "DontDisplayFailedControls"), "1");
    EXPECT_EQ(settings->Read("Show", "frmConfigure", "ShuffleSlides"), "0");
    // Checked with a zero limit, as the player has already exited.
    EXPECT_TRUE(env_.WaitForTrace({"start", "mode=\"Configure Screensaver\""}, 0ms));
}

TEST_F(PlayerRun, TooFewFieldsGiveTheErrorReportThenACleanExit) {
    ShowContent content = Pictures(1, "6", {"FileType:0"});
    // A second slide line with too few fields, after the good one; the player must report an error
    // rather than show anything.
    content.ExtraSlideLine = "2;broken.png;";
    const std::string show = MakeShow("Show.scr", content);
    const pid_t pid = Start(show, {"/s"});
    std::optional<std::string> report = env_.WaitForTrace(
        {"message", "title=Tessavue", "Decompiler::StartSaver", "Decompiler - Main (9)"});
    ASSERT_TRUE(report) << testing::ReadText(env_.Trace());
    std::optional<std::string> box = WaitForWindow(Display(), "^Tessavue$");
    ASSERT_TRUE(box);
    // --sync waits until the box really has focus, so Return goes to it.
    ASSERT_TRUE(Input({"windowfocus", "--sync", *box}));
    ASSERT_TRUE(Input({"key", "Return"}));
    EXPECT_EQ(WaitFor(pid, 5000ms), 0);
    EXPECT_TRUE(env_.TraceLines("slide").empty());
    EXPECT_EQ(env_.TraceLines("exit").size(), 1u);
    // Nothing of the run is left in the temporary folder.
    size_t left = 0;
    // Only regular files count; folders left behind are allowed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(env_.Temp()))
        left += entry.is_regular_file();
    EXPECT_EQ(left, 0u);
}

TEST_F(PlayerRun, SlideWhoseMediaCannotBeExtractedIsMarkedAndSkipped) {
    // A slide time of "0" makes passes follow each other quickly; slide 1's offset is moved 1 <<
    // 30 bytes past where its bytes lie.
    ShowContent content = Pictures(3, "0", {"FileType:0"});
    content.Slides[1].BadOffset = true;
    const std::string show = MakeShow("Show.scr", content);
    const pid_t pid = Start(show, {"/s"});
    ASSERT_TRUE(env_.WaitForTrace({"failed", "kind=slide", "index=1"}))
        << testing::ReadText(env_.Trace());
    ASSERT_TRUE(env_.WaitForTrace({"slide", "index=2"}));
    // The next pass skips it without trying again.
    ASSERT_TRUE(env_.WaitForTrace({"slide", "index=0", "number=1"}, 5000ms));
    // Further passes run in these 2.5 s, and none may trace a second failure or show slide 1.
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(env_.TraceLines("failed").size(), 1u);
    for (const std::string& line : env_.TraceLines("slide"))
        EXPECT_EQ(line.find("index=1 "), std::string::npos) << line;
    ASSERT_TRUE(Input({"key", "Escape"}));
    EXPECT_EQ(WaitFor(pid, 5000ms), 0);
}

// XScreenSaver ends a saver with SIGTERM, a terminal with SIGINT or SIGHUP: the show ends as it
// always does, and the media copies leave the temporary folder with it.
TEST_F(PlayerRun, ATerminationSignalEndsTheShowCleanly) {
    const std::string show = MakeShow("Show.scr", Pictures(2, "6", {"FileType:0"}));
    // One built show serves all three signals; each must give exit status 0, a stop line naming
    // the signal's number, one exit line and an empty temporary folder.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::filesystem::remove(env_.Trace());
        const pid_t pid = Start(show, {"/s"});
        ASSERT_TRUE(env_.WaitForTrace({"slide", "index=0"})) << testing::ReadText(env_.Trace());
        ASSERT_EQ(kill(pid, signal), 0);
        EXPECT_EQ(WaitFor(pid, 5000ms), 0) << signal;
        EXPECT_TRUE(
            env_.WaitForTrace({"stop", "cause=signal", "signal=" + std::to_string(signal)}, 0ms))
            << testing::ReadText(env_.Trace());
        EXPECT_EQ(env_.TraceLines("exit").size(), 1u) << signal;
        size_t left = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(env_.Temp()))
            left += entry.is_regular_file();
        EXPECT_EQ(left, 0u) << signal;
    }
}

// Keys of one section in the "Show" store; none when the section is absent.
std::vector<std::string> SectionKeys(SettingsStore& store, const std::string& section) {
    std::vector<std::string> keys;
    if (auto entries = store.ReadSection("Show", section))
        for (const auto& [key, value] : *entries)
            keys.push_back(key);
    return keys;
}

// A run's recorded files live in a settings section named after its pid, and the pid also appears
// in the Threads value; a later "/a" run must leave a live run's files alone and remove those of a
// dead one with both records.
TEST_F(PlayerRun, NextRunRemovesWhatAKilledRunLeft) {
    const std::string show = MakeShow("Show.scr", Pictures(2, "6", {"FileType:0"}));
    const pid_t killed = Start(show, {"/s"});
    ASSERT_TRUE(env_.WaitForTrace({"slide", "index=0"})) << testing::ReadText(env_.Trace());
    const std::string id = std::to_string(killed);
    // The recorded files that are still there: the slide's and the song's and the empty movie.
    std::vector<std::string> files = SectionKeys(*Settings(), id);
    // Recorded paths not on disk are dropped, so only files that exist are checked for removal
    // later.
    std::erase_if(files, [](const std::string& file) { return !std::filesystem::exists(file); });
    ASSERT_GE(files.size(), 2u);
    // The trailing ';' keeps pid 12 from matching an entry for 123.
    EXPECT_NE(Settings()->Read("Show", "Thread", "Threads").find(id + ";"), std::string::npos);

    // Another run while it still runs leaves its files alone ("/a" does nothing on Linux).
    EXPECT_EQ(WaitFor(Start(show, {"/a"}), 5000ms), 0);
    for (const std::string& file : files)
        EXPECT_TRUE(std::filesystem::exists(file)) << file;

    // SIGKILL cannot be caught, so the player has no chance to remove its files, as the next check
    // confirms.
    kill(killed, SIGKILL);
    WaitFor(killed, 5000ms);
    for (const std::string& file : files)
        EXPECT_TRUE(std::filesystem::exists(file)) << file;

    EXPECT_EQ(WaitFor(Start(show, {"/a"}), 5000ms), 0);
    for (const std::string& file : files)
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(Settings()->Read("Show", "Thread", "Threads").find(id + ";"), std::string::npos);
    EXPECT_FALSE(Settings()->ReadSection("Show", id).has_value());
}

}  // namespace
}  // namespace tess

namespace tess {
namespace {

// Three runs started with "/s" that end in a message box: no slides, a FileType:1 build named
// .scr, and a second instance of a running slideshow built as .exe. Each box is found by title,
// dismissed with Return, and the run must exit with status 0.
TEST_F(PlayerRun, RunsThatEndWithAMessage) {
    struct Case {
        const char* what;
        const char* file;
        std::vector<std::string> options;
        int slides;
        bool anotherInstance;
        const char* text;
        const char* title;
    } cases[] = {
        {"nothing to show",
         "Show.scr",
         {"FileType:0"},
         0,
         false,
         "Empty Screensaver!",
         "^Show - Tessavue \\[Run mode\\]$"},
        {"slideshow build as .scr",
         "Show.scr",
         {"FileType:1"},
         1,
         false,
         "Screensaver mode disabled.",
         "^Show - Tessavue \\[Run mode\\]$"},
        {"second slideshow",
         "Show.exe",
         {"FileType:1"},
         1,
         true,
         "Cannot run more than one instance of Slideshow.",
         "^Show$"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(env_.Trace());
        const std::string show = MakeShow(c.file, Pictures(c.slides, "100", c.options));
        // -1 means no first instance; checked later with first > 0.
        pid_t first = -1;
        if (c.anotherInstance) {
            first = Start(show);
            ASSERT_TRUE(env_.WaitForTrace({"slide", "index=0"})) << c.what;
        }
        const pid_t pid = Start(show, {"/s"});
        ASSERT_TRUE(env_.WaitForTrace({"message", std::string("text=\"") + c.text + "\""}))
            << c.what << "\n"
            << testing::ReadText(env_.Trace());
        std::optional<std::string> box = WaitForWindow(Display(), c.title);
        ASSERT_TRUE(box) << c.what;
        ASSERT_TRUE(Input({"windowfocus", "--sync", *box}));
        ASSERT_TRUE(Input({"key", "Return"}));
        EXPECT_EQ(WaitFor(pid, 5000ms), 0) << c.what;
        if (first > 0) {
            // The running slideshow goes on undisturbed.
            EXPECT_EQ(env_.TraceLines("stop").size(), 0u);
            ASSERT_TRUE(Input({"key", "Escape"}));
            EXPECT_EQ(WaitFor(first, 5000ms), 0);
        }
    }
}

// Eight slides with time "0", and shuffling allowed both in the build and in the viewer's stored
// setting; up to 30 s is given for eight slides to be shown.
TEST_F(PlayerRun, ShuffleShowsEverySlideOncePerPassWhenBuildAndViewerAllowIt) {
    constexpr size_t kSlides = 8;
    const std::string show =
        MakeShow("Show.scr", Pictures(kSlides, "0", {"FileType:0", "ShuffleSlides:1"}));
    // Written before Start so the player finds it when it reads its settings.
    Settings()->Write("Show", "frmConfigure", "ShuffleSlides", "1");
    const pid_t pid = Start(show, {"/s"});
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (env_.ShownSlides().size() < kSlides && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(Input({"key", "Escape"}));
    EXPECT_EQ(WaitFor(pid, 5000ms), 0);
    const std::vector<std::string> slides = env_.ShownSlides();
    ASSERT_GE(slides.size(), kSlides) << testing::ReadText(env_.Trace());
    // The first pass starts with slide 0 and shows every slide once, in an order other than
    // the list's (which a shuffle of eight gives once in 5,040 runs).
    std::vector<int> order;
    for (size_t i = 0; i < kSlides; ++i)
        order.push_back(std::stoi(slides[i].substr(slides[i].find("index=") + 6)));
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), kSlides);
    EXPECT_FALSE(std::is_sorted(order.begin(), order.end())) << testing::ReadText(env_.Trace());
}

TEST_F(PlayerRun, MusicPlaysInOrderBehindTheSlides) {
    ShowContent content = Pictures(1, "100", {"FileType:0"});
    // Each song is 1200 ms: 8000 * 1200 / 1000 * 2 = 19200 data bytes.
    content.Songs = {{"one.wav", testing::SilentWav(1200)}, {"two.wav", testing::SilentWav(1200)}};
    const pid_t pid = Start(MakeShow("Show.scr", content), {"/s"});
    // The second song's end can come only after both songs played, so the later checks need no
    // waiting.
    ASSERT_TRUE(env_.WaitForTrace({"song-end", "index=1"}, 15000ms))
        << testing::ReadText(env_.Trace());
    ASSERT_TRUE(env_.WaitForTrace({"song", "index=0", "name=one.wav", "result=0"}, 0ms));
    ASSERT_TRUE(env_.WaitForTrace({"song", "index=1", "name=two.wav", "result=0"}, 0ms));
    ASSERT_TRUE(env_.WaitForTrace({"song-end", "index=0"}, 0ms));
    // After the last song the first comes again.
    const auto end = std::chrono::steady_clock::now() + 5s;
    // Up to 5 s for a third song line, the first song starting again.
    while (env_.TraceLines("song").size() < 3 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(Input({"key", "Escape"}));
    EXPECT_EQ(WaitFor(pid, 5000ms), 0);
    const std::vector<std::string> songs = env_.TraceLines("song");
    ASSERT_GE(songs.size(), 3u);
    EXPECT_NE(songs[0].find("index=0"), std::string::npos);
    EXPECT_NE(songs[1].find("index=1"), std::string::npos);
    EXPECT_NE(songs[2].find("index=0"), std::string::npos);
}

TEST_F(PlayerRun, DeveloperSwitchOnlyInTheStandardPlayer) {
    // A slideshow file started with "/d": tessplay shows its developer file (the file of the
    // same name with ".scr" beside it) as a screensaver; for tessflash "/d" is no switch, so it
    // shows itself as a slideshow.
    struct Case {
        const char* player;
        const char* mode;
        const char* behaviour;
    } cases[] = {{"tessplay", "Developer Mode", "screensaver"},
                 {"tessflash", "Slideshow mode", "slideshow"}};
    for (const Case& c : cases) {
        std::filesystem::remove(env_.Trace());
        // Both shows are built from the case's player, not always tessplay as MakeShow would, and
        // placed side by side in the scratch folder.
        const std::string player = std::string(TESS_BIN_DIR) + "/" + c.player;
        const std::string show = scratch_.File("Show.exe");
        testing::BuildShow(player, show, Pictures(1, "100", {"FileType:2"}));
        testing::BuildShow(player, scratch_.File("Show.scr"), Pictures(2, "100", {"FileType:0"}));
        // The .exe is started with "/d": the mode and behaviour traced tell which show the player
        // ran.
        const pid_t pid = Start(show, {"/d"});
        ASSERT_TRUE(env_.WaitForTrace({"start", std::string("mode=\"") + c.mode + "\""}))
            << c.player << "\n"
            << testing::ReadText(env_.Trace());
        ASSERT_TRUE(env_.WaitForTrace({"mode", std::string("behaviour=") + c.behaviour}))
            << c.player;
        ASSERT_TRUE(env_.WaitForTrace({"slide", "index=0"})) << c.player;
        ASSERT_TRUE(Input({"key", "Escape"}));
        EXPECT_EQ(WaitFor(pid, 5000ms), 0) << c.player;
    }
}

}  // namespace
}  // namespace tess
