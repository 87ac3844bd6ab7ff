// One media host of the player window: a child of the slide area that shows one kind of media.
// The window tries its hosts in order for every slide; hosts for animations, video, Flash and
// web pages plug in here beside the still-picture host.
#pragma once

#include <string>

#include "player/payload/payload_tables.h"

class QWidget;

namespace tess {

class MediaHost {
  public:
    virtual ~MediaHost() = default;

    // The media kind bit the host reports while it is visible (kindPicture, kindGIF, ...).
    virtual int Kind() const = 0;
    // Loads `file` for `slide` and places it in the slide area, hidden. False when the host
    // cannot show it; the next host is tried then.
    virtual bool Load(const SlideRow& slide, const std::string& file) = 0;
    // Stops a clip and drops what the host holds.
    virtual void Stop() = 0;
    virtual QWidget& Widget() = 0;
};

}  // namespace tess
