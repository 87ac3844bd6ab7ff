// The display-free part of `ApplyCaption`: the caption's text, font, colours and form (behind
// the slide, in front opaque, in front shaped to its letters), its position codes and the
// preview-mode font size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "player/render/geometry/caption_scroll.h"

namespace tess::render {

// The slide fields of the caption, as text.
struct CaptionFields {
    std::string_view message;  // as stored, with the escape tokens
    std::string_view marquee;
    std::string_view font;
    std::string_view fontSize;
    std::string_view fontColor;
    std::string_view fontColor2;
    std::string_view fontEffects;
    std::string_view captionPositionX;
    std::string_view captionPositionY;
};

enum class CaptionForm {
    None,         // empty text: nothing is shown
    Behind,       // on the slide area, under every slide host
    FrontOpaque,  // a box above every host, with the background colour
    FrontShaped,  // above every host, cut to the pixels of its letters
};

struct CaptionStyle {
    CaptionForm form = CaptionForm::None;
    std::string text;      // unescaped, line breaks as CR LF, "&" as itself
    std::string fontName;  // empty: the window's font
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool strikeout = false;
    bool underline = false;
    std::uint32_t textColour = 0xFFFFFFFF;  // 0xAARRGGBB
    bool opaque = false;                    // with a background colour
    std::uint32_t backColour = 0xFF000000;  // the background colour when opaque
    long long xCode = 0;                    // where the caption goes (position codes or pixels)
    long long yCode = 0;
    ScrollDirection scroll;
};

inline constexpr int kDefaultCaptionPointSize = 8;
// Larger sizes make no sense on any screen and would only exhaust memory when rendered.
inline constexpr int kMaxCaptionPointSize = 1000;

CaptionStyle CaptionStyleOf(const CaptionFields& fields, bool previewMode);

// In preview mode a size above 8 points becomes a third of it in whole points, never below 8.
int PreviewPointSize(int pointSize);

// Both caption position fields when both are set, else centre / bottom.
struct CaptionCodes {
    long long x = 0;
    long long y = 0;
};
CaptionCodes CaptionPositionCodes(std::string_view captionPositionX,
                                  std::string_view captionPositionY);

// The colour that a shaped caption's box is filled with and cut away: black, or white when the
// text itself is black.
std::uint32_t ShapedCaptionKeyColour(std::uint32_t textColour);

}  // namespace tess::render
