/*
 * Runs the slideshow from a timer. Each Tick updates the command bar and polls for a Flash clip's
 * end. About once a second a full tick changes the slide when its time is up, steps the music and
 * retries deleting leftover temporary files. Key, mouse and command-bar handlers only record
 * activity, set a pending slide or flags, and raise the shared Stopping flag; the ticks act on
 * them. The engine yields to the window between steps, and a yield that reports Stopping cuts the
 * tick short. Failed slides and songs are marked in the tables and passed over afterwards.
 */
#include "player/engine/slideshow_engine.h"

#include "common/error_report.h"
#include "common/record_text.h"
#include "common/text.h"
#include "common/trace_log.h"
#include "player/engine/command_bar.h"
#include "player/engine/ignore_errors.h"
#include "player/engine/shuffle_pick.h"
#include "player/payload/payload_reader.h"

namespace tess {

namespace {

// The full tick runs about once a second; a tick that comes a little early still counts.
constexpr double kFullTickInterval = 0.9;
// Seconds after the last activity that the command bar stays on screen.
constexpr double kCommandBarSeconds = 3;
// Seconds between checks for temporary files that could not be deleted.
constexpr double kCleanupInterval = 60;
// Value of lastActivity_ once the bar has been hidden, so that UpdateCommandBar skips the time
// check until the next activity.
constexpr double kBarHidden = -1;
// Failure reason when the media were extracted but no host loaded them.
constexpr const char* kNoHostReason = "no media host could show the file";

// Hosts whose clip starts over when the same slide comes again; a still picture or a GIF is
// only shown again.
bool IsClipKind(int kind) {
    // Used by ChangeLoop: when the same slide is already in its host and that host is not one of
    // these kinds, the host is not loaded again.
    return kind == kindMediaPlayer || kind == kindFlash || kind == kindRealPlayer;
}

}  // namespace

// music_ keeps references to this engine's own parts_, failures_ and mode_, so shuffle changes
// made to mode_ later reach the music too.
SlideshowEngine::SlideshowEngine(EngineParts parts, ShowMode mode)
    : parts_(std::move(parts)), mode_(std::move(mode)), music_(parts_, failures_, mode_) {
    // Reserved once so that refilling the shuffle list never allocates.
    remainingSlides_.reserve(SlideCount());
    // The first slide is always slide 0 and counts as the first of the first shuffle pass, so
    // that no slide comes twice in that pass.
    if (mode_.ShuffleSlidesOn)
        for (int index = 1; index < SlideCount(); ++index)
            remainingSlides_.push_back(index);
}

// Resets per-run state before the first tick: no pending slide, nothing counted as loaded, and
// outside the test run the Mute setting is read before TraceMusicOff reports on it.
void SlideshowEngine::Load() {
    pendingSlide_ = kNoPendingSlide;
    loadedSlide_ = -1;
    if (!mode_.TestRun)
        ReadMuted();
    TraceMusicOff();
    // One second in the past, so that the bar counts as recently active and stays shown for about
    // two more seconds.
    lastActivity_ = parts_.Time.Now() - 1;
    // The cursor position now is the baseline; only a later move counts as activity in
    // CheckCursor.
    RunIgnoringErrors([&] { lastCursor_ = parts_.View.CursorPosition(); });
    if (mode_.Slideshow) {
        RunIgnoringErrors([&] {
            SlideshowView& view = parts_.View;
            view.SetCommandBarLine(barStatusLine, std::string(kBarLoadingText));
            view.SetCommandBarLine(barSlidesLine, SlideCountText(parts_.Tables.SlideTable));
            view.SetCommandBarLine(barSongsLine, SongCountText(parts_.Tables.MusicTable));
            view.ExpandCommandBar();
            view.ShowCommandBar();
        });
    }
    paused_ = false;
}

// A call made while a tick runs (through a yield) returns at once, and after an unload request
// ticks do nothing.
void SlideshowEngine::Tick() {
    if (inTick_ || unloadRequested_)
        return;
    inTick_ = true;
    // Clears inTick_ on every way out, including the early returns below and an exception that
    // escapes a step.
    struct ClearOnExit {
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } clear{inTick_};

    if (mode_.Slideshow)
        RunIgnoringErrors([&] { UpdateCommandBar(); });
    // A yield that reports Stopping unloads the window before any slide or music work.
    if (YieldStops()) {
        UnloadWindow();
        return;
    }
    RunIgnoringErrors([&] { PollFlashEnd(); });

    const double now = parts_.Time.Now();
    // The slide, music and clean-up steps run only about once a second; a clock that went back
    // (now < lastPollAt_) also makes them due.
    if (FullTickDue(now)) {
        lastPollAt_ = now;
        CheckCursor();
        // FullTick returns false only when a yield reported Stopping; this tick then ends without
        // reaching the unload below.
        if (!FullTick())
            return;
    }

    bool stop = YieldStops();
    // Checked after the yield so that a move made during it counts; Stopping may also have been
    // raised by a handler that ran inside the yield.
    CheckCursor();
    if (stop || parts_.Stopping) {
        UnloadWindow();
        return;
    }
    // Caption scrolling and keeping the bar on top run on every tick, not only on the full one.
    RunIgnoringErrors([&] { parts_.View.ScrollCaption(); });
    if (mode_.Slideshow) {
        RunIgnoringErrors([&] {
            if (parts_.View.CommandBarOnScreen())
                parts_.View.RaiseCommandBar();
        });
    }
}

bool SlideshowEngine::FullTickDue(double now) const {
    return now - lastPollAt_ >= kFullTickInterval || now < lastPollAt_;
}

// Slide, then music, then clean-up, with yields and cursor checks between them so that input is
// handled between long steps; the test run skips the clean-up.
bool SlideshowEngine::FullTick() {
    if (parts_.Tables.HasSlides() && !SlideStep())
        return false;
    if (YieldStops())
        return false;
    CheckCursor();
    if (MusicMayPlay()) {
        bool goOn = true;
        RunIgnoringErrors([&] { goOn = music_.Run(); });
        if (!goOn)
            return false;
    }
    if (YieldStops())
        return false;
    CheckCursor();
    if (YieldStops())
        return false;
    return mode_.TestRun || CleanupStep();
}

bool SlideshowEngine::YieldStops() {
    return parts_.Yield();
}

// Outside slideshow mode lastCursor_ is not updated, so once the cursor has moved, every later
// check counts that move again as activity.
void SlideshowEngine::CheckCursor() {
    CursorPoint at;
    try {
        at = parts_.View.CursorPosition();
    } catch (...) {
        TraceCaughtError("SlideshowEngine::CheckCursor");
        return;
    }
    if (at == lastCursor_)
        return;
    NoteActivity(Activity::CursorMoved);
    if (mode_.Slideshow)
        lastCursor_ = at;
}

// The cursor is shown exactly while the bar is on screen.
void SlideshowEngine::UpdateCommandBar() {
    SlideshowView& view = parts_.View;
    // Counted across midnight, so that the bar neither vanishes early at the restart nor comes
    // back by itself after it (-1 means hidden since the last activity).
    bool recent = lastActivity_ != kBarHidden &&
                  SecondsSince(parts_.Time.Now(), lastActivity_) < kCommandBarSeconds;
    if (recent) {
        view.ShowCommandBar();
    } else if (view.CommandBarOnScreen()) {
        view.HideCommandBar();
        // Set only when the bar goes from shown to hidden; the next activity replaces it with a
        // time.
        lastActivity_ = kBarHidden;
    }
    view.SetCursorVisible(view.CommandBarOnScreen());
}

// Only a Flash host on a slide whose time is the finish-clip marker is asked whether its clip
// ended; the flag lets SlideDue move on.
void SlideshowEngine::PollFlashEnd() {
    if (!parts_.Tables.HasSlides() || parts_.View.CurrentHostKind() != kindFlash)
        return;
    if (LenientNumber(parts_.Tables.SlideTable[currentSlide_][kSlideTime]) != kFinishClipMarker)
        return;
    if (parts_.View.FlashClipEnded())
        clipFinished_ = true;
}

// The slide time is normalised through PlayerSlideTime and written back to the table only when it
// changed.
bool SlideshowEngine::SlideStep() {
    SlideRow& current = parts_.Tables.SlideTable[currentSlide_];
    if (std::string time = PlayerSlideTime(current[kSlideTime]); time != current[kSlideTime])
        current[kSlideTime] = std::move(time);
    const double time = LenientNumber(current[kSlideTime]);
    if (YieldStops())
        return false;
    // Pause holds the slide only while no slide is pending, so Previous and Next still work while
    // paused.
    if (pendingSlide_ == kNoPendingSlide && paused_)
        return true;
    if (!SlideDue(parts_.Time.Now(), time))
        return true;
    if (!ChangeLoop())
        return false;
    // Taken after the change loop, so the time spent extracting and loading does not count against
    // the new slide.
    slideShownAt_ = parts_.Time.Now();
    // ExtractSlide returns early in the test run without setting loadedSlide_, so it is set here.
    if (mode_.TestRun)
        loadedSlide_ = currentSlide_;
    const SlideRow& shown = parts_.Tables.SlideTable[currentSlide_];
    int kind = kindNone;
    RunIgnoringErrors([&] { kind = parts_.View.CurrentHostKind(); });
    Trace(TraceEvent::Slide, {{"index", std::to_string(currentSlide_)},
                              {"number", shown[kSlideNumber]},
                              {"name", shown[kSlideName]},
                              {"kind", std::to_string(kind)}});
    // The following slide is read ahead only after the new one is shown.
    PrepareNextSlide();
    return true;
}

// Due when the clock went back, when a finish-clip slide's clip ended in a show of two or more
// slides, when a slide is pending, when nothing has been shown yet, or when more than `time`
// seconds passed. Example: shown at 100 with time 5, a check at 105.5 changes the slide and one at
// 104.9 does not.
bool SlideshowEngine::SlideDue(double now, double time) const {
    return now < slideShownAt_ ||
           (time == kFinishClipMarker && SlideCount() > 1 && clipFinished_) ||
           pendingSlide_ != kNoPendingSlide || slideShownAt_ == 0 || now - slideShownAt_ > time;
}

// Repeats until a slide that has not failed has been taken, or a yield reports Stopping.
bool SlideshowEngine::ChangeLoop() {
    while (true) {
        clipFinished_ = false;
        const int index = NextSlideIndex();
        currentSlide_ = index;
        if (YieldStops())
            return false;
        // A slide that failed once is passed over without loading it again.
        if (SlideFailed(index)) {
            // A value above 0 makes NextSlideIndex advance on the next pass; without it a failed
            // first slide (slideShownAt_ still 0) would be picked again.
            slideShownAt_ = 1;
            continue;
        }
        bool mediaReady = ExtractSlide(index);
        if (YieldStops())
            return false;
        int kind = kindNone;
        RunIgnoringErrors([&] { kind = parts_.View.CurrentHostKind(); });
        // The same slide still in a host that is not a clip is not loaded again; only the slide
        // area is hidden before the transition.
        if (hostSlide_ == index && !IsClipKind(kind)) {
            RunIgnoringErrors([&] { parts_.View.HideSlideArea(); });
        } else if (!navigationHeld_) {
            ShowSlide(index, mediaReady);
            landedUnseen_ = false;
        } else {
            landedUnseen_ = true;
        }
        if (YieldStops())
            return false;
        RunIgnoringErrors([&] { parts_.View.PlayTransition(navigationHeld_); });
        if (YieldStops())
            return false;
        // ShowSlide may have marked this slide failed just now; then the loop takes another.
        if (SlideFailed(index)) {
            slideShownAt_ = 1;
            continue;
        }
        return true;
    }
}

// A pending slide wins; otherwise the index advances only once a slide has been shown, so the very
// first call gives the current slide. Out-of-range results become 0: in order, after index 4 of 5
// slides, 5 becomes 0.
int SlideshowEngine::NextSlideIndex() {
    int index = currentSlide_;
    if (pendingSlide_ != kNoPendingSlide) {
        index = pendingSlide_;
        pendingSlide_ = kNoPendingSlide;
    } else if (slideShownAt_ > 0) {
        index = mode_.ShuffleSlidesOn ? ShufflePick(remainingSlides_, SlideCount(), parts_.Random)
                                      : currentSlide_ + 1;
    }
    if (index < 0 || index >= SlideCount())
        index = 0;
    return index;
}

// Returns false only when LoadSlide throws; its text is kept in extractError_ for ShowSlide's
// failure reason.
bool SlideshowEngine::ExtractSlide(int index) {
    // The slide's files may have gone since it was loaded (a clean-up, a full disk): then it is
    // copied again rather than shown from a file that is not there.
    if (mode_.TestRun || (loadedSlide_ == index && parts_.Media.HoldsSlide(index)))
        return true;
    // Cleared first so that a throwing load leaves no slide counted as loaded; a Stopped load also
    // leaves it unset, so the slide is copied again next time.
    loadedSlide_ = -1;
    extractError_.clear();
    try {
        if (parts_.Media.LoadSlide(index) != LoadOutcome::Stopped)
            loadedSlide_ = index;
        return true;
    } catch (...) {
        extractError_ = "cannot be extracted: " + CurrentErrorText();
        TraceCaughtError("SlideshowEngine::ExtractSlide");
        return false;
    }
}

// hostSlide_ is reset first, so that ChangeLoop will not take the slide as still shown in a host;
// with stopAll every host is hidden and nothing is shown.
void SlideshowEngine::Preview(bool stopAll) {
    hostSlide_ = -1;
    if (stopAll) {
        RunIgnoringErrors([&] { parts_.View.HideAllHosts(true); });
        return;
    }
    if (parts_.Tables.HasSlides())
        ShowSlide(currentSlide_, ExtractSlide(currentSlide_));
}

// hostSlide_ is set only when a host shows the slide or the slide needs no host, so a failed load
// leaves it at -1.
void SlideshowEngine::ShowSlide(int index, bool mediaReady) {
    hostSlide_ = -1;
    RunIgnoringErrors([&] { parts_.View.HideAllHosts(false); });
    SetupProperties(index);
    if (parts_.Stopping)
        return;
    const SlideRow& slide = parts_.Tables.SlideTable[index];
    if (!TrimBlanks(slide[kSlideNumber]).empty() && !IsBlankSlide(slide)) {
        HostLoad load = HostLoad::Failed;
        // Without ready media the extraction error is the reason; a throw below replaces it with
        // the thrown error's text.
        std::string reason = mediaReady ? kNoHostReason : extractError_;
        try {
            std::string file = mediaReady ? parts_.Media.SlideMediaPath(index) : std::string();
            const HostLoadFlags flags = LoadFlags(slide);
            load = parts_.View.LoadHost(slide, file, flags);
            // A still picture has no clip to finish: the default slide time applies.
            if (load == HostLoad::StillPicture &&
                LenientNumber(PlayerSlideTime(slide[kSlideTime])) == kFinishClipMarker)
                parts_.Tables.SlideTable[index][kSlideTime].clear();
        } catch (...) {
            reason = CurrentErrorText();
            TraceCaughtError("SlideshowEngine::ShowSlide");
        }
        if (load == HostLoad::Shown || load == HostLoad::StillPicture)
            hostSlide_ = index;
        else if (load == HostLoad::Failed)
            MarkSlideFailed(index, reason);
        else
            clipFinished_ = true;  // nothing plays that could finish: the slide may end
    } else {
        hostSlide_ = index;  // nothing to load: the background and caption are the slide
    }
    // The status line shows the position counted from 1: index 2 of 7 slides gives "Slide: 3 of
    // 7".
    if (mode_.Slideshow) {
        RunIgnoringErrors([&] {
            parts_.View.SetCommandBarLine(barStatusLine, SlidePositionText(index, SlideCount()));
        });
    }
}

// PlayOnce only when the slide waits for its clip to finish and another slide can follow.
HostLoadFlags SlideshowEngine::LoadFlags(const SlideRow& slide) const {
    const bool finishesClip =
        LenientNumber(PlayerSlideTime(slide[kSlideTime])) == kFinishClipMarker;
    return {.Muted = muted_, .PlayOnce = finishesClip && SlideCount() > 1};
}

// The view gets the bytes as a callback, so they are read only when it asks, and only up to
// kLargestPreparedMedia bytes.
void SlideshowEngine::PrepareNextSlide() {
    // The next slide is known in order only, and while nobody asked for another; a shuffled
    // pick is drawn when its time comes, so that preparing never changes the show.
    if (mode_.ShuffleSlidesOn || pendingSlide_ != kNoPendingSlide || SlideCount() < 2)
        return;
    // Wraps: after the last of 4 slides (index 3), slide 0 is prepared.
    const int next = currentSlide_ + 1 < SlideCount() ? currentSlide_ + 1 : 0;
    const SlideRow& slide = parts_.Tables.SlideTable[next];
    if (SlideFailed(next) || TrimBlanks(slide[kSlideNumber]).empty() || IsBlankSlide(slide))
        return;
    RunIgnoringErrors([&] {
        parts_.View.PrepareHost(
            slide, [&] { return parts_.Media.SlideMediaBytes(next, kLargestPreparedMedia); },
            LoadFlags(slide));
    });
}

// Empty background colours and resolution get defaults in the table row itself, so every later
// read of the row sees them.
void SlideshowEngine::SetupProperties(int index) {
    if (YieldStops())
        return;
    SlideRow& slide = parts_.Tables.SlideTable[index];
    if (slide[kSlideBackColor].empty())
        slide[kSlideBackColor] = "0";
    if (slide[kSlideBackColor2].empty())
        slide[kSlideBackColor2] = "0";
    if (slide[kSlideResolution].empty())
        slide[kSlideResolution] = "1";
    RunIgnoringErrors(
        [&] { parts_.View.SetupProperties(slide, parts_.Media.BackPicturePath(index)); });
}

// Muted, no sound device and preview mode each keep the music off; TraceMusicOff names which one.
bool SlideshowEngine::MusicMayPlay() const {
    return parts_.Tables.HasMusic() && !muted_ && !mode_.NoSoundDevice && !mode_.PreviewMode;
}

// Cleans at the first step and after the clock went back; afterwards only when more than 60
// seconds passed and undeleted files are reported. lastCleanupAt_ is kept when nothing was due, so
// past 60 seconds the question is asked on every full tick until files are found.
bool SlideshowEngine::CleanupStep() {
    const double now = parts_.Time.Now();
    bool due = lastCleanupAt_ == 0 || now < lastCleanupAt_;
    if (!due && now - lastCleanupAt_ > kCleanupInterval) {
        RunIgnoringErrors([&] { due = parts_.Media.HasUndeletedFiles(); });
    }
    if (!due)
        return true;
    RunIgnoringErrors([&] { parts_.Media.DeleteUndeletedFiles(); });
    if (YieldStops())
        return false;
    lastCleanupAt_ = parts_.Time.Now();
    return true;
}

// unloadRequested_ makes later Tick and UnloadWindow calls return at once, so shutting down never
// asks the view to unload.
void SlideshowEngine::Shutdown() {
    RequestStop(kStopCauseClose);
    unloadRequested_ = true;
    Preview(true);
    RunIgnoringErrors([&] { parts_.View.SetCursorVisible(true); });
    RunIgnoringErrors([&] { parts_.Music.Send(mciCloseAll, "", 0); });
}

// Every key counts as activity after its own action; Esc raises Stopping on press and on release.
void SlideshowEngine::KeyDown(int key) {
    switch (key) {
        case keyEscape:
            RequestStop(kStopCauseEsc);
            break;
        case keyLeft:
        case keyUp:
            Navigate(-1);
            break;
        case keyRight:
        case keyDown:
            Navigate(+1);
            break;
        default:
            break;
    }
    NoteActivity(Activity::Key);
}

// Releasing an arrow ends the held navigation that KeyDown started.
void SlideshowEngine::KeyUp(int key) {
    switch (key) {
        case keyEscape:
            RequestStop(kStopCauseEsc);
            break;
        case keyLeft:
        case keyUp:
        case keyRight:
        case keyDown:
            ReleaseNavigation();
            break;
        default:
            break;
    }
    NoteActivity(Activity::Key);
}

void SlideshowEngine::MouseButton() {
    NoteActivity(Activity::MouseButton);
}

// Repeated messages at the same position are not activity.
void SlideshowEngine::MouseMove(CursorPoint position) {
    if (position == lastMouse_)
        return;
    NoteActivity(Activity::MouseMove);
    lastMouse_ = position;
}

void SlideshowEngine::PressPrevious() {
    Navigate(-1);
    NoteActivity(Activity::Command);
}

void SlideshowEngine::PressNext() {
    Navigate(+1);
    NoteActivity(Activity::Command);
}

// Steps from the pending slide when there is one, so several presses before a tick add up. Wraps
// both ways: with 5 slides, -1 from 0 gives 4 and +1 from 4 gives 0.
void SlideshowEngine::Navigate(int step) {
    navigationHeld_ = true;
    const int count = SlideCount();
    // Without slides there is nothing to go to; the press still counts as activity.
    if (count > 0) {
        int target = (pendingSlide_ != kNoPendingSlide ? pendingSlide_ : currentSlide_) + step;
        if (target < 0)
            target = count - 1;
        if (target >= count)
            target = 0;
        pendingSlide_ = target;
        // The two lower bar lines show the target in place of the counts that Load wrote.
        RunIgnoringErrors([&] {
            SlideshowView& view = parts_.View;
            view.SetCommandBarLine(barSlidesLine, GoingToSlideText(target));
            view.SetCommandBarLine(barSongsLine, SlideNameText(parts_.Tables.SlideTable[target]));
            view.ExpandCommandBar();
        });
    }
}

// Making the current slide pending makes the next full tick due and has NextSlideIndex take it,
// now with navigation released so that ShowSlide runs.
void SlideshowEngine::ReleaseNavigation() {
    navigationHeld_ = false;
    // The change loop took the slide while the button was down and showed nothing; show it now.
    if (landedUnseen_ && pendingSlide_ == kNoPendingSlide)
        pendingSlide_ = currentSlide_;
    landedUnseen_ = false;
    RunIgnoringErrors([&] { parts_.View.FocusCommandBar(); });
}

// Play and Pause only set paused_, which SlideStep reads on the next full tick.
void SlideshowEngine::PressPlay() {
    paused_ = false;
    RunIgnoringErrors([&] { parts_.View.FocusCommandBar(); });
    NoteActivity(Activity::Command);
}

void SlideshowEngine::PressPause() {
    paused_ = true;
    RunIgnoringErrors([&] { parts_.View.FocusCommandBar(); });
    NoteActivity(Activity::Command);
}

// ReadShuffleFlags reads the options and settings under SettingsApp; SetShuffle starts a new pass
// only for a flag that changed.
void SlideshowEngine::PressAbout() {
    if (mode_.TestRun)
        return;  // the button is disabled in the maker's test run
    RunIgnoringErrors([&] { parts_.View.ShowConfigureDialog(); });
    // The dialog may have switched the music off or on, and shuffling: both count at once.
    ReadMuted();
    RunIgnoringErrors([&] {
        const ShuffleFlags shuffle =
            ReadShuffleFlags(parts_.Tables.Options, parts_.Settings, mode_.SettingsApp);
        SetShuffle(shuffle.ShuffleSlidesOn, shuffle.ShuffleMusicOn);
    });
    NoteActivity(Activity::Command);
}

void SlideshowEngine::PressClose() {
    RunIgnoringErrors(
        [&] { parts_.View.SetCommandBarLine(barStatusLine, std::string(kBarClosingText)); });
    RequestStop(kStopCauseClose);
    NoteActivity(Activity::Command);
}

// Switching slide shuffle on starts a pass with every slide but the current one (current 2 of 4
// gives 0, 1, 3); switching it off empties the list. music_ reads this same mode_.
void SlideshowEngine::SetShuffle(bool slides, bool music) {
    if (slides != mode_.ShuffleSlidesOn) {
        mode_.ShuffleSlidesOn = slides;
        remainingSlides_.clear();
        if (slides)
            for (int index = 0; index < SlideCount(); ++index)
                if (index != currentSlide_)
                    remainingSlides_.push_back(index);
    }
    if (music != mode_.ShuffleMusicOn) {
        mode_.ShuffleMusicOn = music;
        music_.StartShufflePass();
    }
}

void SlideshowEngine::NoteClipFinished() {
    clipFinished_ = true;
}

// Ignored once Stopping is set. CountActivity and ActivityEndsShow decide, with the mode, whether
// this activity ends the show; then Stopping is raised with its cause and the window unloads at
// once.
void SlideshowEngine::NoteActivity(Activity activity) {
    if (parts_.Stopping)
        return;
    lastActivity_ = parts_.Time.Now();
    activityCount_ = CountActivity(activityCount_, activity, mode_);
    if (ActivityEndsShow(activityCount_)) {
        RequestStop(StopCause(activity));
        UnloadWindow();
    }
}

// Only the first call raises Stopping and traces, so the first cause is the one recorded.
void SlideshowEngine::RequestStop(std::string_view cause) {
    if (parts_.Stopping)
        return;
    parts_.Stopping = true;
    Trace(TraceEvent::Stop, {{"cause", std::string(cause)}});
}

// Unloads at most once; later calls do nothing.
void SlideshowEngine::UnloadWindow() {
    if (unloadRequested_)
        return;
    unloadRequested_ = true;
    RunIgnoringErrors([&] { parts_.View.Unload(); });
}

bool SlideshowEngine::SlideFailed(int index) const {
    return parts_.Tables.SlideTable[index][kSlideFailedMark] == "F";
}

void SlideshowEngine::MarkSlideFailed(int index, const std::string& reason) {
    if (MarkFailed(parts_.Tables, failures_, false, index))
        Trace(TraceEvent::Failed, {{"kind", "slide"},
                                   {"index", std::to_string(index)},
                                   {"name", parts_.Tables.SlideTable[index][kSlideName]},
                                   {"error", reason.empty() ? "unknown error" : reason}});
}

// Traces one reason the music is off, in this order: no sound device, preview, muted. Nothing is
// traced when there are no songs or music may play.
void SlideshowEngine::TraceMusicOff() const {
    if (!parts_.Tables.HasMusic())
        return;
    std::string reason = mode_.NoSoundDevice
                             ? "no sound device (TESSAVUE_AUDIO_SINK chooses another output)"
                         : mode_.PreviewMode ? "preview"
                         : muted_            ? "muted"
                                             : "";
    if (!reason.empty())
        Trace(TraceEvent::Music, {{"state", "off"}, {"reason", reason}});
}

// Any number but 0 in the Mute setting mutes, and a missing setting reads as "0"; when the read
// throws, muted_ keeps its value.
void SlideshowEngine::ReadMuted() {
    RunIgnoringErrors([&] {
        muted_ = LenientNumber(
                     parts_.Settings.Read(mode_.SettingsApp, "frmConfigure", "Mute", "0")) != 0;
    });
}

}  // namespace tess
