// What the configure dialog shows and where, in twips: the choice between the creator's logo,
// the contact details and the product frame, the compact form, and the logo's scaling.
#pragma once

#include <string>

#include "player/payload/payload_tables.h"

namespace tess {

enum class ConfigureFrame { Creator, Contact, Product };

struct ConfigureChoice {
    ConfigureFrame Shown = ConfigureFrame::Product;
    bool TabsVisible = false;  // both tabs; shown only with a logo and contact details
    bool Compact = true;
    bool ProductColours = false;
};

// `hasInfo`: the seven contact texts joined are not blank; `hasLogo`: a logo file was extracted.
ConfigureChoice ChooseConfigureContent(bool hasInfo, bool hasLogo);

// The contact texts of boxes 0-6 from the options, with the line-break token of the two
// multi-line texts turned into CR LF.
std::array<std::string, 7> ContactTexts(const SaverOptions& options);
bool ContactInfoPresent(const std::array<std::string, 7>& texts);

struct TwipRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TwipRect&) const = default;
};

// The dialog's controls in twips, in the normal or the compact form.
struct ConfigureGeometry {
    int DialogWidth = 0;
    int DialogHeight = 0;
    TwipRect FirstTab, SecondTab;
    TwipRect Frame;  // every frame has this place and size
    TwipRect FailedControls, Mute, ShuffleSlides, ShuffleMusic, Ok;
};

ConfigureGeometry ConfigureLayout(bool compact);

struct TwipSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TwipSize&) const = default;
};

// A picture in a box (any one unit): kept when smaller than the box in both directions,
// otherwise scaled to fit with its proportions (full width when it is wider than the box).
TwipSize FitInBox(TwipSize picture, TwipSize box);

// The logo box: the picture keeps its size when it is smaller than the box (the dialog's width
// less 200 by 3000) in both directions; otherwise it is scaled to fit with its proportions.
TwipSize FitLogo(TwipSize picture, int dialogWidth);

// The box centred in the Creator frame, then 90 twips right and 180 down.
TwipRect PlaceLogo(TwipSize logo, TwipSize frame);

}  // namespace tess
