// The hosts of one slide area, made once: GIF (not in the Flash variant), picture, and the
// component hosts the show asks for. Chooses the host for a file by its kind mask and the try
// order, loads it, and stops and hides them all between slides. Used by the player window and
// the editor preview alike.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/render/hosts/host_order.h"
#include "player/render/hosts/media_host.h"

class QWidget;

namespace tess::render {

class GifHost;
class PictureHost;
class VideoHost;
class RealPlayerHost;

// Whether the video decoder can run, and why not.
ComponentAvailability ProbeComponents();

struct HostChoice {
    MediaHost* host = nullptr;  // the loaded host, hidden until the slide area shows it
    QString error;              // why no host could show the file
    std::vector<int> tried;     // the kinds tried, in order
};

class HostSet {
  public:
    HostSet(QWidget* slideArea, const ComponentChoice& choice,
            const ComponentAvailability& availability);
    ~HostSet();

    // The lines for FailedControls from the creation of the component hosts.
    const std::string& FailedControls() const { return failedControls_; }

    // Tries the hosts of `mask` in order. A GIF the GIF host cannot play goes on to the next
    // host; a failure of any other host ends the choice (the slide failed).
    HostChoice Load(int mask, const HostRequest& request);
    // Shows a picture with the picture host directly (a converted copy of the slide's media).
    HostChoice LoadPicture(const HostRequest& request);

    MediaHost* Current() const { return current_; }
    // The kind of the host now shown, kindNone when none is.
    int CurrentHostKind() const;
    // Stops every host, lets go of its file and hides it.
    void StopAll();

    MediaHost* HostOf(int kind) const;
    // The host Load would try first for `mask`, null when none is made.
    MediaHost* FirstHostFor(int mask) const;
    bool Created(int kind) const { return HostOf(kind) != nullptr; }

    // Called when the current host's clip played to its end once.
    std::function<void()> ClipFinished;

  private:
    void Adopt(MediaHost* host);

    std::vector<MediaHost*> hosts_;  // owned by the slide area's widget tree
    MediaHost* current_ = nullptr;
    const bool flashVariant_;
    std::string failedControls_;
};

}  // namespace tess::render
