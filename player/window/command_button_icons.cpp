/*
 * Draws each command-bar icon at run time onto a transparent square pixmap with anti-aliasing.
 * Play, pause, previous and next are filled shapes in the ink colour; about and close are lines
 * drawn with a round-capped pen one tenth of the size wide.
 */
#include "player/window/command_button_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tess {

namespace {

void Triangle(QPainter& painter, QPointF a, QPointF b, QPointF c) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    // The path is filled with the brush set by DrawCommandIcon and has no outline.
    painter.fillPath(path, painter.brush());
}

}  // namespace

QIcon DrawCommandIcon(CommandIcon icon, int pixels) {
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    painter.setBrush(ink);
    painter.setPen(QPen(ink, pixels / 10.0, Qt::SolidLine, Qt::RoundCap));
    const double s = pixels;
    // For 24 pixels, m is 6, so the play triangle runs from (6, 6) to (18, 12) to (6, 18).
    const double m = s * 0.25;  // margin
    switch (icon) {
        case CommandIcon::Play:
            Triangle(painter, {m, m}, {s - m, s / 2}, {m, s - m});
            break;
        case CommandIcon::Pause:
            // Two bars, each 0.17 of the size wide, one against each margin.
            painter.fillRect(QRectF(m, m, s * 0.17, s - 2 * m), ink);
            painter.fillRect(QRectF(s - m - s * 0.17, m, s * 0.17, s - 2 * m), ink);
            break;
        case CommandIcon::Previous:
            // The bar is a tenth of the size wide, and the triangle's tip stops at the bar's right
            // edge.
            painter.fillRect(QRectF(m, m, s * 0.1, s - 2 * m), ink);
            Triangle(painter, {s - m, m}, {m + s * 0.1, s / 2}, {s - m, s - m});
            break;
        case CommandIcon::Next:
            Triangle(painter, {m, m}, {s - m - s * 0.1, s / 2}, {m, s - m});
            painter.fillRect(QRectF(s - m - s * 0.1, m, s * 0.1, s - 2 * m), ink);
            break;
        case CommandIcon::About:
            painter.drawEllipse(QRectF(s / 2 - s * 0.06, m - s * 0.04, s * 0.12, s * 0.12));
            painter.drawLine(QPointF(s / 2, s * 0.42), QPointF(s / 2, s - m));
            break;
        case CommandIcon::Close:
            painter.drawLine(QPointF(m, m), QPointF(s - m, s - m));
            painter.drawLine(QPointF(s - m, m), QPointF(m, s - m));
            break;
    }
    return QIcon(pixmap);
}

}  // namespace tess
