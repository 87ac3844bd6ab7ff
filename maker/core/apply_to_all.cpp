/*
 * Builds the confirmation text of each apply-to-all section and writes that section's values into
 * every slide record. Each section pairs a Confirmation function, whose text the caller shows,
 * with an Apply function that overwrites fixed fields of each Record in place. Both functions read
 * the same values struct. The caption section works per check box: InitialCaptionItems gives the
 * starting ticks, CaptionItemText labels each box, and ApplyCaptionItemsToAll writes only the
 * fields of ticked boxes.
 */
#include "maker/core/apply_to_all.h"

#include <cmath>

#include "common/record_text.h"
#include "common/records.h"
#include "common/text.h"
#include "maker/core/property_codes.h"

namespace tess::maker {

namespace {

constexpr std::string_view kCrLf = "\r\n";
// The number of characters of the message's first line shown in its check box before "..." is
// added.
constexpr std::size_t kMessageShown = 20;

std::string YesNo(bool yes) {
    return yes ? "Yes" : "No";
}

// Rounds to the nearest whole twip, with halves away from zero. For example, 100 pixels at 15
// twips per pixel give "1500", and 7 pixels at 6.6667 give "47".
std::string Twips(int pixels, double twipsPerPixel) {
    return std::to_string(std::llround(pixels * twipsPerPixel));
}

// The question ends with a blank line, so each caller appends its value lines directly.
std::string Question(std::string_view section) {
    return "Do you want to apply the following '" + std::string(section) + "' to all slides?" +
           std::string(kCrLf) + std::string(kCrLf);
}

// The first `count` characters of UTF-8 text, never splitting a character.
std::string FirstCharacters(std::string_view text, std::size_t count, bool& cut) {
    // Counts only bytes that are not UTF-8 continuation bytes (10xxxxxx) and stops at the lead
    // byte of character count + 1. For "héllo" with count 2 it stops at byte 3 and returns "hé",
    // and it sets cut because bytes remain.
    std::size_t at = 0;
    std::size_t characters = 0;
    while (at < text.size()) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            if (characters == count)
                break;
            ++characters;
        }
        ++at;
    }
    cut = at < text.size();
    return std::string(text.substr(0, at));
}

std::string SetBit(std::string_view effects, bool on) {
    // A negative stored value is treated as 0. Only the fontOwnWindow bit changes; all other
    // effect bits are kept.
    long long bits = std::max(0LL, LenientInteger(effects));
    bits = on ? (bits | fontOwnWindow) : (bits & ~static_cast<long long>(fontOwnWindow));
    return std::to_string(bits);
}

}  // namespace

std::string BackgroundConfirmation(const BackgroundValues& values) {
    std::string text = Question("Background");
    if (values.picture) {
        // Only pictureSize 1 and 2 are named; every other value, 100 included, reads as Stretch.
        const std::string size = values.pictureSize == 1   ? "Center"
                                 : values.pictureSize == 2 ? "Tiled"
                                                           : "Stretch";
        return text + "Picture: " + values.picturePath + std::string(kCrLf) + "Size: " + size;
    }
    return text + "Color: " + ColourName(values.colour) + std::string(kCrLf) +
           "Color 2: " + ColourName(values.colour2) + std::string(kCrLf) +
           "Shape: " + values.shapeEntry + std::string(kCrLf) + "Mirror: " + YesNo(values.mirror) +
           std::string(kCrLf) + std::string(kCrLf) +
           "* Color table consists of Red, Green and Blue, with a minimum value of 0 and maximum "
           "of 255 for each color.";
}

void ApplyBackgroundToAll(std::vector<Record>& slides, const BackgroundValues& values) {
    for (Record& slide : slides) {
        // A picture background keeps each slide's colours and shape. A colour background clears
        // the picture path and leaves the stored picture size as it was.
        if (values.picture) {
            slide[kSlideBackPicture] = values.picturePath;
            slide[kSlideBackPictureSize] = std::to_string(values.pictureSize);
        } else {
            slide[kSlideBackColor] = std::to_string(values.colour);
            slide[kSlideBackColor2] = std::to_string(values.colour2);
            slide[kSlideShape] = std::to_string(GetDirection(values.shapeEntry, values.mirror));
            slide[kSlideBackPicture].clear();
        }
    }
}

