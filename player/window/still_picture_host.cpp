/*
 * Shows a still picture for a slide. The file's format is sniffed from its first bytes so that
 * only the matching reader is used, and the picture is decoded (shrunk during decoding when the
 * reader can do that) and scaled to fit the slide area with its proportions. The host widget is
 * then sized to the picture and centred in the area. It stays hidden; showing it is left to the
 * caller.
 */
#include "player/window/still_picture_host.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include "common/records.h"

namespace tess {

QByteArray SniffPictureFormat(QIODevice& device) {
    // peek reads without moving the device's position, so the reader given the same file
    // afterwards still starts at byte 0.
    const QByteArray head = device.peek(12);
    if (head.startsWith("\x89PNG"))
        return "png";
    if (head.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (head.startsWith("GIF8"))
        return "gif";
    if (head.startsWith("BM"))
        return "bmp";
    return {};
}

QSize FitInside(QSize picture, QSize area) {
    if (picture.isEmpty() || area.isEmpty())
        return {};
    // A 4000x3000 picture in a 1920x1080 area becomes 1440x1080; an empty picture or area gives an
    // invalid size, which callers treat as a failure.
    return picture.scaled(area, Qt::KeepAspectRatio);
}

StillPictureHost::StillPictureHost(QWidget* slideArea) : QWidget(slideArea) {
    setObjectName("pic");
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

bool StillPictureHost::Load(const QString& path) {
    // Clearing first means any failed load leaves the host empty and hidden rather than showing
    // the previous picture.
    Clear();
    QWidget* area = parentWidget();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The common formats are recognised here, so that only their reader is loaded; anything
    // else is left to Qt, which asks every installed reader.
    const QByteArray format = SniffPictureFormat(file);
    QImageReader reader(&file, format);
    reader.setDecideFormatFromContent(format.isEmpty());
    reader.setAutoTransform(true);
    const QSize fitted = FitInside(reader.size(), area->size());
    // Decoding straight to the shown size keeps large photos cheap in time and memory.
    if (fitted.isValid() && reader.size().isValid() && fitted.width() < reader.size().width() &&
        reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(fitted);
    QImage image = reader.read();
    if (image.isNull())
        return false;
    // The decoded image is fitted again, because its size can differ from the one computed before
    // reading.
    const QSize shown = FitInside(image.size(), area->size());
    if (shown.isEmpty())
        return false;
    if (shown != image.size())
        image = image.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture_ = QPixmap::fromImage(std::move(image));
    // Centred in the area: 1440x1080 in 1920x1080 lands at (240, 0).
    setGeometry((area->width() - shown.width()) / 2, (area->height() - shown.height()) / 2,
                shown.width(), shown.height());
    update();
    return true;
}

int StillPictureHost::Kind() const {
    return kindPicture;
}

bool StillPictureHost::Load(const SlideRow&, const std::string& file) {
    return Load(QString::fromStdString(file));
}

void StillPictureHost::Clear() {
    picture_ = QPixmap();
    hide();
}

void StillPictureHost::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With WA_OpaquePaintEvent the widget must cover every pixel itself, so an empty host paints
    // black.
    if (picture_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawPixmap(0, 0, picture_);
}

}  // namespace tess
