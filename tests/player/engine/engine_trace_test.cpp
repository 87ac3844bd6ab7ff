#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/player/engine/engine_fakes.h"

namespace tess::testing {
namespace {

// The trace file is chosen once per process, before the first event.
const std::string kTracePath = [] {
    std::string path = "/tmp/tess-engine-trace-" + std::to_string(::getpid()) + ".log";
    ::unlink(path.c_str());
    ::setenv("TESSAVUE_TRACE", path.c_str(), 1);
    return path;
}();

struct RemoveTraceAtExit {
    ~RemoveTraceAtExit() { ::unlink(kTracePath.c_str()); }
} removeTraceAtExit;

// The events written since the last call, without their time stamps.
std::vector<std::string> NewEvents() {
    static size_t seen = 0;
    std::ifstream in(kTracePath);
    std::vector<std::string> events;
    std::string line;
    for (size_t index = 0; std::getline(in, line); ++index)
        if (index >= seen)
            events.push_back(line.substr(line.find(' ') + 1));
    seen += events.size();
    return events;
}

TEST(EngineTrace, WritesSlidesFailuresSongsAndTheStop) {
    EngineRig rig;
    rig.AddSlides(2, "1");
    rig.AddSongs(1);
    rig.Music.LengthMs["tmp/m0.mp3"] = 1500;
    rig.View.Unplayable = {"s1.jpg"};
    rig.Start();
    rig.Run(4);
    rig.Engine->KeyDown(keyEscape);
    rig.Run(0.1);

    std::vector<std::string> events = NewEvents();
    auto has = [&](const std::string& event) {
        return std::find(events.begin(), events.end(), event) != events.end();
    };
    EXPECT_TRUE(has("slide index=0 number=1 name=s0.jpg kind=1"));
    EXPECT_TRUE(has("failed kind=slide index=1 name=s1.jpg"));
    EXPECT_TRUE(has("song index=0 name=m0.mp3 result=0"));
    EXPECT_TRUE(has("song-end index=0 name=m0.mp3"));
    EXPECT_EQ(events.back(), "stop cause=esc");
    EXPECT_EQ(std::count(events.begin(), events.end(), "failed kind=slide index=1 name=s1.jpg"), 1);
}

TEST(EngineTrace, NamesWhatEndedTheShow) {
    struct Case {
        bool Slideshow;
        std::function<void(SlideshowEngine&)> Input;
        const char* Stop;
    };
    const Case cases[] = {
        {false, [](SlideshowEngine& e) { e.KeyDown(keyRight); }, "stop cause=key"},
        {false, [](SlideshowEngine& e) { e.MouseButton(); }, "stop cause=click"},
        {false,
         [](SlideshowEngine& e) {
             for (int i = 1; i <= 16; ++i)
                 e.MouseMove({i, i});
         },
         "stop cause=mouse"},
        {true, [](SlideshowEngine& e) { e.PressClose(); }, "stop cause=close"},
        {true, [](SlideshowEngine& e) { e.KeyUp(keyEscape); }, "stop cause=esc"},
        {false, [](SlideshowEngine& e) { e.Shutdown(); }, "stop cause=close"},
    };
    for (const auto& c : cases) {
        EngineRig rig;
        rig.Mode.Slideshow = c.Slideshow;
        rig.AddSlides(2, "6");
        rig.Start();
        rig.Run(0.5);
        NewEvents();
        c.Input(*rig.Engine);
        rig.Engine->Shutdown();  // the window's unload follows
        EXPECT_EQ(NewEvents(), std::vector<std::string>{c.Stop});
    }
}

}  // namespace
}  // namespace tess::testing