std::string SizeConfirmation(const SizeValues& values) {
    std::string text = Question("Size");
    switch (values.setting) {
        case sizeOriginal:
            return text + "Size: Original size";
        case sizeTile:
            return text + "Size: Tiled" + std::string(kCrLf) + std::string(kCrLf) +
                   "* Tiling is available to images only, non-image slides will not be affected.";
        case sizeStretch:
            return text + "Size: Stretch " + std::to_string(values.percent) + "%" +
                   std::string(kCrLf) + "Keep proportional: " + YesNo(values.proportional);
        // Covers sizeCustom and any unlisted setting, matching the default branch of
        // ApplySizeToAll.
        default:
            return text + "Size: X: " + std::to_string(values.widthPixels) +
                   "; Y:" + std::to_string(values.heightPixels);
    }
}

void ApplySizeToAll(std::vector<Record>& slides, const SizeValues& values) {
    for (Record& slide : slides) {
        switch (values.setting) {
            case sizeOriginal:
                slide[kSlideSizeSetting] = std::to_string(sizeOriginal);
                break;
            case sizeTile:
                // Only slides whose media kind has the picture bit get Tile; every other slide
                // keeps the size setting it had, as the confirmation text warns.
                if ((MediaKindOf(slide[kSlideName]) & kindPicture) != 0)
                    slide[kSlideSizeSetting] = std::to_string(sizeTile);
                break;
            case sizeStretch:
                // The stored setting is a sum of two codes: sizeStretch plus sizeProportional or
                // sizeCustom. The percentage goes into the width field.
                slide[kSlideSizeSetting] = std::to_string(
                    sizeStretch + (values.proportional ? sizeProportional : sizeCustom));
                slide[kSlideWidth] = std::to_string(values.percent);
                break;
            default:
                slide[kSlideSizeSetting] = std::to_string(sizeCustom);
                // The custom branch stores twips, converted from the pixels the user entered.
                slide[kSlideWidth] = Twips(values.widthPixels, values.twipsPerPixel);
                slide[kSlideHeight] = Twips(values.heightPixels, values.twipsPerPixel);
                break;
        }
    }
}

std::string SlidePositionConfirmation(const SlidePositionValues& values) {
    std::string place = values.custom ? "X: " + std::to_string(values.xPixels) +
                                            "; Y: " + std::to_string(values.yPixels)
                                      : values.entry;
    return Question("Slide Position") + "Position: " + place + std::string(kCrLf) +
           "Bring to Front: " + YesNo(!values.captionInFront);
}

void ApplySlidePositionToAll(std::vector<Record>& slides, const SlidePositionValues& values) {
    // Looked up once for all slides; in custom mode the codes go unused.
    const PositionCodes codes = GetSlidePosition(values.entry);
    for (Record& slide : slides) {
        slide[kSlideX] =
            values.custom ? Twips(values.xPixels, values.twipsPerPixel) : std::to_string(codes.x);
        slide[kSlideY] =
            values.custom ? Twips(values.yPixels, values.twipsPerPixel) : std::to_string(codes.y);
        // The caption's in-front flag sets or clears the bit, and the slide's other effect bits
        // stay as they were.
        slide[kSlideFontEffects] = SetBit(slide[kSlideFontEffects], values.captionInFront);
    }
}

std::string TransitionConfirmation(const TransitionValues& values) {
    return Question("Transition") + "Transition time: " + std::to_string(values.seconds) +
           " second(s)" + std::string(kCrLf) + "Finish entire clip: " + YesNo(values.finish) +
           std::string(kCrLf) + "Transition Effect: " + values.effect + std::string(kCrLf) +
           std::string(kCrLf) +
           "* If 'Finish entire clip' is applied to slides that don't support it, the "
           "transition time will apply.";
}

void ApplyTransitionToAll(std::vector<Record>& slides, const TransitionValues& values) {
    for (Record& slide : slides) {
        slide[kSlideTime] =
            values.finish ? std::string(kFinishClipTime) : std::to_string(values.seconds);
        slide[kSlideExtraValue0] = values.effect;
    }
}

CaptionItems InitialCaptionItems(int mode) {
    CaptionItems items(kCaptionItemCount, false);
    // Ticks an inclusive range of boxes and relies on the enum order. Mode 0 ticks Message, Scroll
    // direction and Scroll rate. Mode 1 ticks Font name through Background, and mode 2 ticks
    // Position and In front. Any other mode ticks none.
    auto tick = [&items](int first, int last) {
        for (int i = first; i <= last; ++i)
            items[static_cast<std::size_t>(i)] = true;
    };
    if (mode == 0)
        tick(itemMessage, itemScrollRate);
    else if (mode == 1)
        tick(itemFontName, itemBackground);
    else if (mode == 2)
        tick(itemPosition, itemInFront);
    return items;
}

