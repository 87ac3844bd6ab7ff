/*
 * Runs small shows on the engine rig with tracing sent to one file per process, and checks the
 * event lines the engine writes. These cover shown slides, failures with their reasons, songs and
 * their ends, why music is off, and what stopped the show. Every test reads the same growing file
 * through NewEvents, which returns only the lines added since its previous call, so tests call it
 * once to drop earlier lines before the part they check.
 */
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
    // The process id in the name gives each test process its own file. The environment variable is
    // set during static initialisation, before any test starts an engine, and any leftover file of
    // that name is removed first.
    std::string path = "/tmp/tess-engine-trace-" + std::to_string(::getpid()) + ".log";
    ::unlink(path.c_str());
    ::setenv("TESSAVUE_TRACE", path.c_str(), 1);
    return path;
}();

// Its destructor runs at static destruction, after every test, and deletes the trace file.
struct RemoveTraceAtExit {
    ~RemoveTraceAtExit() { ::unlink(kTracePath.c_str()); }
} removeTraceAtExit;

// The events written since the last call, without their time stamps.
std::vector<std::string> NewEvents() {
    // Number of lines already returned. It persists across calls and tests because the file keeps
    // growing for the whole process, so each call reopens it and skips that many lines.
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
    // The view fake refuses s1.jpg, so slide 1 fails with the no-host reason rather than an
    // extraction error.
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
    const std::string failed =
        "failed kind=slide index=1 name=s1.jpg error=\"no media host could show the file\"";
    EXPECT_TRUE(has(failed));
    EXPECT_TRUE(has("song index=0 name=m0.mp3 result=0"));
    EXPECT_TRUE(has("song-end index=0 name=m0.mp3"));
    EXPECT_EQ(events.back(), "stop cause=esc");
    // Exactly one failed line is written for s1.jpg over the whole run.
    EXPECT_EQ(std::count(events.begin(), events.end(), failed), 1);
}

// Every failed line says why; the reason of an extraction is the copy's error.
TEST(EngineTrace, EveryFailedLineCarriesItsReason) {
    EngineRig rig;
    rig.AddSlides(2, "1");
    rig.AddSongs(3);
    rig.Media.BrokenSlides = {1};
    rig.Media.BrokenSongs = {0};
    rig.Music.PlayResult["tmp/m1.mp3"] = 263;
    rig.Start();
    NewEvents();
    rig.Run(4);

    std::vector<std::string> failed;
    for (const std::string& event : NewEvents())
        if (event.starts_with("failed "))
            failed.push_back(event);
    // The expected list fixes the order: both song failures come before the slide failure, and the
    // device's error code is carried into the text.
    EXPECT_EQ(failed, (std::vector<std::string>{
                          "failed kind=song index=0 name=m0.mp3 "
                          "error=\"cannot be extracted: read past the end\"",
                          "failed kind=song index=1 name=m1.mp3 "
                          "error=\"the music device could not play it (error 263)\"",
                          "failed kind=slide index=1 name=s1.jpg "
                          "error=\"cannot be extracted: read past the end\"",
                      }));
}

TEST(EngineTrace, SaysWhyTheMusicIsOff) {
    struct Case {
        bool NoSoundDevice, Preview;
        const char* Line;  // nullptr: no music line
    };
    const Case cases[] = {
        {true, false,
         "music state=off reason=\"no sound device (TESSAVUE_AUDIO_SINK chooses another "
         "output)\""},
        {false, true, "music state=off reason=preview"},
        {false, false, nullptr},
    };
    for (const auto& c : cases) {
        EngineRig rig;
        rig.Mode.NoSoundDevice = c.NoSoundDevice;
        rig.Mode.PreviewMode = c.Preview;
        rig.AddSlides(1, "6");
        rig.AddSongs(1);
        // Drops the previous case's lines, so each case sees only what its own Start writes.
        NewEvents();
        rig.Start();
        std::vector<std::string> music;
        for (const std::string& event : NewEvents())
            if (event.starts_with("music "))
                music.push_back(event);
        EXPECT_EQ(music, c.Line ? std::vector<std::string>{c.Line} : std::vector<std::string>{})
            << c.NoSoundDevice << c.Preview;
    }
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
        // Shutdown follows every input, so the single expected line shows that a stop already
        // caused by the input is not written again. In the last case the second Shutdown adds
        // nothing.
        rig.Engine->Shutdown();  // the window's unload follows
        EXPECT_EQ(NewEvents(), std::vector<std::string>{c.Stop});
    }
}

}  // namespace
}  // namespace tess::testing
