// The idle watch: when to start the chosen screensaver, when to leave it alone and when to give
// up on it for a while. A plain state machine fed with what the session says at each poll and
// with the saver's fate, so that every rule is tested without a session or a saver.
#pragma once

#include <string_view>

namespace tess::idle {

struct WatchTiming {
    double IdleSeconds = 600;  // no input for this long is idle
    // A saver that ends (or crashes) this soon after its start, nobody having touched the
    // session, failed: it did not run as a screensaver does.
    double FailedStartSeconds = 5;
    // A saver still running this long after input came back did not end on input: it hangs.
    double HangSeconds = 15;
    double FirstBackOffSeconds = 60;  // after one failure; doubled for each further one
    double LongestBackOffSeconds = 3600;
};

// What the session and the settings say at one poll.
struct WatchFacts {
    bool Enabled = true;          // tessidle is switched on
    bool OtherSaverRuns = false;  // XScreenSaver runs in this session: it is in charge
    bool SaverUsable = true;      // the selected file exists and is one of our built files
    bool Idle = false;            // no input for the idle time
    bool Inhibited = false;       // an application asked the desktop to stay awake
    bool SaverRunning = false;    // the saver we started still runs
};

enum class WatchState {
    Off,            // switched off
    Deferred,       // XScreenSaver runs; nothing to do
    NoSaver,        // no usable screensaver selected
    Watching,       // waiting for the session to go idle
    Inhibited,      // idle, but an application keeps the screen awake
    AwaitingInput,  // the saver ended; the next start needs input and a new idle period
    BackingOff,     // the saver failed; no start before the back-off ends
    Running,        // the saver runs
};

std::string_view WatchStateWord(WatchState state);

enum class WatchAction { None, StartSaver, StopSaver };

// How a saver run ended, as the watch judges it.
enum class SaverEnd { Normal, Failed, Hung };

struct SaverExit {
    bool Crashed = false;      // a signal or a non-zero exit code
    bool StoppedByUs = false;  // after StopSaver (a hang)
    // The session was not idle when it ended: input came, which a poll may have missed when
    // the saver ended between two polls.
    bool InputSeen = false;
};

class IdleWatch {
  public:
    explicit IdleWatch(WatchTiming timing);

    // One poll at `now` (seconds, any steady origin): the state and what to do.
    WatchAction Step(const WatchFacts& facts, double now);
    // The caller started the saver at `now` after StartSaver.
    void SaverStarted(double now);
    // The saver ended at `now`. Returns how the watch judged the run.
    SaverEnd SaverEnded(double now, const SaverExit& exit);

    WatchState State() const { return state_; }
    int Failures() const { return failures_; }
    // When the back-off ends (meaningful in BackingOff).
    double BackOffUntil() const { return backOffUntil_; }
    void SetIdleSeconds(double seconds) { timing_.IdleSeconds = seconds; }
    const WatchTiming& Timing() const { return timing_; }

  private:
    WatchTiming timing_;
    WatchState state_ = WatchState::Watching;
    bool awaitingInput_ = false;
    double lastInhibited_ = -1e300;
    double saverStart_ = 0;
    bool inputDuringRun_ = false;
    double inputSince_ = 0;
    int failures_ = 0;
    double backOffUntil_ = 0;
};

}  // namespace tess::idle
