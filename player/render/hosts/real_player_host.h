// The RealPlayer host: clips through the same decoder as the Media Player host, stills (PNG,
// GIF, JPEG, SVG) drawn as pictures, and ".ram" / ".pls" play lists opened at their first
// entry that loads. It fills its rectangle with whichever it shows.
#pragma once

#include <QWidget>

#include "player/render/hosts/media_host.h"

namespace tess::render {

class PictureHost;
class VideoHost;

class RealPlayerHost : public QWidget, public MediaHost {
  public:
    explicit RealPlayerHost(QWidget* slideArea);

    int Kind() const override { return kindRealPlayer; }
    QWidget* Widget() override { return this; }
    bool Load(const HostRequest& request) override;
    QSize NaturalPixels() const override;
    double LengthSeconds() const override { return shown_ ? shown_->LengthSeconds() : 0; }
    void Stop() override;
    QString LastError() const override { return error_; }
    bool ShowsStill() const override { return shown_ && shown_->ShowsStill(); }
    bool FirstFrameShown() const override { return !shown_ || shown_->FirstFrameShown(); }
    bool LoadMayRetry() const override { return clipTried_; }

    VideoHost& Clip() { return *clip_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool LoadOne(const HostRequest& request);
    bool LoadPlaylist(const HostRequest& request, bool pls);

    PictureHost* still_;
    VideoHost* clip_;
    MediaHost* shown_ = nullptr;
    bool clipTried_ = false;  // the last Load() tried a clip
    QString error_;
};

// Longest play list read; the entries are near the top.
inline constexpr qint64 kMaxPlaylistBytes = 1 << 20;

}  // namespace tess::render
