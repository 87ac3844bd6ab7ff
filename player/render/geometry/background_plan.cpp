/*
 * Decides a slide's background from its text fields and what the area showed last, and computes a
 * centred picture's rectangle and a tile's size, scaled for the preview window. SetupBackground
 * reads and updates BackgroundMemory: a picture replaces the remembered path, while a gradient
 * clears it and is skipped when its identity matches the last gradient painted.
 */
#include "player/render/geometry/background_plan.h"

#include <cmath>

#include "common/text.h"

namespace tess::render {

namespace {

std::string_view OrDefault(std::string_view value, std::string_view fallback) {
    return value.empty() ? fallback : value;
}

constexpr long long kMinPreviewPercent = 1;
constexpr long long kMaxPreviewPercent = 2000;

}  // namespace

// Colours "255" and empty, shape "3", no resolution and no picture give "255;0;3;1;".
std::string BackgroundIdentity(const BackgroundFields& fields) {
    std::string identity;
    identity += OrDefault(fields.backColor, "0");
    identity += ';';
    identity += OrDefault(fields.backColor2, "0");
    identity += ';';
    identity += fields.shape;
    identity += ';';
    identity += OrDefault(fields.resolution, "1");
    identity += ';';
    identity += fields.backPicture;
    return identity;
}

bool FadePreview(BackgroundMemory& memory, const std::string& identity, bool force) {
    if (!force && identity == memory.lastIdentity)
        return false;
    memory.lastIdentity = identity;
    return true;
}

PictureFit PictureFitOf(std::string_view backPictureSize) {
    if (backPictureSize.empty())
        return PictureFit::NotDrawn;
    // Any integer other than 1 or 2, 0 included, stretches the picture.
    switch (LenientInteger(backPictureSize)) {
        case 1:
            return PictureFit::Centred;
        case 2:
            return PictureFit::Tiled;
        default:
            return PictureFit::Stretched;
    }
}

BackgroundPlan SetupBackground(const BackgroundFields& fields, BackgroundMemory& memory) {
    BackgroundPlan plan;
    if (!fields.backPicture.empty()) {
        // The path is kept even when the picture is not drawn, so the next gradient is forced.
        memory.lastPicturePath = std::string(fields.backPicture);
        plan.picturePath = memory.lastPicturePath;
        plan.fit = PictureFitOf(fields.backPictureSize);
        plan.action =
            plan.fit == PictureFit::NotDrawn ? BackgroundAction::Keep : BackgroundAction::Picture;
        return plan;
    }
    // A picture shown since the last gradient has painted over it.
    bool force = !memory.lastPicturePath.empty();
    memory.lastPicturePath.clear();
    if (!FadePreview(memory, BackgroundIdentity(fields), force))
        return plan;
    plan.action = BackgroundAction::Gradient;
    plan.colour1 = LenientInteger(OrDefault(fields.backColor, "0"));
    plan.colour2 = LenientInteger(OrDefault(fields.backColor2, "0"));
    plan.shapeCode = LenientInteger(fields.shape);
    return plan;
}

Rect CentredBackgroundRect(Size picture, Size area, const PreviewScale* preview) {
    Size shown = picture;
    if (preview != nullptr) {
        // The picture covers the same share of the small window as of the screen.
        if (preview->screen.width <= 0 || preview->screen.height <= 0 || picture.width <= 0 ||
            picture.height <= 0)
            return {};
        // The share is the picture's width over the screen's, in whole percent: a 480-pixel
        // picture on a 1920-pixel screen gives 25. Outside 1 to 2000 nothing is drawn.
        double percent = std::nearbyint(100.0 * picture.width / preview->screen.width);
        if (percent < kMinPreviewPercent || percent > kMaxPreviewPercent)
            return {};
        double aspect = double(picture.width) / picture.height;
        double screenAspect = double(preview->screen.width) / preview->screen.height;
        // The axis on which the picture is wider than the screen sets the scale: at 25 percent of
        // a 400-wide area, a 480x200 picture on a 1920x1080 screen is 100 wide and about 42 high.
        if (aspect > screenAspect) {
            double width = percent / 100.0 * area.width;
            shown = {RoundExtent(width), RoundExtent(width / aspect)};
        } else {
            double height = percent / 100.0 * area.height;
            shown = {RoundExtent(height * aspect), RoundExtent(height)};
        }
    }
    // The offset goes negative when the shown picture is larger than the area, centring it over
    // the edges.
    return {RoundCoordinate((double(area.width) - shown.width) / 2.0),
            RoundCoordinate((double(area.height) - shown.height) / 2.0), shown.width, shown.height};
}

Size BackgroundTileSize(Size picture, const PreviewScale* preview) {
    if (preview == nullptr)
        return picture;
    return PreviewTileSize(picture, preview->window, preview->screen);
}

}  // namespace tess::render
