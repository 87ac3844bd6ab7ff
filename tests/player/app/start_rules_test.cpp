// The pure rules of a run's start: the title, the show decision and the empty movie.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "player/app/empty_movie.h"
#include "player/app/saver_behaviour.h"
#include "player/process/app_title.h"

namespace tess {
namespace {

TEST(ComposeAppTitle, KeepsShortNamesAndCutsLongOnesFromTheLeft) {
    struct Case {
        std::string name;
        const char* app;
        const char* task;
    } cases[] = {
        {"Holiday", "Holiday - Tessavue [Run mode]", "Holiday - Tessavue [Run mode]"},
        // 29 characters still fit: 40 less "Tessavue - ".
        {std::string(29, 'a'), "", ""},
        {"A very long screensaver file name 2024",
         "A very long screensaver file name 2024 - Tessavue [Run mode]",
         " screensaver file name 2024..Tessavue [Run mode]"},
    };
    for (const Case& c : cases) {
        AppTitles titles = ComposeAppTitle(c.name, "Run mode");
        const std::string app = *c.app ? c.app : c.name + " - Tessavue [Run mode]";
        EXPECT_EQ(titles.AppTitle, app);
        EXPECT_EQ(titles.TaskTitle, *c.task ? c.task : app) << c.name;
    }
    // The cut keeps L - 2 = 27 characters of the name.
    AppTitles cut = ComposeAppTitle(std::string(30, 'b'), "Slideshow mode");
    EXPECT_EQ(cut.TaskTitle, std::string(27, 'b') + "..Tessavue [Slideshow mode]");
}

TEST(DecideBehaviour, FollowsTheNameAndTheBuiltFileType) {
    struct Case {
        bool slides, songs;
        const char* path;
        long long fileType;
        ShowDecision decision;
        bool slideshow;
    } cases[] = {
        {false, false, "/a/Show.scr", 0, ShowDecision::Empty, false},
        {false, false, "/a/Show.exe", 1, ShowDecision::Empty, false},
        {true, false, "/a/Show.scr", 0, ShowDecision::Show, false},
        {false, true, "/a/Show.scr", 2, ShowDecision::Show, false},
        {true, false, "/a/Show.exe", 2, ShowDecision::Show, true},
        {true, false, "/a/Show.EXE", 1, ShowDecision::Show, true},
        // Built as a screensaver, renamed to .exe: input still ends it.
        {true, false, "/a/Show.exe", 0, ShowDecision::Show, false},
        // Built as a slideshow, renamed to .scr.
        {true, false, "/a/Show.scr", 1, ShowDecision::Disabled, false},
        {true, true, "/a/Show.exe", 7, ShowDecision::Show, true},
    };
    for (const Case& c : cases) {
        SaverBehaviour b = DecideBehaviour(c.slides, c.songs, c.path, c.fileType);
        EXPECT_EQ(b.Decision, c.decision) << c.path << " " << c.fileType;
        if (b.Decision == ShowDecision::Show) {
            EXPECT_EQ(b.Slideshow, c.slideshow) << c.path << " " << c.fileType;
        }
    }
}

TEST(EmptyMovie, IsAWholeFlashFileOf28Bytes) {
    EXPECT_EQ(std::string(kEmptyMovie.begin(), kEmptyMovie.begin() + 3), "FWS");
    const unsigned length = kEmptyMovie[4] | kEmptyMovie[5] << 8 | kEmptyMovie[6] << 16 |
                            static_cast<unsigned>(kEmptyMovie[7]) << 24;
    EXPECT_EQ(length, kEmptyMovie.size());
    // The last tag is the end tag.
    EXPECT_EQ(kEmptyMovie[26], 0);
    EXPECT_EQ(kEmptyMovie[27], 0);

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tess-movie-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto store = MakeMemorySettingsStore();
    TempFiles temp(*store, "Show", 42);
    const std::string path = WriteEmptyMovie(temp, folder.string());
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(path.ends_with(".swf")) << path;
    EXPECT_EQ(bytes, std::string(kEmptyMovie.begin(), kEmptyMovie.end()));
    // Recorded under the thread, so that a killed run's movie is cleaned up too.
    EXPECT_TRUE(store->ReadSection("Show", "42").has_value());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tess
