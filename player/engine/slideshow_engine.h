// The slideshow engine: slide timing and order, shuffle, pause and navigation, the command bar's
// timing and texts, user activity and the end of the show, the music step and clean-up retries.
// A plain class: the player window (and the maker's test run) owns one, forwards its 100 ms
// timer and its input to it, and implements SlideshowView for it. Tests drive it with a fake
// clock and fake hosts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player/engine/activity_rules.h"
#include "player/engine/command_bar.h"
#include "player/engine/engine_parts.h"
#include "player/engine/music_step.h"
#include "player/engine/show_mode.h"
#include "player/payload/failure_report.h"

namespace tess {

inline constexpr int kNoPendingSlide = -1000;
// The largest media read into memory to load the next slide ahead; larger media loads when due.
inline constexpr std::int64_t kLargestPreparedMedia = 64ll * 1024 * 1024;

// Key codes the window passes for the keys the show reacts to; any other code is just activity.
enum ShowKey : int {
    keyEscape = 27,
    keyLeft = 37,
    keyUp = 38,
    keyRight = 39,
    keyDown = 40,
};

class SlideshowEngine {
  public:
    SlideshowEngine(EngineParts parts, ShowMode mode);
    SlideshowEngine(const SlideshowEngine&) = delete;
    SlideshowEngine& operator=(const SlideshowEngine&) = delete;

    // The engine's part of the window load: the state, Muted from the settings (outside the
    // test run), the command bar's texts, the play button. Call it once the window is placed
    // and, for a screensaver, the cursor parked, since the cursor's place is read here.
    void Load();

    // The 100 ms timer. The full tick (slides, music, clean-up) runs at most every 0.9 s; the
    // ticks between only handle the command bar, a Flash clip's end, the cursor and the
    // caption. A tick that starts while another is running (from a yield) returns at once.
    void Tick();

    // The slide change for the current slide; with `stopAll` only stops and hides all hosts.
    void Preview(bool stopAll);

    // The engine's part of unloading the window: Stopping, hosts stopped, cursor shown, music
    // devices closed.
    void Shutdown();

    // --- Input forwarded by the window ---
    void KeyDown(int key);
    void KeyUp(int key);
    void MouseButton();                    // a button down or up on the window
    void MouseMove(CursorPoint position);  // a mouse-move event on the window
    void PressPrevious();      // cmdBack mouse down (the arrow keys come through KeyDown)
    void PressNext();          // cmdNext mouse down
    void ReleaseNavigation();  // either navigation button released
    void PressPlay();
    void PressPause();
    void PressAbout();        // cmdInfo: the configure dialog over the show
    void PressClose();        // cmdStop "Close Slideshow"
    void NoteClipFinished();  // the visible host's clip played to its end

    // User activity: records it for the command bar and ends a screensaver.
    void NoteActivity(Activity activity);
    void SetMuted(bool muted) { muted_ = muted; }
    // Shuffle switched on or off during the show: a new pass starts after the slide or song
    // now on, which counts as already shown.
    void SetShuffle(bool slides, bool music);

    // --- State, for the window and for tests ---
    int CurrentSlide() const { return currentSlide_; }
    int PendingSlide() const { return pendingSlide_; }
    int LoadedSlide() const { return loadedSlide_; }
    double SlideShownAt() const { return slideShownAt_; }
    bool ClipFinished() const { return clipFinished_; }
    bool NavigationHeld() const { return navigationHeld_; }
    const std::vector<int>& RemainingSlides() const { return remainingSlides_; }
    double LastActivity() const { return lastActivity_; }
    double ActivityCount() const { return activityCount_; }
    double LastPollAt() const { return lastPollAt_; }
    double LastCleanupAt() const { return lastCleanupAt_; }
    bool Paused() const { return paused_; }
    bool Muted() const { return muted_; }
    bool Stopping() const { return parts_.Stopping; }
    const FailureCounts& Failures() const { return failures_; }
    const MusicStep& Music() const { return music_; }
    const ShowMode& Mode() const { return mode_; }

  private:
    bool YieldStops();
    void CheckCursor();
    void UpdateCommandBar();
    bool FullTickDue(double now) const;
    bool FullTick();
    void PollFlashEnd();
    bool SlideStep();
    bool SlideDue(double now, double time) const;
    bool ChangeLoop();
    int NextSlideIndex();
    bool ExtractSlide(int index);
    void ShowSlide(int index, bool mediaReady);
    HostLoadFlags LoadFlags(const SlideRow& slide) const;
    void PrepareNextSlide();
    void SetupProperties(int index);
    bool MusicMayPlay() const;
    bool CleanupStep();
    void Navigate(int step);
    void RequestStop(std::string_view cause);
    void UnloadWindow();
    bool SlideFailed(int index) const;
    void MarkSlideFailed(int index, const std::string& reason);
    void TraceMusicOff() const;
    void ReadMuted();
    int SlideCount() const { return static_cast<int>(parts_.Tables.SlideTable.size()); }

    EngineParts parts_;
    ShowMode mode_;
    FailureCounts failures_;
    MusicStep music_;

    int currentSlide_ = 0;
    int pendingSlide_ = kNoPendingSlide;
    int loadedSlide_ = -1;       // the slide last extracted (MediaSource::HoldsSlide says if
                                 // its files are still there)
    int hostSlide_ = -1;         // the slide whose media the hosts hold
    bool landedUnseen_ = false;  // the change loop moved on while navigation was held
    double slideShownAt_ = 0;
    bool clipFinished_ = false;
    bool navigationHeld_ = false;
    std::vector<int> remainingSlides_;
    double lastActivity_ = -1;
    CursorPoint lastCursor_;
    CursorPoint lastMouse_;
    double activityCount_ = 0;
    double lastPollAt_ = 0;
    double lastCleanupAt_ = 0;
    bool paused_ = false;
    bool muted_ = false;
    bool inTick_ = false;
    bool unloadRequested_ = false;
    std::string extractError_;  // why the last extraction failed, for the failed line
};

}  // namespace tess
