// Apply to all: the confirmation text of each section and exactly the fields it writes into
// every slide. The callers turn the new list into one edit step, so one apply-to-all is one
// undo.
#pragma once

#include <string>
#include <vector>

#include "common/project_model.h"

namespace tess::maker {

// `cmdApplyAll` sections (the twin buttons 7 to 13 count as index - 7).
enum class ApplySection {
    Background = 0,
    Message = 1,
    Font = 2,
    Size = 3,
    SlidePosition = 4,
    CaptionPosition = 5,
    Transition = 6
};

struct BackgroundValues {
    bool picture = false;
    long long colour = 0;
    long long colour2 = 0;
    std::string shapeEntry;
    bool mirror = false;
    std::string picturePath;
    int pictureSize = 100;  // 100 stretch, 1 centre, 2 tile
};
std::string BackgroundConfirmation(const BackgroundValues& values);
void ApplyBackgroundToAll(std::vector<Record>& slides, const BackgroundValues& values);

struct SizeValues {
    int setting = 1;  // sizeCustom, sizeOriginal, sizeTile or sizeStretch
    int percent = 90;
    bool proportional = false;
    int widthPixels = 0;
    int heightPixels = 0;
    double twipsPerPixel = 15;
};
std::string SizeConfirmation(const SizeValues& values);
// Tile reaches only slides whose media is a picture.
void ApplySizeToAll(std::vector<Record>& slides, const SizeValues& values);

struct SlidePositionValues {
    bool custom = false;
    std::string entry;  // when pre-defined
    int xPixels = 0;    // when custom
    int yPixels = 0;
    double twipsPerPixel = 15;
    bool captionInFront = false;  // the caption's Bring to Front (the slide's is its opposite)
};
std::string SlidePositionConfirmation(const SlidePositionValues& values);
void ApplySlidePositionToAll(std::vector<Record>& slides, const SlidePositionValues& values);

struct TransitionValues {
    int seconds = 6;
    bool finish = false;
    std::string effect;
};
std::string TransitionConfirmation(const TransitionValues& values);
void ApplyTransitionToAll(std::vector<Record>& slides, const TransitionValues& values);

// The caption's values as `frmApplyToAll` shows and writes them.
struct CaptionValues {
    std::string message;  // as typed, CR LF line breaks
    std::string scrollEntry;
    int scrollRate = 5;
    std::string fontName;
    std::string fontSize;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    long long foreColour = 16777215;
    bool transparent = true;
    long long backColour = 0;
    bool customPosition = false;
    std::string positionEntry;
    int positionX = 0;  // pixels, stored as they are
    int positionY = 0;
    bool inFront = false;
};

// The window's check boxes, in the order shown.
enum CaptionItem : int {
    itemMessage,
    itemScrollDirection,
    itemScrollRate,
    itemFontName,
    itemFontSize,
    itemEffects,
    itemForeground,
    itemBackground,
    itemPosition,
    itemInFront,
    kCaptionItemCount
};
using CaptionItems = std::vector<bool>;  // kCaptionItemCount flags

// The boxes ticked at first: mode 0 message, 1 font, 2 caption position.
CaptionItems InitialCaptionItems(int mode);
// The caption of each box ("&Message: Hello...", "Font &Size: 12", ...); the Effects box's
// caption is "&Effects:" and its value is EffectsValueText.
std::string CaptionItemText(CaptionItem item, const CaptionValues& values);
std::string EffectsValueText(const CaptionValues& values);
void ApplyCaptionItemsToAll(std::vector<Record>& slides, const CaptionValues& values,
                            const CaptionItems& ticked);

}  // namespace tess::maker
