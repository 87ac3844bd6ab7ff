// The picture host `pic`: a still picture read with QImageReader, the format decided from the
// content (a ".dib" is a BMP file with its header), scaled to fit the slide area with its
// proportions and centred. The sizing and placing options of a slide plug in here later.
#pragma once

#include <QIODevice>
#include <QPixmap>
#include <QWidget>

#include "player/window/media_host.h"

namespace tess {

class StillPictureHost : public QWidget, public MediaHost {
  public:
    explicit StillPictureHost(QWidget* slideArea);

    // Reads the picture and places it in the slide area; false (and nothing shown) when the
    // file holds no picture this host can read.
    bool Load(const QString& path);
    void Clear();

    int Kind() const override;
    bool Load(const SlideRow& slide, const std::string& file) override;
    void Stop() override { Clear(); }
    QWidget& Widget() override { return *this; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
};

// "png", "jpeg", "gif" or "bmp" from the first bytes of `device` (not consumed); empty for
// anything else.
QByteArray SniffPictureFormat(QIODevice& device);

// The largest size of `picture`'s proportions that fits `area`.
QSize FitInside(QSize picture, QSize area);

}  // namespace tess