std::string EffectsValueText(const CaptionValues& values) {
    const std::string effects =
        GetFontEfffects(values.bold, values.italic, values.underline, values.strikeout);
    return effects.empty() ? "None" : effects;
}

std::string CaptionItemText(CaptionItem item, const CaptionValues& values) {
    switch (item) {
        case itemMessage: {
            // CR LF pairs become LF first, so the cut at the first CR or LF also stops at a lone
            // CR. "Hello\r\nWorld" shows as "&Message: Hello"; a 25-character first line shows its
            // first 20 characters and "...".
            const std::string unix = ReplaceAll(values.message, kCrLf, "\n");
            const std::string_view firstLine =
                std::string_view(unix).substr(0, unix.find_first_of("\r\n"));
            bool cut = false;
            std::string shown = FirstCharacters(firstLine, kMessageShown, cut);
            return "&Message: " + shown + (cut ? "..." : "");
        }
        case itemScrollDirection:
            return "Scrolling &Direction: " + values.scrollEntry;
        case itemScrollRate:
            return "Scrolling &Rate: " + std::to_string(values.scrollRate) + "%";
        case itemFontName:
            return "&Font Name: " + values.fontName;
        case itemFontSize:
            return "Font &Size: " + values.fontSize;
        case itemEffects:
            return "&Effects:";
        case itemForeground:
            return "&Foreground Color: " + ColourName(values.foreColour);
        case itemBackground:
            return "&Background Color: " + (values.transparent ? std::string("Transparent")
                                                               : ColourName(values.backColour));
        case itemPosition:
            return "&Position: " + (values.customPosition
                                        ? "X: " + std::to_string(values.positionX) +
                                              "; Y: " + std::to_string(values.positionY)
                                        : values.positionEntry);
        case itemInFront:
            return "Bring &to Front: " + YesNo(values.inFront);
        default:
            return {};
    }
}

void ApplyCaptionItemsToAll(std::vector<Record>& slides, const CaptionValues& values,
                            const CaptionItems& ticked) {
    auto on = [&ticked](CaptionItem item) {
        // An item beyond the end of a shorter `ticked` counts as unticked.
        return static_cast<std::size_t>(item) < ticked.size() && ticked[item];
    };
    const bool noScrolling = values.scrollEntry == kNoScrolling;
    // The marquee value is worked out once for all slides; with the no-scrolling entry the field
    // is written empty.
    const std::string marquee =
        noScrolling ? std::string()
                    : std::to_string(MarqueeValue(values.scrollEntry, values.scrollRate));
    const FontStyle style{values.bold, values.italic, values.underline, values.strikeout, false};
    const PositionCodes codes = GetCaptionPosition(values.positionEntry);
    for (Record& slide : slides) {
        if (on(itemMessage))
            slide[kSlideMessage] = EscapeCaption(values.message);
        // Direction and rate share one field, so ticking either box writes both.
        if (on(itemScrollDirection) || on(itemScrollRate))
            slide[kSlideMarquee] = marquee;
        if (on(itemFontName))
            slide[kSlideFont] = values.fontName;
        if (on(itemFontSize))
            slide[kSlideFontSize] = values.fontSize;
        if (on(itemEffects))
            slide[kSlideFontEffects] = std::to_string(FontEffectsValue(style));
        if (on(itemForeground))
            slide[kSlideFontColor] = std::to_string(values.foreColour);
        // Transparent is stored as an empty colour.
        if (on(itemBackground))
            slide[kSlideFontColor2] = values.transparent ? "" : std::to_string(values.backColour);
        if (on(itemPosition)) {
            slide[kSlideCaptionPositionX] =
                values.customPosition ? std::to_string(values.positionX) : std::to_string(codes.x);
            slide[kSlideCaptionPositionY] =
                values.customPosition ? std::to_string(values.positionY) : std::to_string(codes.y);
        }
        // Runs after the Effects step, which rewrites the whole effects field. Setting the bit
        // afterwards keeps the in-front choice when both boxes are ticked.
        if (on(itemInFront))
            slide[kSlideFontEffects] = SetBit(slide[kSlideFontEffects], values.inFront);
    }
}

}  // namespace tess::maker
