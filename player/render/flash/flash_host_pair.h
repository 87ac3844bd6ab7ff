// The player's Flash host: two Flash hosts, each with its own page, of which one shows the slide
// and the other loads the next Flash slide's movie ahead and holds it drawn on its first frame.
// When the show comes to that slide the two change places, so the movie is on screen at once
// instead of after the runtime's start of a movie and one frame's time. The second host is made
// with the first movie prepared; without it, or when the show goes elsewhere, every movie loads
// in the showing host as before.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "player/render/hosts/media_host.h"

class QWidget;

namespace tess::render {

class FlashHost;

class FlashHostPair : public QObject, public MediaHost {
  public:
    // `first` is the working host made on the slide area, which owns the pair with it;
    // `makeSpare` makes the second. `failed` is called when the page of the host showing the
    // slides fails; a second page that fails is only not used again.
    FlashHostPair(FlashHost* first, std::function<FlashHost*()> makeSpare,
                  std::function<void()> failed);

    int Kind() const override;
    QWidget* Widget() override;
    bool Load(const HostRequest& request) override;
    QSize NaturalPixels() const override;
    // Stops the showing host; a movie prepared for the next slide stays.
    void Stop() override;
    QString LastError() const override;
    bool FirstFrameShown() const override;
    QImage FirstFramePicture() const override;
    void SetPaused(bool paused) override;
    double LengthSeconds() const override;
    bool ClipAtEnd() override;
    bool Prepares() const override { return true; }
    void Prepare(const HostRequest& request, const QByteArray& media,
                 std::function<QSize(QSize)> sizeFor) override;

    FlashHost* Showing() const { return showing_; }
    FlashHost* Spare() const { return spare_; }

  private:
    void Watch(FlashHost* host);

    FlashHost* showing_;
    std::function<void()> failed_;
    FlashHost* spare_ = nullptr;
    std::function<FlashHost*()> makeSpare_;
};

}  // namespace tess::render
