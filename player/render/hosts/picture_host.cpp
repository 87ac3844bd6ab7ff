/*
 * Holds one decoded still and paints it in the drawing mode the slide area chose. Load reads the
 * file with ReadPicture; SetPicture takes images already decoded elsewhere; Stop empties and hides
 * the host.
 */
#include "player/render/hosts/picture_host.h"

#include <QPainter>

#include "player/render/hosts/picture_reader.h"
#include "player/render/paint/background_image.h"

namespace tess::render {

PictureHost::PictureHost(QWidget* slideArea, int kind, bool allowSvg)
    : QWidget(slideArea), kind_(kind), allowSvg_(allowSvg) {
    setObjectName("pic");
    setMouseTracking(true);
    hide();
}

bool PictureHost::Load(const HostRequest& request) {
    // Clears first, so a failed read leaves the host empty and hidden.
    Stop();
    PictureResult result = ReadPicture(request.path, allowSvg_, request.screen);
    // Kept on success too, when ReadPicture's error is empty.
    error_ = result.error;
    if (result.image.isNull())
        return false;
    SetPicture(std::move(result.image), result.natural);
    return true;
}

void PictureHost::SetPicture(QImage picture, QSize natural) {
    picture_ = std::move(picture);
    // An empty natural size means the picture was decoded at its own size.
    natural_ = natural.isEmpty() ? picture_.size() : natural;
    update();
}

void PictureHost::Stop() {
    hide();
    picture_ = QImage();
    natural_ = {};
}

void PictureHost::SetDrawing(HostDrawing drawing) {
    // Unchanged keeps the last drawing: the host was not sized afresh.
    if (drawing != HostDrawing::Unchanged && drawing != drawing_) {
        drawing_ = drawing;
        update();
    }
}

void PictureHost::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The preview scale is passed only once SetPreviewScale has set one.
    DrawHostPicture(painter, rect(), picture_, drawing_, preview_ ? &*preview_ : nullptr, natural_);
}

}  // namespace tess::render
