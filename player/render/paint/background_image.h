// Painting a slide area's background (a gradient, a plain colour or a picture centred, tiled or
// stretched) and the picture host's picture (natural, scaled into the host, or tiled).
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include "player/render/geometry/background_plan.h"
#include "player/render/geometry/gradient.h"
#include "player/render/geometry/host_sizing.h"

namespace tess::render {

// Carries out a plan of SetupBackground on the slide area's image: clears it to the area's
// colour and paints the gradient or the picture. A plain-colour gradient becomes the area's
// colour in `memory`. `picture` is the background picture (unused for gradients); `preview` is
// set in preview mode.
GradientOutcome PaintBackground(QImage& area, const BackgroundPlan& plan, const QImage& picture,
                                BackgroundMemory& memory, const PreviewScale* preview = nullptr,
                                const StopCheck& stop = {});

// `PositionBackGround`: the picture centred, tiled or stretched over `area`.
void PositionBackGround(QPainter& painter, const QRect& area, const QImage& picture, PictureFit fit,
                        const PreviewScale* preview = nullptr);

// The picture host's own drawing of its picture over `host` (host coordinates start at
// host.topLeft()). Tiles are of the picture's size, scaled in preview mode. `natural` is the
// picture's own size when it was decoded smaller (empty: the picture's size).
void DrawHostPicture(QPainter& painter, const QRect& host, const QImage& picture,
                     HostDrawing drawing, const PreviewScale* preview = nullptr,
                     QSize natural = {});

// Tiles from the area's top-left corner, rows then columns.
void PaintTiles(QPainter& painter, const QRect& area, const QImage& picture, QSize tile);

}  // namespace tess::render
