/*
 * Drives IdleWatch through its states with made-up polls. Each test builds WatchFacts and calls
 * Step with a rising time in seconds, then checks the action and State it returns. Around each
 * StartSaver it reports SaverStarted and SaverEnded, as a caller would. The expected times are
 * worked from Timing(): 60 s to start, 15 s of input before a running saver is stopped, and
 * back-offs from 60 s up to 200 s. Runs ended after 1 s without input count as failed; a run ended
 * after 30 s counts as normal.
 */
#include "idle/idle_watch.h"

#include <gtest/gtest.h>

namespace tess::idle {
namespace {

// Values the expected times below are worked from: a 60 s idle time, a 5 s failed-start limit, a
// 15 s hang limit, and a back-off that starts at 60 s and is capped at 200 s.
WatchTiming Timing() {
    WatchTiming timing;
    timing.IdleSeconds = 60;
    timing.FailedStartSeconds = 5;
    timing.HangSeconds = 15;
    timing.FirstBackOffSeconds = 60;
    timing.LongestBackOffSeconds = 200;
    return timing;
}

// Facts with only the idle flag set; every other field keeps its default, which the tests change
// one at a time.
WatchFacts Idle(bool idle) {
    WatchFacts facts;
    facts.Idle = idle;
    return facts;
}

TEST(IdleWatchTest, StartsOnIdleAndNotAgainUntilInputAndANewIdlePeriod) {
    IdleWatch watch(Timing());
    EXPECT_EQ(watch.Step(Idle(false), 0), WatchAction::None);
    EXPECT_EQ(watch.State(), WatchState::Watching);
    // At 60 the source reports idle and the watch asks for a start, which the caller confirms with
    // SaverStarted.
    ASSERT_EQ(watch.Step(Idle(true), 60), WatchAction::StartSaver);
    watch.SaverStarted(60);

    WatchFacts running = Idle(true);
    running.SaverRunning = true;
    EXPECT_EQ(watch.Step(running, 100), WatchAction::None);
    EXPECT_EQ(watch.State(), WatchState::Running);

    // A key ended it: a normal end. Still idle at the next poll (the source lags): no restart.
    EXPECT_EQ(watch.SaverEnded(200, {}), SaverEnd::Normal);
    // Idle right after a normal end only parks the watch in AwaitingInput; a non-idle poll is
    // needed before it watches again.
    EXPECT_EQ(watch.Step(Idle(true), 200.5), WatchAction::None);
    EXPECT_EQ(watch.State(), WatchState::AwaitingInput);
    EXPECT_EQ(watch.Step(Idle(false), 201), WatchAction::None);
    EXPECT_EQ(watch.State(), WatchState::Watching);
    // The new idle period counts from the input poll at 201, so the start comes at 201 + 60 = 261.
    EXPECT_EQ(watch.Step(Idle(true), 261), WatchAction::StartSaver);
}

TEST(IdleWatchTest, SettingsAndTheSessionKeepTheSaverAway) {
    struct Case {
        const char* name;
        WatchFacts facts;
        WatchState state;
    };
    WatchFacts off = Idle(true);
    off.Enabled = false;
    WatchFacts other = Idle(true);
    other.OtherSaverRuns = true;
    WatchFacts unusable = Idle(true);
    unusable.SaverUsable = false;
    WatchFacts inhibited = Idle(true);
    inhibited.Inhibited = true;
    // Each case gets a fresh watch and an idle poll; the one changed fact alone decides the state,
    // and no start is asked for.
    for (const Case& c :
         {Case{"off", off, WatchState::Off}, Case{"xscreensaver", other, WatchState::Deferred},
          Case{"no saver", unusable, WatchState::NoSaver},
          Case{"inhibited", inhibited, WatchState::Inhibited}}) {
        IdleWatch watch(Timing());
        EXPECT_EQ(watch.Step(c.facts, 1000), WatchAction::None) << c.name;
        EXPECT_EQ(watch.State(), c.state) << c.name;
    }
}

TEST(IdleWatchTest, AnInhibitThatEndsStartsTheIdleTimeAgain) {
    IdleWatch watch(Timing());
    WatchFacts inhibited = Idle(true);
    inhibited.Inhibited = true;
    // The inhibited poll at 100 restarts the idle clock: idle polls at 101 and 159 do nothing, and
    // the start comes at 100 + 60 = 160.
    EXPECT_EQ(watch.Step(inhibited, 100), WatchAction::None);
    EXPECT_EQ(watch.Step(Idle(true), 101), WatchAction::None);
    EXPECT_EQ(watch.State(), WatchState::Watching);
    EXPECT_EQ(watch.Step(Idle(true), 159), WatchAction::None);
    EXPECT_EQ(watch.Step(Idle(true), 160), WatchAction::StartSaver);
}

TEST(IdleWatchTest, CrashesAndQuickEndsBackOffLongerEachTime) {
    IdleWatch watch(Timing());
    double now = 60;
    // Back-off per failure: 60 s first, doubled to 120, doubled again to 240 but capped at 200,
    // then held at 200.
    const double expected[] = {60, 120, 200, 200};
    for (double wait : expected) {
        ASSERT_EQ(watch.Step(Idle(true), now), WatchAction::StartSaver) << now;
        watch.SaverStarted(now);
        // The first one crashes, the others end by themselves at once without input.
        bool crashed = wait == 60;
        EXPECT_EQ(watch.SaverEnded(now + 1, {.Crashed = crashed}), SaverEnd::Failed);
        // Back-off runs from the end time: the first round ends at 61 and waits 60, so it lasts
        // until 121.
        EXPECT_DOUBLE_EQ(watch.BackOffUntil(), now + 1 + wait);
        // Input and a whole idle period do not end the back-off early.
        watch.Step(Idle(false), now + 2);
        // Polled one second before the back-off ends (now + wait against now + 1 + wait), so there
        // is no start even though a whole idle period has passed.
        EXPECT_EQ(watch.Step(Idle(true), now + wait), WatchAction::None);
        EXPECT_EQ(watch.State(), WatchState::BackingOff);
        // Moves to exactly BackOffUntil, where the next Step has to start the saver: 121, 242, 443
        // and then 644.
        now += 1 + wait;
    }
    EXPECT_EQ(watch.Failures(), 4);
    // A run that ends normally clears the count.
    ASSERT_EQ(watch.Step(Idle(true), now), WatchAction::StartSaver);
    watch.SaverStarted(now);
    // Ending 30 s after the start, without a crash, is normal.
    EXPECT_EQ(watch.SaverEnded(now + 30, {}), SaverEnd::Normal);
    EXPECT_EQ(watch.Failures(), 0);
}

TEST(IdleWatchTest, AQuickEndIsNormalWhenInputEndedIt) {
    IdleWatch watch(Timing());
    ASSERT_EQ(watch.Step(Idle(true), 60), WatchAction::StartSaver);
    watch.SaverStarted(60);
    // The key came and the saver ended between two polls.
    EXPECT_EQ(watch.SaverEnded(60.4, {.InputSeen = true}), SaverEnd::Normal);
    EXPECT_EQ(watch.Failures(), 0);
    // Still a failure when it crashed.
    ASSERT_EQ(watch.Step(Idle(false), 61), WatchAction::None);
    // Input at 61 starts a new idle period, so the next start is at 61 + 60 = 121.
    ASSERT_EQ(watch.Step(Idle(true), 121), WatchAction::StartSaver);
    watch.SaverStarted(121);
    // A crash counts as a failure even when input was seen.
    EXPECT_EQ(watch.SaverEnded(121.4, {.Crashed = true, .InputSeen = true}), SaverEnd::Failed);
}

TEST(IdleWatchTest, ASaverThatOutlivesInputIsStoppedAsHung) {
    IdleWatch watch(Timing());
    ASSERT_EQ(watch.Step(Idle(true), 60), WatchAction::StartSaver);
    watch.SaverStarted(60);
    WatchFacts running = Idle(false);
    running.SaverRunning = true;
    EXPECT_EQ(watch.Step(running, 100), WatchAction::None);
    EXPECT_EQ(watch.Step(running, 114), WatchAction::None);
    // Input (Idle false) has lasted since 100 while the saver still runs; at 100 + 15 = 115 the
    // watch asks to stop it.
    EXPECT_EQ(watch.Step(running, 115), WatchAction::StopSaver);
    EXPECT_EQ(watch.SaverEnded(116, {.Crashed = true, .StoppedByUs = true}), SaverEnd::Hung);
    EXPECT_EQ(watch.State(), WatchState::BackingOff);
    // A hang backs off like a failure, from its end: 116 + 60 = 176.
    EXPECT_DOUBLE_EQ(watch.BackOffUntil(), 176);
}

TEST(IdleWatchTest, InputThatStopsBeforeTheHangLimitIsNotAHang) {
    IdleWatch watch(Timing());
    ASSERT_EQ(watch.Step(Idle(true), 60), WatchAction::StartSaver);
    watch.SaverStarted(60);
    WatchFacts running = Idle(false);
    running.SaverRunning = true;
    watch.Step(running, 100);
    running.Idle = true;
    watch.Step(running, 110);
    running.Idle = false;
    EXPECT_EQ(watch.Step(running, 120), WatchAction::None);
    EXPECT_EQ(watch.Step(running, 134), WatchAction::None);
    // The idle poll at 110 resets the hang clock, so input counting from 120 reaches the 15 s
    // limit at 135, not at 115.
    EXPECT_EQ(watch.Step(running, 135), WatchAction::StopSaver);
}

}  // namespace
}  // namespace tess::idle
