// What the configure dialog tells a slideshow it was opened over: the dialog is open (the
// command bar then leaves the focus alone) and the mute box changed.
#pragma once

namespace tess {

class RunningShow {
  public:
    virtual ~RunningShow() = default;
    virtual void SetConfigureOpen(bool open) = 0;
    virtual void SetMuted(bool muted) = 0;
};

}  // namespace tess
