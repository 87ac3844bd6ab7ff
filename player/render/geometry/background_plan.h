// The background part of `SetupProperties` and `FadePreview`: which background a slide gets,
// and the identity memory that keeps an unchanged gradient from being painted again; and the
// rectangles of `PositionBackGround` for a background picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "player/render/geometry/geometry_types.h"
#include "player/render/geometry/tile_grid.h"

namespace tess::render {

// The slide fields of the background, as text.
struct BackgroundFields {
    std::string_view backPicture;
    std::string_view backPictureSize;
    std::string_view backColor;
    std::string_view backColor2;
    std::string_view shape;
    std::string_view resolution;
};

// What the slide area remembers between slides.
struct BackgroundMemory {
    std::string lastIdentity;     // of the last gradient painted
    std::string lastPicturePath;  // of the last background picture, empty after a gradient
    std::uint32_t areaColour = 0xFF000000;  // what clearing the area paints (black at start)
};

enum class PictureFit {
    NotDrawn,   // `BackPictureSize` empty: loaded but not drawn
    Centred,    // 1
    Tiled,      // 2
    Stretched,  // any other value: the whole area
};

enum class BackgroundAction {
    Picture,   // clear the area, then draw the picture by `fit`
    Gradient,  // clear the area, then `PaintGradient` over the whole area
    Keep,      // the area already shows this background (or a picture is not to be drawn)
};

struct BackgroundPlan {
    BackgroundAction action = BackgroundAction::Keep;
    std::string picturePath;
    PictureFit fit = PictureFit::NotDrawn;
    long long colour1 = 0;
    long long colour2 = 0;
    long long shapeCode = 0;
};

// The identity of a gradient: BackColor;BackColor2;Shape;Resolution;BackPicture, with empty
// colours as "0" and an empty resolution as "1".
std::string BackgroundIdentity(const BackgroundFields& fields);

// `FadePreview`'s decision: true (and the identity remembered) when the gradient must be
// painted, false when it is forced off by an unchanged identity.
bool FadePreview(BackgroundMemory& memory, const std::string& identity, bool force);

// The background part of `SetupProperties`: updates the memory and says what to paint.
// A gradient after a picture is always painted, even with the colours of the last gradient.
BackgroundPlan SetupBackground(const BackgroundFields& fields, BackgroundMemory& memory);

PictureFit PictureFitOf(std::string_view backPictureSize);

// Preview-mode scaling of the display settings' small window.
struct PreviewScale {
    Size window;  // the small window (the slide area), pixels
    Size screen;  // the real screen, pixels
};

// The rectangles (pixels, in the area) that a background picture of `picture` size covers.
// Centred: one rectangle, centred at natural size; in preview mode scaled to the picture's
// share of the screen, keeping its aspect. Tiled: use `TilesOver` (see tile_grid.h) with
// `BackgroundTileSize`. Stretched: the whole area.
Rect CentredBackgroundRect(Size picture, Size area, const PreviewScale* preview);
Size BackgroundTileSize(Size picture, const PreviewScale* preview);

}  // namespace tess::render
