// The caption in front of the slide: its rendered picture, and for the shaped form a window
// mask of exactly its letters' pixels, so the slide shows around them.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

namespace tess::render {

class CaptionBox : public QWidget {
  public:
    explicit CaptionBox(QWidget* slideArea);
    // `shape` empty: the whole box is opaque.
    void SetPicture(QImage picture, QRegion shape);
    const QImage& Picture() const { return picture_; }
    const QRegion& Shape() const { return shape_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
    QRegion shape_;
};

}  // namespace tess::render
