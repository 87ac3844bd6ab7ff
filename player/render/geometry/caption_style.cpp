/*
 * Turns a slide's caption fields, all of them text, into one CaptionStyle: the message unescaped,
 * the scroll decoded, the size parsed and clamped to 1..kMaxCaptionPointSize and shrunk in preview
 * mode, the colours made opaque pixels, the effect bits split into flags, and the form chosen from
 * the text, the effects and the background. The position and key-colour helpers can also be called
 * on their own.
 */
#include "player/render/geometry/caption_style.h"

#include <algorithm>

#include "common/record_text.h"
#include "common/records.h"
#include "common/text.h"
#include "player/render/geometry/gradient.h"

namespace tess::render {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;

}  // namespace

int PreviewPointSize(int pointSize) {
    if (pointSize <= kDefaultCaptionPointSize)
        return pointSize;
    // Example: 30 points gives 10; 12 gives 4, which is raised to 8.
    return std::max(kDefaultCaptionPointSize, pointSize / 3);
}

CaptionCodes CaptionPositionCodes(std::string_view captionPositionX,
                                  std::string_view captionPositionY) {
    // One empty field drops both, so a half-set position is never used.
    if (captionPositionX.empty() || captionPositionY.empty())
        return {posCenter, posBottom};
    return {LenientInteger(captionPositionX), LenientInteger(captionPositionY)};
}

std::uint32_t ShapedCaptionKeyColour(std::uint32_t textColour) {
    // Alpha is forced before comparing, so black with any alpha counts as black and the key never
    // equals the text colour.
    return (textColour | 0xFF000000u) == kBlack ? kWhite : kBlack;
}

CaptionStyle CaptionStyleOf(const CaptionFields& fields, bool previewMode) {
    CaptionStyle style;
    style.text = UnescapeCaption(fields.message);
    style.scroll = GetScrollDirection(fields.marquee);
    style.fontName = std::string(fields.font);
    if (!fields.fontSize.empty()) {
        style.pointSize = static_cast<int>(
            std::clamp<long long>(LenientInteger(fields.fontSize), 1, kMaxCaptionPointSize));
    }
    if (previewMode)
        style.pointSize = PreviewPointSize(style.pointSize);
    if (!fields.fontColor.empty())
        style.textColour = OpaquePixel(LenientInteger(fields.fontColor));
    style.opaque = !fields.fontColor2.empty();
    if (style.opaque)
        style.backColour = OpaquePixel(LenientInteger(fields.fontColor2));
    // Negative effect values become 0, so no effect is set.
    long long effects = std::max<long long>(0, LenientInteger(fields.fontEffects));
    style.bold = (effects & fontBold) != 0;
    style.italic = (effects & fontItalic) != 0;
    style.strikeout = (effects & fontStrikethrough) != 0;
    style.underline = (effects & fontUnderline) != 0;
    CaptionCodes codes = CaptionPositionCodes(fields.captionPositionX, fields.captionPositionY);
    style.xCode = codes.x;
    style.yCode = codes.y;
    // Empty text wins over every effect, and only the own-window bit puts the caption in front.
    if (style.text.empty())
        style.form = CaptionForm::None;
    else if ((effects & fontOwnWindow) == 0)
        style.form = CaptionForm::Behind;
    else
        style.form = style.opaque ? CaptionForm::FrontOpaque : CaptionForm::FrontShaped;
    return style;
}

}  // namespace tess::render
