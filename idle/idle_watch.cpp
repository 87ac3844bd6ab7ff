/*
 * Decides each poll from the facts and the time, with no session or process of its own. Step picks
 * the state or asks for a start or stop. The caller reports the run through SaverStarted and
 * SaverEnded. SaverEnded judges the run, counts failures, sets the back-off, and always requires
 * input before the next start.
 */
#include "idle/idle_watch.h"

#include <algorithm>
#include <cmath>

namespace tess::idle {

std::string_view WatchStateWord(WatchState state) {
    switch (state) {
        case WatchState::Off:
            return "off";
        case WatchState::Deferred:
            return "deferred";
        case WatchState::NoSaver:
            return "no-saver";
        case WatchState::Watching:
            return "watching";
        case WatchState::Inhibited:
            return "inhibited";
        case WatchState::AwaitingInput:
            return "awaiting-input";
        case WatchState::BackingOff:
            return "backing-off";
        case WatchState::Running:
            return "running";
    }
    return "unknown";
}

IdleWatch::IdleWatch(WatchTiming timing) : timing_(timing) {}

WatchAction IdleWatch::Step(const WatchFacts& facts, double now) {
    if (facts.Inhibited)
        lastInhibited_ = now;
    if (facts.SaverRunning) {
        state_ = WatchState::Running;
        if (facts.Idle) {
            inputDuringRun_ = false;
            return WatchAction::None;
        }
        // While the saver runs, the first non-idle poll marks when input came back, and an idle
        // poll clears that mark. For example, input from 100 s with the saver still running at 115
        // s gives StopSaver.
        if (!inputDuringRun_) {
            inputDuringRun_ = true;
            inputSince_ = now;
        }
        return now - inputSince_ >= timing_.HangSeconds ? WatchAction::StopSaver
                                                        : WatchAction::None;
    }
    // Input clears the wait after a run even while switched off or backing off, so that the
    // next start always needs a whole new idle period.
    if (!facts.Idle)
        awaitingInput_ = false;
    if (!facts.Enabled) {
        state_ = WatchState::Off;
    } else if (facts.OtherSaverRuns) {
        state_ = WatchState::Deferred;
    } else if (!facts.SaverUsable) {
        state_ = WatchState::NoSaver;
    } else if (now < backOffUntil_) {
        state_ = WatchState::BackingOff;
    } else if (awaitingInput_) {
        state_ = WatchState::AwaitingInput;
    } else if (facts.Inhibited) {
        state_ = WatchState::Inhibited;
    } else if (facts.Idle && now - lastInhibited_ >= timing_.IdleSeconds) {
        // An inhibitor that let go counts as input then: the idle time starts again.
        return WatchAction::StartSaver;
    } else {
        state_ = WatchState::Watching;
    }
    return WatchAction::None;
}

void IdleWatch::SaverStarted(double now) {
    state_ = WatchState::Running;
    saverStart_ = now;
    inputDuringRun_ = false;
}

SaverEnd IdleWatch::SaverEnded(double now, const SaverExit& exit) {
    const bool input = inputDuringRun_ || exit.InputSeen;
    SaverEnd end = SaverEnd::Normal;
    if (exit.StoppedByUs)
        end = SaverEnd::Hung;
    else if (exit.Crashed || (!input && now - saverStart_ < timing_.FailedStartSeconds))
        end = SaverEnd::Failed;
    // Every outcome requires input before the next start; only the back-off differs.
    awaitingInput_ = true;
    if (end == SaverEnd::Normal) {
        failures_ = 0;
        backOffUntil_ = 0;
        state_ = WatchState::AwaitingInput;
    } else {
        ++failures_;
        // The back-off is 60, 120, 240 s and so on, capped at 3600. The seventh failure would give
        // 3840 s, so it waits 3600. The exponent is capped at 30 so pow stays finite.
        double wait = timing_.FirstBackOffSeconds * std::pow(2.0, std::min(failures_ - 1, 30));
        backOffUntil_ = now + std::min(wait, timing_.LongestBackOffSeconds);
        state_ = WatchState::BackingOff;
    }
    inputDuringRun_ = false;
    return end;
}

}  // namespace tess::idle
