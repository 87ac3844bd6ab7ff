/*
 * Decides the size, the drawing mode and the place of the five hosts that can be sized.
 * PositionControl lays the slide's set fields over the defaults and resolves the host kind,
 * yielding nothing for other kinds. SizeHost then either returns early when nothing would change,
 * or has ChooseSize map the size setting to a size, a drawing and a tag, and lets Position set the
 * left and top within the slide area. NaturalSize turns a host's reported pixels into twips
 * beforehand, and each Position* function only fixes the kind.
 */
#include "player/render/geometry/host_sizing.h"

#include "common/text.h"
#include "player/render/geometry/placement.h"

namespace tess::render {

namespace {

// The components report their natural size in pixels of a 96-dpi screen.
constexpr double kComponentTwipsPerPixel = 15;
// Stretch percentages outside 1..2000 are not scaled but go to StretchFallback.
constexpr long long kMinStretchPercent = 1;
constexpr long long kMaxStretchPercent = 2000;

// Only these kinds are sized: for any other kind PositionControl gives nothing and SizeHost
// returns the host unchanged.
bool HasSizingOperation(int kind) {
    return kind == kindPicture || kind == kindMediaPlayer || kind == kindFlash ||
           kind == kindRealPlayer || kind == kindGIF;
}

// An empty field keeps the default; any other text replaces it with its lenient parse.
void ReplaceWhenSet(std::string_view field, long long& value) {
    if (!field.empty())
        value = LenientInteger(field);
}

struct SizeChoice {
    Size size;
    HostDrawing drawing = HostDrawing::Natural;
    long long tag = sizeOriginal;
    bool atOrigin = false;  // tiled over the slide area: moved to (0, 0) first
};

// The picture and GIF hosts stretch over the slide area, the components over the window.
Size StretchArea(int kind, const SizingContext& context) {
    return kind == kindPicture || kind == kindGIF ? context.slideArea : context.windowOuter;
}

// Every fallback is tagged sizeOriginal; GIF and Flash still fill their area scaled, and the rest
// keep their natural size.
SizeChoice StretchFallback(int kind, Size natural, const SizingContext& context) {
    if (kind == kindGIF)
        return {context.slideArea, HostDrawing::Scaled, sizeOriginal};
    if (kind == kindFlash)
        return {context.windowOuter, HostDrawing::Scaled, sizeOriginal};
    return {natural, HostDrawing::Natural, sizeOriginal};
}

SizeChoice Stretch(int kind, long long percent, bool proportional, Size natural,
                   const SizingContext& context) {
    if (percent < kMinStretchPercent || percent > kMaxStretchPercent)
        return StretchFallback(kind, natural, context);
    Size area = StretchArea(kind, context);
    double share = double(percent) / 100.0;
    // The tag records stretch, plus the proportional bit when the proportion is kept.
    SizeChoice choice{
        {}, HostDrawing::Scaled, sizeStretch + (proportional ? 1LL * sizeProportional : 0LL)};
    // The Media Player component never distorts its video.
    if (!proportional && kind != kindMediaPlayer) {
        // Example: 50 percent of a 12000 x 9000 area gives 6000 x 4500.
        choice.size = {RoundExtent(share * area.width), RoundExtent(share * area.height)};
        return choice;
    }
    // The size stays 0 x 0 here.
    if (natural.width <= 0 || natural.height <= 0)
        return choice;  // no picture to take an aspect from: nothing to show
    double aspect = double(natural.width) / natural.height;
    double screenAspect =
        context.screen.height > 0 ? double(context.screen.width) / context.screen.height : 0;
    // A picture wider in aspect than the screen is limited by width, otherwise by height. Example:
    // 400 x 100 (aspect 4) on a 1024 x 768 screen at 100 percent of 15360 x 11520 gives 15360 x
    // 3840. With no screen height the screen aspect is 0, so width always limits.
    if (aspect > screenAspect) {
        double width = share * area.width;
        choice.size = {RoundExtent(width), RoundExtent(width / aspect)};
    } else {
        double height = share * area.height;
        choice.size = {RoundExtent(height * aspect), RoundExtent(height)};
    }
    return choice;
}

SizeChoice ChooseSize(int kind, const SizingArguments& arguments, const HostState& host,
                      Size natural, const SizingContext& context) {
    long long setting = arguments.sizeSetting;
    // In the small preview window a natural-size slide covers the same share as on the screen.
    if (context.previewMode && setting == sizeOriginal && kind != kindGIF) {
        // Example: a natural width of 512 on a screen 1024 wide gives 50 percent; a zero screen
        // width gives 100. Flash alone is stretched without keeping its proportion.
        long long percent = context.screen.width > 0
                                ? RoundCoordinate(100.0 * natural.width / context.screen.width)
                                : 100;
        return Stretch(kind, percent, kind != kindFlash, natural, context);
    }
    // Keep reuses the host's current size and leaves its drawing unchanged.
    if (setting == sizeKeep)
        return {{host.rect.width, host.rect.height}, HostDrawing::Unchanged, sizeKeep};
    if (setting == sizeCustom)
        return {{ClampExtent(arguments.width), ClampExtent(arguments.height)},
                HostDrawing::Scaled,
                sizeCustom};
    // Only the picture is really tiled, and it is moved to the origin first; GIF and Flash fill
    // their area scaled, and other kinds keep their natural size.
    if (setting == sizeTile) {
        switch (kind) {
            case kindPicture:
                return {context.slideArea, HostDrawing::Tiled, sizeTile, true};
            case kindGIF:
                return {context.slideArea, HostDrawing::Scaled, sizeTile};
            case kindFlash:
                return {context.windowOuter, HostDrawing::Scaled, sizeTile};
            default:
                return {natural, HostDrawing::Natural, sizeTile};
        }
    }
    // The width argument carries the stretch percentage; a negative setting is not read as a
    // stretch even with the bit set.
    if (setting > 0 && (setting & sizeStretch) != 0)
        return Stretch(kind, arguments.width, (setting & sizeProportional) != 0, natural, context);
    // sizeOriginal, and any value the maker never writes.
    return {natural, HostDrawing::Natural, sizeOriginal};
}

}  // namespace

std::optional<HostSizingCall> PositionControl(const std::optional<SlideLayoutFields>& slide,
                                              const SizingArguments& defaults, int kind,
                                              int currentHostKind) {
    // kindNone keeps the current host's kind, and the sizing check below uses that resolved kind.
    HostSizingCall call{kind == kindNone ? currentHostKind : kind, defaults};
    if (slide) {
        ReplaceWhenSet(slide->width, call.arguments.width);
        ReplaceWhenSet(slide->height, call.arguments.height);
        ReplaceWhenSet(slide->x, call.arguments.x);
        ReplaceWhenSet(slide->y, call.arguments.y);
        ReplaceWhenSet(slide->sizeSetting, call.arguments.sizeSetting);
    }
    if (!HasSizingOperation(call.kind))
        return std::nullopt;
    return call;
}

Size NaturalSize(int kind, Size pixels, double twipsPerPixel) {
    // Pictures and GIFs use the caller's twips per pixel and components a fixed 15: a 640 x 480
    // component gives 9600 x 7200 twips.
    double factor =
        kind == kindPicture || kind == kindGIF ? twipsPerPixel : kComponentTwipsPerPixel;
    return {RoundExtent(pixels.width * factor), RoundExtent(pixels.height * factor)};
}

HostLayout SizeHost(int kind, const SizingArguments& arguments, const HostState& host, Size natural,
                    const SizingContext& context, const UniformRandom& random) {
    HostLayout layout{SizingStep::Nothing, HostDrawing::Unchanged, host.rect, host.tag};
    if (!HasSizingOperation(kind))
        return layout;
    // The maker's editor calls this on every edit: skip work that would change nothing.
    if (!arguments.force && host.tag == arguments.sizeSetting) {
        // When the rectangle asked for matches exactly, the layout comes back as it was, with step
        // Nothing.
        if (host.rect.left == arguments.x && host.rect.top == arguments.y &&
            host.rect.width == arguments.width && host.rect.height == arguments.height)
            return layout;
        // When only the place differs, Position works from the current rectangle and only the left
        // and top change.
        if (host.rect.width == arguments.width && host.rect.height == arguments.height) {
            Placement placement = Position(host.rect, context.slideArea, arguments.x, arguments.y,
                                           kSlideUnit, random);
            layout.step = SizingStep::PlaceOnly;
            layout.rect.left = placement.place.x;
            layout.rect.top = placement.place.y;
            return layout;
        }
    }
    // Natural sizes are clamped before they reach the stretch arithmetic.
    natural = {ClampExtent(natural.width), ClampExtent(natural.height)};
    SizeChoice choice = ChooseSize(kind, arguments, host, natural, context);
    // Other choices keep the current corner as the starting rectangle for Position.
    Rect sized{choice.atOrigin ? 0 : host.rect.left, choice.atOrigin ? 0 : host.rect.top,
               choice.size.width, choice.size.height};
    Placement placement =
        Position(sized, context.slideArea, arguments.x, arguments.y, kSlideUnit, random);
    sized.left = placement.place.x;
    sized.top = placement.place.y;
    // The tag is the choice's, so a stretch that fell back reports sizeOriginal.
    return {SizingStep::SizeAndPlace, choice.drawing, sized, choice.tag};
}

HostLayout PositionPicture(const SizingArguments& arguments, const HostState& host, Size natural,
                           const SizingContext& context, const UniformRandom& random) {
    return SizeHost(kindPicture, arguments, host, natural, context, random);
}

HostLayout PositionGIFAnimation(const SizingArguments& arguments, const HostState& host,
                                Size natural, const SizingContext& context,
                                const UniformRandom& random) {
    return SizeHost(kindGIF, arguments, host, natural, context, random);
}

HostLayout PositionMediaPlayer(const SizingArguments& arguments, const HostState& host,
                               Size natural, const SizingContext& context,
                               const UniformRandom& random) {
    return SizeHost(kindMediaPlayer, arguments, host, natural, context, random);
}

HostLayout PositionMacromediaFlash(const SizingArguments& arguments, const HostState& host,
                                   Size natural, const SizingContext& context,
                                   const UniformRandom& random) {
    return SizeHost(kindFlash, arguments, host, natural, context, random);
}

HostLayout PositionRealPlayer(const SizingArguments& arguments, const HostState& host, Size natural,
                              const SizingContext& context, const UniformRandom& random) {
    return SizeHost(kindRealPlayer, arguments, host, natural, context, random);
}

}  // namespace tess::render
