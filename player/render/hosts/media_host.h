// A media host shows one slide's media file on a slide area: a still picture, an animated GIF,
// a clip. The slide area owns its hosts, sizes and places their widgets, and shows one at a
// time. Contract for every host:
// - Load() runs on the window's thread and returns within kHostLoadSeconds, whatever the file
//   holds; it never throws. False leaves the host empty and hidden: the slide failed.
// - NaturalPixels() is the media's own size after a successful Load(); 0 x 0 for sound only.
// - A host never shows or hides its widget itself: the slide area does, after sizing.
// - Stop() ends playing, lets go of the file and hides the widget; the host can load again.
// - ClipFinished (set by the owner) is called on the window's thread when the clip played to
//   its end once: a video's end of stream, a GIF's wrap from its last frame to the first. It
//   may be called again for later passes; the owner decides what it means.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

#include "player/render/geometry/host_sizing.h"

class QWidget;

namespace tess::render {

// A host that does not answer within this time counts as failed.
inline constexpr double kHostLoadSeconds = 5.0;
// The longest a clip host waits for its decoder before calling HostRequest::whileWaiting again.
inline constexpr int kLoadWaitSliceMs = 20;

struct HostRequest {
    QString path;
    bool muted = false;
    // The slide finishes its clip in a show of several slides: play once. Otherwise the clip
    // repeats for as long as the slide is shown.
    bool playOnce = false;
    // The largest size the media is shown at (the screen, pixels): a very large picture is
    // decoded no larger than this needs. Empty when unknown.
    QSize screen = {};
    // Called every kLoadWaitSliceMs while a clip host waits for its decoder's answer: the
    // editor lets its window's events run, so that a hanging decoder never freezes it. Empty:
    // the load waits without yielding (the player's tick must not run into a half-loaded
    // slide). A host stopped from inside the call gives the load up.
    std::function<void()> whileWaiting = {};
    // The slide area's background colour (0xAARRGGBB), for hosts that paint their own.
    std::uint32_t background = 0xFF000000;
};

class MediaHost {
  public:
    virtual ~MediaHost() = default;

    // The media kind bit of this host (kindPicture, kindGIF, kindMediaPlayer, ...).
    virtual int Kind() const = 0;
    virtual QWidget* Widget() = 0;
    virtual bool Load(const HostRequest& request) = 0;
    virtual QSize NaturalPixels() const = 0;
    virtual void Stop() = 0;
    // How a picture is drawn in the size the slide area gave the widget; clips and animations
    // always fill their widget.
    virtual void SetDrawing(HostDrawing) {}
    // Why the last Load() failed, for the trace.
    virtual QString LastError() const { return {}; }
    // True when what it shows is a still picture: there is no clip to finish.
    virtual bool ShowsStill() const { return false; }
    // False while a clip with a picture waits for its first frame.
    virtual bool FirstFrameShown() const { return true; }
    // The first frame as a picture while the host cannot show it yet (a movie loaded ahead,
    // on a hidden slide area), for the transition into the slide; null when there is none.
    virtual QImage FirstFramePicture() const { return {}; }
    // True when the last failed Load() was of a clip, which another showing may play (its
    // decoder did not start or answer in time); a still that cannot be read stays unreadable.
    virtual bool LoadMayRetry() const { return false; }
    // Holds a playing clip where it is and lets it go on (the editor's Pause and Play); a still
    // has nothing to hold.
    virtual void SetPaused(bool) {}
    // The clip's length in seconds once the host knows it; 0 for stills and unknown lengths.
    virtual double LengthSeconds() const { return 0; }
    // The end test the engine polls for hosts that signal no end (Flash): true once the clip
    // shows its last frame, or when the host can no longer be asked.
    virtual bool ClipAtEnd() { return false; }

    // True for a host that loads the next slide's media ahead (Prepare).
    virtual bool Prepares() const { return false; }
    // Loads `media` (the bytes of the file a later request will name) ahead, out of sight, so
    // that a Load of the same media with the same flags shows it at once. `sizeFor` gives the
    // size the slide area will show media of a natural size at. Anything else loaded drops it.
    virtual void Prepare(const HostRequest&, const QByteArray&, std::function<QSize(QSize)>) {}

    std::function<void()> ClipFinished;
};

}  // namespace tess::render
