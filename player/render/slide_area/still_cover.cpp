#include "player/render/slide_area/still_cover.h"

#include <QPainter>

namespace tess::render {

StillCover::StillCover(QWidget* window) : QWidget(window) {
    setObjectName("stillCopy");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void StillCover::Show(QImage picture, const QRect& place) {
    picture_ = std::move(picture);
    if (picture_.isNull()) {
        hide();
        return;
    }
    setGeometry(place);
    show();
    // Above the window's own black, below everything the area and the window put on top.
    lower();
    update();
}

void StillCover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, picture_);
}

}  // namespace tess::render
