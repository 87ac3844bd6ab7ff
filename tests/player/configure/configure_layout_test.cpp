/*
 * Checks the pure rules behind the configure dialog: which frame and form to use for what the
 * creator supplied, the contact texts, the twip geometry of the normal and compact forms, fitting
 * and placing the logo, and reading and writing the player settings. Everything is measured in
 * twips and runs on a memory settings store, without widgets.
 */
#include "player/configure/configure_layout.h"

#include <gtest/gtest.h>

#include "player/configure/player_settings.h"

namespace tess {
namespace {

TEST(ChooseConfigureContent, ShowsWhatTheCreatorGave) {
    struct Case {
        bool info, logo;
        ConfigureFrame frame;
        // Product colours are used only in the last case, when the creator gave neither contact
        // information nor a logo.
        bool tabs, compact, productColours;
    } cases[] = {
        {true, true, ConfigureFrame::Creator, true, false, false},
        {false, true, ConfigureFrame::Creator, false, true, false},
        {true, false, ConfigureFrame::Contact, false, true, false},
        {false, false, ConfigureFrame::Product, false, true, true},
    };
    for (const Case& c : cases) {
        ConfigureChoice choice = ChooseConfigureContent(c.info, c.logo);
        EXPECT_EQ(choice.Shown, c.frame) << c.info << c.logo;
        EXPECT_EQ(choice.TabsVisible, c.tabs) << c.info << c.logo;
        EXPECT_EQ(choice.Compact, c.compact) << c.info << c.logo;
        EXPECT_EQ(choice.ProductColours, c.productColours) << c.info << c.logo;
    }
}

// The marker becomes "\r\n" only in the address (index 5) and additional information (index 6);
// the name keeps it as stored. Fields holding only blanks do not count as contact information.
TEST(ContactTexts, RestoreLineBreaksOfTheTwoMultiLineBoxesOnly) {
    SaverOptions options;
    options.Name = "Ann|*{!VBCRLF!}*ASC-13*|";
    options.Address = "1 Main St|*{!VBCRLF!}*ASC-13*|Springfield";
    options.AdditionalInfo = "a|*{!VBCRLF!}*ASC-13*|b";
    auto texts = ContactTexts(options);
    EXPECT_EQ(texts[0], options.Name);
    EXPECT_EQ(texts[5], "1 Main St\r\nSpringfield");
    EXPECT_EQ(texts[6], "a\r\nb");
    EXPECT_TRUE(ContactInfoPresent(texts));
    EXPECT_FALSE(ContactInfoPresent(ContactTexts(SaverOptions{})));
    SaverOptions blanks;
    blanks.Phone = "   ";
    EXPECT_FALSE(ContactInfoPresent(ContactTexts(blanks)));
}

// The compact form moves the frame from 720 up to 180 and the OK row to 5300, and the dialog
// becomes 600 twips shorter; Mute sits one failed-controls box height plus 30 below that row.
TEST(ConfigureLayout, CompactFormMovesTheFrameAndTheBoxesUp) {
    const ConfigureGeometry normal = ConfigureLayout(false);
    const ConfigureGeometry compact = ConfigureLayout(true);
    EXPECT_EQ(normal.Frame.Left, 180);
    EXPECT_EQ(normal.Frame.Top, 720);
    EXPECT_EQ(compact.Frame.Top, 180);
    EXPECT_EQ(compact.Ok.Top, 5300);
    EXPECT_EQ(compact.FailedControls.Top, 5300);
    EXPECT_EQ(compact.Mute.Top, 5300 + compact.FailedControls.Height + 30);
    EXPECT_EQ(compact.ShuffleSlides.Top, compact.FailedControls.Top);
    EXPECT_EQ(compact.ShuffleMusic.Top, compact.Mute.Top);
    EXPECT_EQ(compact.DialogHeight, normal.DialogHeight - 600);
    // Everything stays inside the dialog in both forms.
    for (const ConfigureGeometry& g : {normal, compact})
        for (const TwipRect& r :
             {g.Frame, g.FailedControls, g.Mute, g.ShuffleSlides, g.ShuffleMusic, g.Ok}) {
            EXPECT_LE(r.Left + r.Width, g.DialogWidth);
            EXPECT_LE(r.Top + r.Height, g.DialogHeight);
        }
}

// A picture smaller than the box in both directions is kept. Otherwise one factor scales both
// sides: 12200 x 1000 is halved to 6100 x 500 by the width, 1000 x 6000 halved to 500 x 3000 by
// the height, and 9150 x 4500 reaches both bounds at two thirds. A zero width yields 0 x 0.
TEST(FitLogo, KeepsSmallPicturesAndScalesLargeOnesInProportion) {
    const int dialog = 6300;  // the box is 6100 x 3000
    struct Case {
        TwipSize picture, logo;
    } cases[] = {
        {{1500, 1500}, {1500, 1500}}, {{6099, 2999}, {6099, 2999}},
        {{6100, 100}, {6100, 100}},    // as wide as the box: scaled, to the same size
        {{12200, 1000}, {6100, 500}},  // wider in proportion: bound by the width
        {{1000, 6000}, {500, 3000}},   // taller: bound by the height
        {{9150, 4500}, {6100, 3000}},  // exactly the box's proportions
        {{0, 100}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitLogo(c.picture, dialog), c.logo) << c.picture.Width << "x" << c.picture.Height;
}

TEST(PlaceLogo, CentresInTheFrameThenShifts) {
    // Centring alone would give (5940 - 1000) / 2 = 2470 and (4380 - 600) / 2 = 1890; the expected
    // 2560, 2070 is that point shifted by 90 and 180.
    EXPECT_EQ(PlaceLogo({1000, 600}, {5940, 4380}), (TwipRect{2560, 2070, 1000, 600}));
}

TEST(PlayerSettings, ReadWhatWasStoredAndTreatNonNumbersAsZero) {
    auto store = MakeMemorySettingsStore();
    EXPECT_FALSE(ReadPlayerSettings(*store, "Show").Mute);
    // A non-number such as "abc" reads as false, like a missing value.
    store->Write("Show", "frmConfigure", "Mute", "abc");
    store->Write("Show", "frmConfigure", "ShuffleSlides", "1");
    PlayerSettings read = ReadPlayerSettings(*store, "Show");
    EXPECT_FALSE(read.Mute);
    EXPECT_TRUE(read.ShuffleSlides);

    PlayerSettings written;
    written.Mute = true;
    written.DontDisplayFailedControls = true;
    // All fields are written, so ShuffleSlides turns back to "0" over the earlier "1".
    WritePlayerSettings(*store, "Show", written);
    EXPECT_EQ(store->Read("Show", "frmConfigure", "Mute"), "1");
    EXPECT_EQ(store->Read("Show", "frmConfigure", "ShuffleSlides"), "0");
    // Another copy under another name keeps its own settings.
    EXPECT_FALSE(ReadPlayerSettings(*store, "Show2").Mute);
    PlayerSettings again = ReadPlayerSettings(*store, "Show");
    EXPECT_TRUE(again.Mute);
    EXPECT_TRUE(again.DontDisplayFailedControls);
    EXPECT_FALSE(again.ShuffleMusic);
}

}  // namespace
}  // namespace tess
