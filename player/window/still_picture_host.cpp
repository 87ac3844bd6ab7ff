#include "player/window/still_picture_host.h"

#include <QImageReader>
#include <QPainter>

namespace tess {

QSize FitInside(QSize picture, QSize area) {
    if (picture.isEmpty() || area.isEmpty())
        return {};
    return picture.scaled(area, Qt::KeepAspectRatio);
}

StillPictureHost::StillPictureHost(QWidget* slideArea) : QWidget(slideArea) {
    setObjectName("pic");
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

bool StillPictureHost::Load(const QString& path) {
    Clear();
    QWidget* area = parentWidget();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize fitted = FitInside(reader.size(), area->size());
    // Decoding straight to the shown size keeps large photos cheap in time and memory.
    if (fitted.isValid() && reader.size().isValid() && fitted.width() < reader.size().width() &&
        reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(fitted);
    QImage image = reader.read();
    if (image.isNull())
        return false;
    const QSize shown = FitInside(image.size(), area->size());
    if (shown.isEmpty())
        return false;
    if (shown != image.size())
        image = image.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture_ = QPixmap::fromImage(std::move(image));
    setGeometry((area->width() - shown.width()) / 2, (area->height() - shown.height()) / 2,
                shown.width(), shown.height());
    update();
    return true;
}

void StillPictureHost::Clear() {
    picture_ = QPixmap();
    hide();
}

void StillPictureHost::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawPixmap(0, 0, picture_);
}

}  // namespace tess
