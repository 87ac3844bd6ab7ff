// tessmaker as a user meets it: started on its own X server with the sample project, driven with
// xdotool, its trace log read back. Covers the save question at exit, the hand-over of a second
// start, the recovery copy of a killed maker and the first run's file association.
#include <gtest/gtest.h>
#include <signal.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <filesystem>
#include <regex>

#include "tests/support/scratch_folder.h"
#include "tests/support/x_session.h"

namespace tess::testing {
namespace {

namespace fs = std::filesystem;

// Path of the built tessmaker in the build's binary folder.
const std::string kMaker = std::string(TESS_BIN_DIR) + "/tessmaker";

// One X server for the whole program, stopped after the last test (it would otherwise outlive
// the program and hold its output open).
XServer* gServer = nullptr;

// Registered at static start-up. googletest owns it and calls SetUp before the first test and
// TearDown after the last, so gServer is set only between them.
class ServerEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { gServer = new XServer; }
    void TearDown() override {
        delete gServer;
        gServer = nullptr;
    }
};

::testing::Environment* const kServer = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

// Valid only while the environment is set up, that is, during tests.
XServer& Server() {
    return *gServer;
}

// The maker's folders inside one scratch folder, with a fresh HOME.
struct MakerEnvironment : PlayerEnvironment {
    std::string Home() const { return Root + "/home"; }
    std::string Sample() const { return Root + "/sample/Sample.tvp"; }
    // The player's variables for the test display, plus HOME and XDG folders inside the scratch
    // folder, so first-run files and recovery copies stay there; each call also creates the home
    // folder.
    std::map<std::string, std::string> Variables() const {
        auto variables = PlayerEnvironment::Variables(Server().Display());
        fs::create_directories(Home());
        variables["HOME"] = Home();
        variables["XDG_DATA_HOME"] = Home() + "/.local/share";
        variables["XDG_STATE_HOME"] = Home() + "/.local/state";
        variables["XDG_CONFIG_HOME"] = Home() + "/.config";
        variables["TESSAVUE_RECOVERY_SECONDS"] = "1";
        return variables;
    }
};

class MakerE2eTest : public ::testing::Test {
  protected:
    // Each test gets a fresh sample project: tesssample writes into the scratch folder's sample
    // folder and has to exit with 0 within 60 s.
    void SetUp() override {
        ASSERT_FALSE(Server().Display().empty());
        env.Root = scratch.Path();
        ASSERT_EQ(
            WaitFor(Spawn({std::string(TESS_BIN_DIR) + "/tesssample", scratch / "sample"}, {}),
                    60000ms),
            0);
    }
    void TearDown() override {
        // Signal 0 only checks that the process is still there; survivors are killed hard and
        // reaped, so no maker outlives its test.
        for (pid_t pid : started) {
            if (kill(pid, 0) == 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    }
    // Starts tessmaker with the test's variables and records the pid for TearDown.
    pid_t Start(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv = {kMaker};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const pid_t pid = Spawn(argv, env.Variables());
        started.push_back(pid);
        return pid;
    }
    // The id of the visible window whose title matches, once it shows.
    std::string WindowNamed(const std::string& title) {
        std::string found;
        // Up to 100 searches 100 ms apart, about 10 s. The title is a pattern for xdotool's
        // --name, and with several matches the first id line is used.
        for (int i = 0; i < 100; ++i) {
            if (XDoTool(Server().Display(), {"search", "--onlyvisible", "--name", title}, &found) &&
                !found.empty())
                return found.substr(0, found.find('\n'));
            std::this_thread::sleep_for(100ms);
        }
        return {};
    }
    // Focuses the window and waits for it when one is given; otherwise keys go to whatever has
    // focus, as for a message box. Waits 150 ms between keys and returns false at the first key
    // that fails.
    bool Keys(const std::string& window, const std::vector<std::string>& keys) {
        if (!window.empty())
            XDoTool(Server().Display(), {"windowfocus", "--sync", window});
        for (const std::string& key : keys) {
            if (!XDoTool(Server().Display(), {"key", key}))
                return false;
            std::this_thread::sleep_for(150ms);
        }
        return true;
    }
    // Answers the box whose text holds `text` by pressing `key`.
    bool Answer(const std::string& text, const std::string& key) {
        // Waits for a message trace line holding the text; false when none comes.
        if (!env.WaitForTrace({"message", text}))
            return false;
        std::this_thread::sleep_for(400ms);  // the box is traced just before it shows
        return Keys("", {key});
    }
    // The number after key= in a trace line, or -1 when there is none; the key goes into the
    // pattern unescaped. Example: "slides=12" with key slides gives 12.
    static int Count(const std::string& line, const std::string& key) {
        std::smatch match;
        if (!std::regex_search(line, match, std::regex(key + "=(\\d+)")))
            return -1;
        return std::stoi(match[1]);
    }

    ScratchFolder scratch;
    MakerEnvironment env;
    std::vector<pid_t> started;
};

// Keeps a picture of the whole screen in build/screenshots.
void KeepScreen(const std::string& name) {
    // Created once, on first use, as a Qt GUI application on the test X server through xcb; never
    // deleted.
    static QGuiApplication* app = [] {
        qputenv("DISPLAY", QByteArray::fromStdString(Server().Display()));
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char program[] = "maker_e2e_test";
        static char* argv[] = {program, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    // Window id 0 grabs the whole screen.
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_FALSE(screen.isNull());
    // Saved as the given name plus .png in a screenshots folder beside the binary folder, which is
    // created if needed.
    const std::string folder = std::string(TESS_BIN_DIR) + "/../screenshots";
    fs::create_directories(folder);
    EXPECT_TRUE(screen.save(QString::fromStdString(folder + "/" + name + ".png")));
}

TEST_F(MakerE2eTest, OpensTheSampleAndAsksToSaveTheChangesAtExit) {
    const std::string before = ReadText(env.Sample());
    const pid_t maker = Start({env.Sample()});
    const auto opened = env.WaitForTrace({"project", "action=open"}, 20000ms);
    ASSERT_TRUE(opened);
    // Slide count from the open trace; the sample has to have some for the delete to leave
    // changes.
    const int slides = Count(*opened, "slides");
    EXPECT_GT(slides, 0);
    const std::string window = WindowNamed("^Tessavue - Sample.tvp$");
    ASSERT_FALSE(window.empty());
    std::this_thread::sleep_for(1500ms);  // the toolbar pictures follow the first paint
    KeepScreen("maker_main_window");

    // Select every slide and remove them: the project now has unsaved changes.
    ASSERT_TRUE(Keys(window, {"ctrl+a", "Delete"}));
    ASSERT_TRUE(Answer("Are you sure you want to delete these records?", "y"));
    // Quitting with unsaved changes brings the save question; yes saves, and the save trace shows
    // zero slides.
    ASSERT_TRUE(Keys(window, {"ctrl+q"}));
    ASSERT_TRUE(Answer("Do you want to save changes to the project?", "y"));
    const auto saved = env.WaitForTrace({"project", "action=save"});
    ASSERT_TRUE(saved);
    EXPECT_EQ(Count(*saved, "slides"), 0);
    EXPECT_EQ(WaitFor(maker, 10000ms), 0);
    EXPECT_NE(ReadText(env.Sample()), before);
    EXPECT_EQ(ReadText(env.Sample()).find(".png;"), std::string::npos);

    // The first run registered the project type in the user's data folder.
    const std::string data = env.Home() + "/.local/share";
    EXPECT_TRUE(fs::exists(data + "/mime/packages/tessavue-project.xml"));
    EXPECT_TRUE(fs::exists(data + "/applications/tessmaker.desktop"));
    EXPECT_TRUE(
        fs::exists(data + "/icons/hicolor/scalable/mimetypes/application-x-tessavue-project.svg"));
    // globs2 has to map the *.tvp pattern to the project type.
    EXPECT_NE(ReadText(data + "/mime/globs2").find("application/x-tessavue-project:*.tvp"),
              std::string::npos);
    // What the desktop answers: the type of a project file (any case) and the program for it.
    auto xdgMime = [&](const std::string& arguments) {
        // Runs xdg-mime with HOME and XDG_DATA_HOME in the scratch home and returns its output;
        // stderr is dropped, and a failed popen gives an empty answer.
        std::string answer;
        FILE* pipe = popen(("HOME='" + env.Home() + "' XDG_DATA_HOME='" + data + "' xdg-mime " +
                            arguments + " 2>/dev/null")
                               .c_str(),
                           "r");
        if (!pipe)
            return answer;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            answer += buffer;
        pclose(pipe);
        return answer;
    };
    EXPECT_EQ(xdgMime("query default application/x-tessavue-project"), "tessmaker.desktop\n");
    const std::string upper = env.Home() + "/SHOW.TVP";
    // An upper-case copy checks that the type is found whatever the case of the extension.
    fs::copy_file(env.Sample(), upper);
    for (const std::string& file : {env.Sample(), upper})
        EXPECT_EQ(xdgMime("query filetype '" + file + "'"), "application/x-tessavue-project\n")
            << file;
}

TEST_F(MakerE2eTest, NoAnswerLeavesTheProjectFileAlone) {
    const std::string before = ReadText(env.Sample());
    const pid_t maker = Start({env.Sample()});
    ASSERT_TRUE(env.WaitForTrace({"project", "action=open"}, 20000ms));
    const std::string window = WindowNamed("^Tessavue - Sample.tvp$");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(Keys(window, {"ctrl+a", "Delete"}));
    ASSERT_TRUE(Answer("Are you sure you want to delete these records?", "y"));
    ASSERT_TRUE(Keys(window, {"ctrl+q"}));
    ASSERT_TRUE(Answer("Do you want to save changes to the project?", "n"));
    EXPECT_EQ(WaitFor(maker, 10000ms), 0);
    EXPECT_EQ(ReadText(env.Sample()), before);
    // Only the open was traced for the project, so no save followed.
    EXPECT_TRUE(env.TraceLines("project").size() == 1);
}

TEST_F(MakerE2eTest, ASecondStartHandsItsProjectToTheRunningMaker) {
    // Started with no project, the first maker's window title is just Tessavue.
    const pid_t first = Start({});
    ASSERT_FALSE(WindowNamed("^Tessavue$").empty());
    const pid_t second = Start({env.Sample()});
    // The second start ends with 0 after handing over its project; the first maker then traces the
    // open and retitles its window.
    EXPECT_EQ(WaitFor(second, 10000ms), 0);
    ASSERT_TRUE(env.WaitForTrace({"project", "action=open", "Sample.tvp"}));
    EXPECT_FALSE(WindowNamed("^Tessavue - Sample.tvp$").empty());

    // Without a project the second start says why it ends.
    const pid_t third = Start({});
    ASSERT_TRUE(Answer("Cannot run more than one instance of Tessavue.", "Return"));
    EXPECT_EQ(WaitFor(third, 10000ms), 1);
    kill(first, SIGTERM);
    WaitFor(first, 10000ms);
}

TEST_F(MakerE2eTest, AKilledMakerOffersItsRecoveryCopyAtTheNextStart) {
    pid_t maker = Start({env.Sample()});
    ASSERT_TRUE(env.WaitForTrace({"project", "action=open"}, 20000ms));
    std::string window = WindowNamed("^Tessavue - Sample.tvp$");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(Keys(window, {"ctrl+a", "Delete"}));
    ASSERT_TRUE(Answer("Are you sure you want to delete these records?", "y"));
    const std::string state = env.Home() + "/.local/state/Tessavue";
    // Polls for up to 10 s for a .tvp recovery copy in the state folder; the error_code form gives
    // an empty loop while the folder does not exist yet.
    bool written = false;
    for (int i = 0; i < 100 && !written; ++i) {
        std::this_thread::sleep_for(100ms);
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(state, ignored))
            written = written || entry.path().extension() == ".tvp";
    }
    ASSERT_TRUE(written);
    // SIGKILL ends the maker without a clean exit, so its copy stays behind.
    kill(maker, SIGKILL);
    WaitFor(maker, 5000ms);

    maker = Start({});
    // The next start finds the copy and asks; yes restores it, and the restore trace shows the
    // slides deleted before the kill.
    ASSERT_TRUE(Answer("did not close properly", "y"));
    const auto restored = env.WaitForTrace({"project", "action=restore"});
    ASSERT_TRUE(restored) << ReadText(env.Trace());
    EXPECT_EQ(Count(*restored, "slides"), 0);
    window = WindowNamed("^Tessavue - Sample.tvp$");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(Keys(window, {"ctrl+q"}));
    // Declines the save after the restore, so the exit is clean without writing the project.
    ASSERT_TRUE(Answer("Do you want to save changes to the project?", "n"));
    EXPECT_EQ(WaitFor(maker, 10000ms), 0);
    // A clean exit leaves no copy behind.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(state, ignored))
        EXPECT_NE(entry.path().extension(), ".tvp");
}

}  // namespace
}  // namespace tess::testing
