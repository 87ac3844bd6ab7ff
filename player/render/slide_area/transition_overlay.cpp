/*
 * Paints the attached transition player's frame on each repaint and keeps whether that frame was
 * the end step; with no player set it paints nothing.
 */
#include "player/render/slide_area/transition_overlay.h"

#include <QPainter>

#include "player/render/paint/transition_player.h"

namespace tess::render {

TransitionOverlay::TransitionOverlay(QWidget* window) : QWidget(window) {
    setObjectName("transition");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TransitionOverlay::paintEvent(QPaintEvent*) {
    if (!player_)
        return;
    QPainter painter(this);
    endPainted_ = player_->PaintFrame(painter);
}

}  // namespace tess::render
