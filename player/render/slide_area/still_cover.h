// The old slide's picture, left on the window under the hidden slide area while the next slide
// is prepared, so that the screen never goes blank between slides.
#pragma once

#include <QImage>
#include <QWidget>

namespace tess::render {

class StillCover : public QWidget {
  public:
    explicit StillCover(QWidget* window);
    // Shows `picture` over the area's place, below the area; an empty picture hides the cover.
    void Show(QImage picture, const QRect& place);
    const QImage& Picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

}  // namespace tess::render
