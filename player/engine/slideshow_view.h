// What the slideshow engine asks of the player window: the media hosts, the slide area, the
// command bar and the cursor. The Qt window implements it; tests use a recording fake. Every call
// comes from the engine on the window's thread. Calls made on every 100 ms tick (the bar, the
// cursor, the caption) must be cheap when nothing changes.
#pragma once

#include <functional>
#include <string>

#include "player/payload/payload_tables.h"

namespace tess {

// How the slide's media is played: what the engine decided, passed down with the load.
struct HostLoadFlags {
    bool Muted = false;     // clips play without sound
    bool PlayOnce = false;  // the slide ends with its clip: play it once, not in a loop
};

struct CursorPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const CursorPoint&, const CursorPoint&) = default;
};

// What became of a slide's media in LoadHost.
enum class HostLoad {
    Shown,         // a host shows it
    StillPicture,  // a host shows it as a still picture: there is no clip to finish
    NotShown,      // the host that should play it failed to load it: no host for this showing
    Failed,        // nothing can show it: the slide failed
};

class SlideshowView {
  public:
    virtual ~SlideshowView() = default;

    // --- Hosts and slide area ---

    // Hides every media host. A still copy of the picture on screen stays on the window so that
    // the next transition starts from it. With `stopAll` (shutdown) clips are stopped as well.
    virtual void HideAllHosts(bool stopAll) = 0;

    // Paints the slide's background and applies its caption. `backPictureFile` is the file of
    // the slide's background picture (may be empty; the slide's fields decide whether it is
    // used).
    virtual void SetupProperties(const SlideRow& slide, const std::string& backPictureFile) = 0;

    // Chooses the host for the slide's media and loads `mediaFile` into it. Returns Failed when
    // nothing can show it; the not-available label is then on screen. An empty `mediaFile`
    // means the media could not be extracted: show the label and return Failed.
    virtual HostLoad LoadHost(const SlideRow& slide, const std::string& mediaFile,
                              HostLoadFlags flags) = 0;

    // Loads the media of `slide`, which the show comes to next, ahead where a host can, so that
    // its LoadHost shows it at once. `readMedia` gives the media's bytes (empty when they cannot
    // be read) and is called only when a host loads ahead; `flags` are those of its LoadHost.
    virtual void PrepareHost(const SlideRow& slide, const std::function<std::string()>& readMedia,
                             HostLoadFlags flags) = 0;

    // The media kind bit of the visible host (kindGIF, kindWebPage, kindMediaPlayer, kindFlash,
    // kindRealPlayer or kindPicture), kindNone when no host is visible.
    virtual int CurrentHostKind() const = 0;

    // Only asked while the Flash host is visible: true once its movie has played to the end.
    virtual bool FlashClipEnded() = 0;

    // Hides the slide area but keeps the hosts as they are (the same still is shown again).
    virtual void HideSlideArea() = 0;

    // Runs the current slide's transition, which makes the slide area visible. With `skip`
    // (navigation held) the slide area is shown at once.
    virtual void PlayTransition(bool skip) = 0;

    // Moves a scrolling caption one step.
    virtual void ScrollCaption() = 0;

    // --- Command bar (slideshow mode only) ---

    // Shows the bar at its remembered place (top-right at load) in front of the slide, and
    // gives it the focus when the window is visible and no dialog is open.
    virtual void ShowCommandBar() = 0;
    // Remembers the bar's place, moves it off the screen and shrinks it to its status line.
    virtual void HideCommandBar() = 0;
    // True while the bar's left edge is left of the screen's right edge.
    virtual bool CommandBarOnScreen() const = 0;
    virtual void RaiseCommandBar() = 0;
    virtual void FocusCommandBar() = 0;
    // Makes the bar tall enough to show all three lines.
    virtual void ExpandCommandBar() = 0;
    virtual void SetCommandBarLine(int line, const std::string& text) = 0;

    // --- Cursor and window ---

    virtual CursorPoint CursorPosition() const = 0;
    virtual void SetCursorVisible(bool visible) = 0;

    // Shows the configure dialog modally over the show; the window is not top-most meanwhile.
    virtual void ShowConfigureDialog() = 0;

    // Hides and unloads the window; its unload runs SlideshowEngine::Shutdown. Called once, often
    // from inside Tick or an input handler: the engine must outlive the call (delete it later).
    virtual void Unload() = 0;
};

}  // namespace tess
