/*
 * Runs the engine on fake parts with its trace going to a per-process file, then reads the file
 * back. A short show of two slides and one song is played, and the second slide is made
 * unplayable. The test then checks the slide, failure, song and song-end events, and that the
 * Escape stop is the last line.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/engine/engine_fakes.h"

namespace tess::testing {
namespace {

// The trace file is chosen once per process, before the first event.
const std::string kTracePath = [] {
    // The process id keeps runs in separate processes apart. Removing the file first drops a
    // leftover from an earlier run, and setenv overwrites any value already set.
    std::string path = "/tmp/tess-engine-trace-" + std::to_string(::getpid()) + ".log";
    ::unlink(path.c_str());
    ::setenv("TESSAVUE_TRACE", path.c_str(), 1);
    return path;
}();

// The events of the trace without their time stamps.
std::vector<std::string> TraceEvents() {
    std::ifstream in(kTracePath);
    std::vector<std::string> events;
    std::string line;
    while (std::getline(in, line))
        events.push_back(line.substr(line.find(' ') + 1));
    return events;
}

TEST(EngineTrace, WritesSlidesFailuresSongsAndTheStop) {
    EngineRig rig;
    rig.AddSlides(2, "1");
    rig.AddSongs(1);
    // A short length for the one song lets its song-end event appear within the run.
    rig.Music.LengthMs["tmp/m0.mp3"] = 1500;
    // Marking the second slide unplayable produces the failed event checked below.
    rig.View.Unplayable = {"s1.jpg"};
    rig.Start();
    rig.Run(4);
    rig.Engine->KeyDown(keyEscape);
    rig.Run(0.1);

    std::vector<std::string> events = TraceEvents();
    ::unlink(kTracePath.c_str());
    auto has = [&](const std::string& event) {
        return std::find(events.begin(), events.end(), event) != events.end();
    };
    EXPECT_TRUE(has("slide index=0 number=1 name=s0.jpg kind=1"));
    EXPECT_TRUE(has("failed kind=slide index=1 name=s1.jpg"));
    EXPECT_TRUE(has("song index=0 name=m0.mp3 result=0"));
    EXPECT_TRUE(has("song-end index=0 name=m0.mp3"));
    EXPECT_EQ(events.back(), "stop cause=esc");
    // The failure must be logged exactly once, not again each time the show passes the slide.
    EXPECT_EQ(std::count(events.begin(), events.end(), "failed kind=slide index=1 name=s1.jpg"), 1);
}

}  // namespace
}  // namespace tess::testing
