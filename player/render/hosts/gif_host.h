// The GIF host `aniGIF`: an animated GIF played by QMovie over the slide area's background.
// `NumberofFrames` is the file's frame count; a file QMovie cannot play fails the load, and the
// slide area then shows it with the picture host. One pass ends when the animation wraps from
// its last frame to the first, or when a GIF without a loop count finishes; the latter is
// started again (from the event loop, never inside the movie's own signal) so that the slide
// keeps moving while it is shown. The file is read whole at Load(): the extractor rewrites the
// same temporary name for the next slide while this one still plays.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <memory>

#include "player/render/hosts/media_host.h"

class QMovie;

namespace tess::render {

class GifHost : public QWidget, public MediaHost {
  public:
    explicit GifHost(QWidget* slideArea);
    ~GifHost() override;

    int Kind() const override { return kindGIF; }
    QWidget* Widget() override { return this; }
    bool Load(const HostRequest& request) override;
    QSize NaturalPixels() const override { return natural_; }
    void Stop() override;
    QString LastError() const override { return error_; }
    void SetPaused(bool paused) override;

    int NumberofFrames() const { return frames_; }
    // Passes played since the load (for tests and the trace).
    int PassesPlayed() const { return passes_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void OnFrame(int frame);
    void OnFinished();
    void Restart();

    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QMovie> movie_;
    QSize natural_;
    int frames_ = 0;
    int lastFrame_ = -1;
    int passes_ = 0;
    QString error_;
};

}  // namespace tess::render
