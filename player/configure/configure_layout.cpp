/*
 * Computes, in twips and without any widgets, what the configure dialog shows and where.
 * ContactTexts and ContactInfoPresent produce the contact flag that ChooseConfigureContent
 * combines with the logo flag to pick the frame, tabs and form. ConfigureLayout gives every
 * control's rectangle in either form, and FitInBox, FitLogo and PlaceLogo scale the logo and
 * centre it in the frame.
 */
#include "player/configure/configure_layout.h"

#include <cmath>

#include "common/records.h"
#include "common/text.h"

namespace tess {

namespace {

constexpr int kDialogWidth = 6300;
constexpr int kDialogHeight = 6480;
constexpr int kCompactRise = 600;
constexpr int kFrameLeft = 180;
constexpr int kFrameTop = 720;
constexpr int kCompactFrameTop = 180;
constexpr int kCheckHeight = 255;
constexpr int kCheckGap = 30;
constexpr int kCompactOkTop = 5300;
constexpr int kLogoHeight = 3000;
constexpr int kLogoMargin = 200;

}  // namespace

// The defaults give Product, no tabs and the compact form. Only a logo together with contact
// details gives the full form with both tabs.
ConfigureChoice ChooseConfigureContent(bool hasInfo, bool hasLogo) {
    ConfigureChoice choice;
    if (hasInfo && hasLogo) {
        choice.Shown = ConfigureFrame::Creator;
        choice.TabsVisible = true;
        choice.Compact = false;
    } else if (hasLogo) {
        choice.Shown = ConfigureFrame::Creator;
    } else if (hasInfo) {
        choice.Shown = ConfigureFrame::Contact;
    } else {
        choice.Shown = ConfigureFrame::Product;
        choice.ProductColours = true;
    }
    return choice;
}

std::array<std::string, 7> ContactTexts(const SaverOptions& options) {
    return {options.Name,
            options.BusinessName,
            options.WebSite,
            options.Email,
            options.Phone,
            ReplaceAll(options.Address, kLineBreakToken, kCrLf),
            ReplaceAll(options.AdditionalInfo, kLineBreakToken, kCrLf)};
}

// The seven texts are joined and then trimmed, so the result is true only when something remains
// after TrimBlanks.
bool ContactInfoPresent(const std::array<std::string, 7>& texts) {
    std::string joined;
    for (const std::string& text : texts)
        joined += text;
    return !TrimBlanks(joined).empty();
}

ConfigureGeometry ConfigureLayout(bool compact) {
    ConfigureGeometry g;
    g.DialogWidth = kDialogWidth;
    g.DialogHeight = kDialogHeight;
    g.FirstTab = {kFrameLeft, 180, 1500, 375};
    g.SecondTab = {kFrameLeft + 1560, 180, 2100, 375};
    // The frame is 5940 by 4380 twips, which is the dialog width less 180 on each side.
    g.Frame = {kFrameLeft, kFrameTop, kDialogWidth - 2 * kFrameLeft, 4380};
    g.FailedControls = {kFrameLeft, 5220, 2500, kCheckHeight};
    g.Mute = {kFrameLeft, 5520, 2500, kCheckHeight};
    g.ShuffleSlides = {2760, 5220, 1800, kCheckHeight};
    g.ShuffleMusic = {2760, 5520, 1800, kCheckHeight};
    g.Ok = {4800, 5880, 1215, 375};
    // The compact form moves the frame up 540 twips to 180. It puts OK and the first check-box row
    // at 5300 and the second row at 5300 + 255 + 30 = 5585, and shortens the dialog to 5880.
    if (compact) {
        g.Frame.Top = kCompactFrameTop;
        g.Ok.Top = kCompactOkTop;
        g.FailedControls.Top = g.Ok.Top;
        g.Mute.Top = g.FailedControls.Top + g.FailedControls.Height + kCheckGap;
        g.ShuffleSlides.Top = g.FailedControls.Top;
        g.ShuffleMusic.Top = g.Mute.Top;
        g.DialogHeight -= kCompactRise;
    }
    return g;
}

TwipSize FitInBox(TwipSize picture, TwipSize box) {
    // Any size of zero or less gives 0 by 0, which avoids dividing by a zero height.
    if (picture.Width <= 0 || picture.Height <= 0 || box.Width <= 0 || box.Height <= 0)
        return {0, 0};
    // The comparison is strict, so a side equal to the box goes through the scaling. For example,
    // 6100 by 1000 in 6100 by 3000 has ratio 6.1 above 2.03 and comes back as 6100 by lround(1000)
    // = 1000.
    if (picture.Width < box.Width && picture.Height < box.Height)
        return picture;
    const double pictureRatio = static_cast<double>(picture.Width) / picture.Height;
    const double boxRatio = static_cast<double>(box.Width) / box.Height;
    // A picture relatively wider than the box takes the full width, and any other takes the full
    // height. For example, 7500 by 4500 in 6100 by 3000 has ratio 1.67 below 2.03 and gives
    // lround(3000 * 1.67) = 5000 by 3000.
    if (pictureRatio > boxRatio)
        return {box.Width, static_cast<int>(std::lround(box.Width / pictureRatio))};
    return {static_cast<int>(std::lround(box.Height * pictureRatio)), box.Height};
}

TwipSize FitLogo(TwipSize picture, int dialogWidth) {
    return FitInBox(picture, {dialogWidth - kLogoMargin, kLogoHeight});
}

TwipRect PlaceLogo(TwipSize logo, TwipSize frame) {
    // Integer division rounds toward zero. For example, 5000 by 3000 in a 5940 by 4380 frame is
    // placed at 470 + 90 = 560 and 690 + 180 = 870.
    return {(frame.Width - logo.Width) / 2 + 90, (frame.Height - logo.Height) / 2 + 180, logo.Width,
            logo.Height};
}

}  // namespace tess
