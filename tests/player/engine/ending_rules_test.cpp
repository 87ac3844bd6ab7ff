/*
 * Checks which input ends which kind of run: the per-mode activity counts and their threshold of
 * 16, the whole engine for keys, clicks and moves, cursor polling, Esc pressed or only released,
 * Esc arriving while a slide change is yielding, and Shutdown. ModeOf maps each run kind onto the
 * ShowMode flags, leaving all of them false for a screensaver.
 */
#include <gtest/gtest.h>

#include "tests/player/engine/engine_fakes.h"

namespace tess::testing {
namespace {

enum class RunKind { Screensaver, Slideshow, Preview, TestRun };

ShowMode ModeOf(RunKind run) {
    ShowMode mode;
    mode.Slideshow = run == RunKind::Slideshow;
    mode.PreviewMode = run == RunKind::Preview;
    mode.TestRun = run == RunKind::TestRun;
    return mode;
}

TEST(ActivityRules, CountPerModeAndEvent) {
    struct Case {
        RunKind Mode;
        Activity Event;
        double Before, After;
    };
    // A screensaver adds 1 per mouse move but jumps straight to 16 on a key, click or polled
    // cursor move; a test run adds 10 per move or key, so two events end it; slideshows and
    // previews never count.
    const Case cases[] = {
        {RunKind::Screensaver, Activity::MouseMove, 3, 4},
        {RunKind::Screensaver, Activity::CursorMoved, 0, 16},
        {RunKind::Screensaver, Activity::Key, 0, 16},
        {RunKind::Screensaver, Activity::MouseButton, 0, 16},
        {RunKind::TestRun, Activity::MouseMove, 0, 10},
        {RunKind::TestRun, Activity::Key, 10, 20},
        {RunKind::Slideshow, Activity::Key, 0, 0},
        {RunKind::Preview, Activity::MouseButton, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountActivity(c.Before, c.Event, ModeOf(c.Mode)), c.After)
            << static_cast<int>(c.Mode) << " " << static_cast<int>(c.Event);
    EXPECT_FALSE(ActivityEndsShow(15));
    EXPECT_TRUE(ActivityEndsShow(16));
}

struct EndingCase {
    RunKind Mode;
    std::function<void(SlideshowEngine&)> Input;
    bool Ends;
    const char* Name;
};

TEST(EndingRules, WhichInputEndsWhichRun) {
    auto key = [](SlideshowEngine& e) { e.KeyDown('A'); };
    auto click = [](SlideshowEngine& e) { e.MouseButton(); };
    auto moveTwice = [](SlideshowEngine& e) {
        e.MouseMove({10, 10});
        e.MouseMove({11, 10});
    };
    // Fifteen new positions count 15; a move to the same place again adds nothing, so the run
    // stays below 16.
    auto move15 = [](SlideshowEngine& e) {
        for (int i = 1; i <= 15; ++i)
            e.MouseMove({i, 0});
        e.MouseMove({15, 0});  // the same place again does not count
    };
    auto move16 = [](SlideshowEngine& e) {
        for (int i = 1; i <= 16; ++i)
            e.MouseMove({i, 0});
    };
    const EndingCase cases[] = {
        {RunKind::Screensaver, key, true, "screensaver key"},
        {RunKind::Screensaver, click, true, "screensaver click"},
        {RunKind::Screensaver, move15, false, "screensaver 15 moves"},
        {RunKind::Screensaver, move16, true, "screensaver 16 moves"},
        {RunKind::TestRun, moveTwice, true, "test run two moves"},
        {RunKind::Slideshow, key, false, "slideshow key"},
        {RunKind::Slideshow, move16, false, "slideshow moves"},
        {RunKind::Preview, click, false, "preview click"},
    };
    for (const auto& c : cases) {
        EngineRig rig;
        rig.Mode = ModeOf(c.Mode);
        rig.AddSlides(2, "6");
        rig.Start();
        rig.Run(1);
        c.Input(*rig.Engine);
        EXPECT_EQ(rig.Engine->Stopping(), c.Ends) << c.Name;
        EXPECT_EQ(rig.View.Unloads, c.Ends ? 1 : 0) << c.Name;
    }
}

TEST(EndingRules, TheCursorPollingEndsAScreensaverOnly) {
    for (RunKind run : {RunKind::Screensaver, RunKind::Slideshow, RunKind::Preview}) {
        EngineRig rig;
        rig.Mode = ModeOf(run);
        rig.AddSlides(2, "6");
        // Polling starts from this position, so only a later change counts as a cursor move; the
        // 19-pixel move ends a screensaver alone.
        rig.View.Cursor = {1919, 1079};  // where the parked cursor ended up
        rig.Start();
        rig.Run(1);
        EXPECT_FALSE(rig.Engine->Stopping());
        rig.View.Cursor = {1900, 1079};
        rig.Run(0.1);
        EXPECT_EQ(rig.Engine->Stopping(), run == RunKind::Screensaver) << static_cast<int>(run);
    }
}

TEST(EndingRules, EscEndsEveryRunWithinOneTick) {
    for (RunKind run :
         {RunKind::Screensaver, RunKind::Slideshow, RunKind::Preview, RunKind::TestRun}) {
        for (bool keyUpOnly : {false, true}) {
            EngineRig rig;
            rig.Mode = ModeOf(run);
            rig.AddSlides(2, "6");
            rig.Start();
            rig.Run(0.5);
            // Esc ends a run whether the key-down or only the key-up arrives, and stopping is set
            // at once.
            keyUpOnly ? rig.Engine->KeyUp(keyEscape) : rig.Engine->KeyDown(keyEscape);
            EXPECT_TRUE(rig.Engine->Stopping());
            rig.Run(0.1);
            EXPECT_EQ(rig.View.Unloads, 1) << static_cast<int>(run);
            rig.Run(1);
            EXPECT_EQ(rig.View.Unloads, 1) << "unloaded once";
        }
    }
}

TEST(EndingRules, EscDuringALongChangeEndsTheTickAtTheNextYield) {
    EngineRig rig;
    rig.Mode.Slideshow = true;
    rig.AddSlides(2, "6");
    // The hook runs inside the engine's yields; Esc on the third yield stops the first tick's
    // slide change before its transition is played.
    rig.OnYield = [&] {
        if (rig.Yields == 3)
            rig.Engine->KeyDown(keyEscape);
    };
    rig.Start();
    rig.TickOnce();
    EXPECT_TRUE(rig.View.Transitions.empty()) << "the change stopped before the transition";
    rig.TickOnce();
    EXPECT_EQ(rig.View.Unloads, 1);
}

TEST(EndingRules, ShutdownStopsHostsShowsTheCursorAndClosesTheMusic) {
    EngineRig rig;
    rig.AddSlides(2, "6");
    rig.AddSongs(1);
    rig.Start();
    rig.Run(2);
    // Shutdown stops every host once, shows the cursor and closes all music, but does not unload
    // the window, even on later ticks.
    rig.Engine->Shutdown();
    EXPECT_TRUE(rig.Engine->Stopping());
    EXPECT_EQ(rig.View.StopAllCalls, 1);
    EXPECT_TRUE(rig.View.CursorVisible);
    EXPECT_EQ(rig.Music.Calls.back().Command, mciCloseAll);
    rig.Run(1);
    EXPECT_EQ(rig.View.Unloads, 0) << "the window is already unloading";
}

}  // namespace
}  // namespace tess::testing
