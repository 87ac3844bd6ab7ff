/*
 * Holds one caption picture as a hidden child of the slide area; SetPicture sizes the widget to
 * the picture and sets or clears its mask, and painting draws the picture at the top-left.
 */
#include "player/render/slide_area/caption_box.h"

#include <QPainter>

namespace tess::render {

CaptionBox::CaptionBox(QWidget* slideArea) : QWidget(slideArea) {
    setObjectName("lblMessage");
    setMouseTracking(true);
    hide();
}

void CaptionBox::SetPicture(QImage picture, QRegion shape) {
    picture_ = std::move(picture);
    shape_ = std::move(shape);
    resize(picture_.size());
    if (shape_.isEmpty())
        clearMask();
    else
        setMask(shape_);
    update();
}

void CaptionBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

}  // namespace tess::render
