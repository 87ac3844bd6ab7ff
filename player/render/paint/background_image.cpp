/*
 * Paints backgrounds and host pictures with QPainter, taking sizes and places from the geometry
 * helpers CentredBackgroundRect, BackgroundTileSize, PreviewTileSize and TilesOver.
 * PaintBackground clears the area image, then hands the work either to the gradient painter or to
 * PositionBackGround. Both picture paths save and restore the painter around a clip to the target
 * rectangle, so the caller's painter state is unchanged, and both hand tiling to PaintTiles.
 */
#include "player/render/paint/background_image.h"

#include <QBrush>

#include "player/render/paint/gradient_image.h"

namespace tess::render {

GradientOutcome PaintBackground(QImage& area, const BackgroundPlan& plan, const QImage& picture,
                                BackgroundMemory& memory, const PreviewScale* preview,
                                const StopCheck& stop) {
    // Keep leaves the image as it was, and a null image has nothing to paint; in both cases the
    // outcome is the default one.
    if (plan.action == BackgroundAction::Keep || area.isNull())
        return {};
    // The area's remembered colour shows wherever the picture or gradient does not cover.
    area.fill(QColor::fromRgb(memory.areaColour));
    if (plan.action == BackgroundAction::Gradient) {
        GradientOutcome outcome =
            PaintGradient(area, plan.colour1, plan.colour2, plan.shapeCode, {}, stop);
        if (outcome.plainColour)
            memory.areaColour = OpaquePixel(plan.colour1);
        return outcome;
    }
    QPainter painter(&area);
    PositionBackGround(painter, area.rect(), picture, plan.fit, preview);
    return {};
}

void PositionBackGround(QPainter& painter, const QRect& area, const QImage& picture, PictureFit fit,
                        const PreviewScale* preview) {
    if (picture.isNull() || area.isEmpty())
        return;
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Size pictureSize{picture.width(), picture.height()};
    switch (fit) {
        case PictureFit::Centred: {
            // The returned place is relative to the area, so it is shifted by the area's corner.
            Rect place = CentredBackgroundRect(pictureSize, {area.width(), area.height()}, preview);
            if (!place.IsEmpty())
                painter.drawImage(
                    QRect(area.x() + place.left, area.y() + place.top, place.width, place.height),
                    picture);
            break;
        }
        case PictureFit::Tiled: {
            // Tile size comes from the picture's size, scaled when preview is set.
            Size tile = BackgroundTileSize(pictureSize, preview);
            PaintTiles(painter, area, picture, QSize(tile.width, tile.height));
            break;
        }
        case PictureFit::Stretched:
            painter.drawImage(area, picture);
            break;
        case PictureFit::NotDrawn:
            break;
    }
    painter.restore();
}

void DrawHostPicture(QPainter& painter, const QRect& host, const QImage& picture,
                     HostDrawing drawing, const PreviewScale* preview, QSize natural) {
    if (picture.isNull() || host.isEmpty())
        return;
    // A picture decoded smaller is drawn at the size it stands for: 100 by 50 pixels standing for
    // 400 by 200 is drawn 400 by 200 from the host's corner and cut at the host's edge.
    if (natural.isEmpty())
        natural = picture.size();
    painter.save();
    painter.setClipRect(host);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (drawing) {
        case HostDrawing::Natural:
            painter.drawImage(QRect(host.topLeft(), natural), picture);
            break;
        case HostDrawing::Scaled:
            painter.drawImage(host, picture);
            break;
        case HostDrawing::Tiled: {
            Size tile{natural.width(), natural.height()};
            if (preview != nullptr)
                tile = PreviewTileSize(tile, preview->window, preview->screen);
            PaintTiles(painter, host, picture, QSize(tile.width, tile.height));
            break;
        }
        case HostDrawing::Unchanged:
            break;
    }
    painter.restore();
}

void PaintTiles(QPainter& painter, const QRect& area, const QImage& picture, QSize tile) {
    TileGrid grid = TilesOver({tile.width(), tile.height()}, {area.width(), area.height()});
    // A grid with no whole row or column, such as from an empty tile size, paints nothing.
    if (picture.isNull() || grid.columns == 0 || grid.rows == 0)
        return;
    // One textured fill paints the same rows and columns of tiles as drawing them one by one,
    // from the area's corner, the last row and column cut at the area's edge.
    QImage texture = tile == picture.size()
                         ? picture
                         : picture.scaled(tile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The texture is the picture itself when it already has the tile's size; otherwise it is
    // scaled once to the tile size, ignoring aspect.
    painter.save();
    // The brush pattern starts at the area's corner, not at the painter's origin. Tiles of 30 by
    // 30 over an area at (10, 20) sized 100 by 50 put columns at x 10, 40, 70 and 100, the last
    // cut to 10 pixels.
    painter.setBrushOrigin(area.topLeft());
    painter.fillRect(area, QBrush(texture));
    painter.restore();
}

}  // namespace tess::render
