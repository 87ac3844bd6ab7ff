// The picture host `pic`: a still picture (see picture_reader.h) drawn natural, scaled into
// the host or tiled, as the slide area's sizing decided. Never signals the end of a clip.
#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "player/render/geometry/background_plan.h"
#include "player/render/hosts/media_host.h"

namespace tess::render {

class PictureHost : public QWidget, public MediaHost {
  public:
    explicit PictureHost(QWidget* slideArea, int kind = kindPicture, bool allowSvg = false);

    int Kind() const override { return kind_; }
    QWidget* Widget() override { return this; }
    bool Load(const HostRequest& request) override;
    QSize NaturalPixels() const override { return natural_; }
    void Stop() override;
    void SetDrawing(HostDrawing drawing) override;
    QString LastError() const override { return error_; }
    bool ShowsStill() const override { return true; }

    // Shows an already decoded picture (the RealPlayer host's stills, a GIF's first frame).
    // `natural` is its own size when it was decoded smaller.
    void SetPicture(QImage picture, QSize natural = {});
    // Tiles follow the preview's scale.
    void SetPreviewScale(std::optional<PreviewScale> preview) { preview_ = preview; }
    const QImage& Picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const int kind_;
    const bool allowSvg_;
    QImage picture_;
    QSize natural_;
    HostDrawing drawing_ = HostDrawing::Natural;
    std::optional<PreviewScale> preview_;
    QString error_;
};

}  // namespace tess::render
