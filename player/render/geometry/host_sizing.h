// `PositionControl` and the five host sizing operations: the size a slide host takes from the
// slide's size setting, the memory of the setting each host last applied, the force flag,
// preview-mode scaling, and the final placing with `Position`. All sizes are twips.
#pragma once

#include <optional>
#include <string_view>

#include "common/records.h"
#include "player/render/geometry/geometry_types.h"
#include "player/render/geometry/uniform_random.h"

namespace tess::render {

// The slide fields that size and place a host, as text; empty text is "not set".
struct SlideLayoutFields {
    std::string_view width;
    std::string_view height;
    std::string_view x;
    std::string_view y;
    std::string_view sizeSetting;
};

// The arguments of a sizing operation.
struct SizingArguments {
    long long sizeSetting = sizeOriginal;
    long long x = posCenter;
    long long y = posCenter;
    long long width = 0;   // twips, or the percentage of a stretch
    long long height = 0;  // twips
    bool force = true;
};

struct HostSizingCall {
    int kind = kindNone;  // the one host kind whose sizing operation runs
    SizingArguments arguments;
};

// The slide's set fields replace the defaults (no slide: pass nullopt); a kind of 0 means the
// kind of the host now visible. Returns nothing for kinds without a sizing operation.
std::optional<HostSizingCall> PositionControl(const std::optional<SlideLayoutFields>& slide,
                                              const SizingArguments& defaults, int kind,
                                              int currentHostKind);

// What the window knows about the surroundings of a host.
struct SizingContext {
    Size slideArea;    // the slide area
    Size windowOuter;  // the player window's outer size: stretch area and "whole window" of
                       // the Flash, Media Player and RealPlayer hosts
    Size screen;       // the screen: its aspect ratio and the preview-mode share
    bool previewMode = false;
};

// A host as it stands, with the setting it last applied (0 before the first).
struct HostState {
    Rect rect;
    long long tag = 0;
};

enum class SizingStep {
    Nothing,       // unchanged setting, size and place: nothing to do
    PlaceOnly,     // unchanged setting and size: only placed
    SizeAndPlace,  // sized afresh, then placed
};

// How the picture host draws its picture after sizing.
enum class HostDrawing {
    Unchanged,  // keeps what it shows (size kept or sizing skipped)
    Natural,    // the picture unscaled
    Scaled,     // the picture scaled into the whole host
    Tiled,      // the picture repeated over the whole host (which covers the slide area)
};

struct HostLayout {
    SizingStep step = SizingStep::Nothing;
    HostDrawing drawing = HostDrawing::Unchanged;
    Rect rect;          // the host's new place and size
    long long tag = 0;  // the setting now applied, to keep in HostState
};

// A host's natural size in twips from its media's pixel size: pictures and GIFs by the
// screen's twips per pixel, the other components by the fixed 15.
Size NaturalSize(int kind, Size pixels, double twipsPerPixel);

// The sizing operation of `kind` (kindPicture, kindMediaPlayer, kindFlash, kindRealPlayer,
// kindGIF); other kinds leave the host as it is.
HostLayout SizeHost(int kind, const SizingArguments& arguments, const HostState& host, Size natural,
                    const SizingContext& context, const UniformRandom& random);

HostLayout PositionPicture(const SizingArguments& arguments, const HostState& host, Size natural,
                           const SizingContext& context, const UniformRandom& random);
HostLayout PositionGIFAnimation(const SizingArguments& arguments, const HostState& host,
                                Size natural, const SizingContext& context,
                                const UniformRandom& random);
HostLayout PositionMediaPlayer(const SizingArguments& arguments, const HostState& host,
                               Size natural, const SizingContext& context,
                               const UniformRandom& random);
HostLayout PositionMacromediaFlash(const SizingArguments& arguments, const HostState& host,
                                   Size natural, const SizingContext& context,
                                   const UniformRandom& random);
HostLayout PositionRealPlayer(const SizingArguments& arguments, const HostState& host, Size natural,
                              const SizingContext& context, const UniformRandom& random);

}  // namespace tess::render
