/*
 * Checks the 'apply to all slides' actions: each takes a values struct, produces a confirmation
 * text for the user, and writes chosen fields into every slide record while leaving the rest as
 * they are. ThreeSlides supplies a picture, a video and a flash slide with preset effects, back
 * picture and message, so both overwritten and kept fields can be seen. Captions apply only the
 * items ticked in a CaptionItems vector, whose first ticks depend on a mode number.
 */
#include "maker/core/apply_to_all.h"

#include <gtest/gtest.h>

#include "common/record_text.h"
#include "common/records.h"

namespace tess::maker {
namespace {

// All three slides share the same starting values, so a test can tell which fields an apply call
// changed.
std::vector<Record> ThreeSlides() {
    std::vector<Record> slides(3, MakeSlideRecord());
    slides[0][kSlideName] = "a.jpg";
    slides[1][kSlideName] = "clip.avi";
    slides[2][kSlideName] = "movie.swf";
    for (Record& slide : slides) {
        slide[kSlideFontEffects] = "3";  // bold + italic, behind
        slide[kSlideBackPicture] = "/old.png";
        slide[kSlideMessage] = "old";
    }
    return slides;
}

TEST(ApplyToAllTest, BackgroundColoursAndPicture) {
    // The first field false selects colours: the confirmation names 255 Red and 16777215 White,
    // and the mirror flag prints Yes.
    BackgroundValues colours{false, 255, 16777215, "Circle", true, "", 100};
    EXPECT_EQ(BackgroundConfirmation(colours),
              "Do you want to apply the following 'Background' to all slides?\r\n\r\nColor: "
              "Red\r\nColor 2: White\r\nShape: Circle\r\nMirror: Yes\r\n\r\n* Color table "
              "consists of Red, Green and Blue, with a minimum value of 0 and maximum of 255 for "
              "each color.");
    auto slides = ThreeSlides();
    // Applying colours writes both colour numbers and a shape code and clears the back picture.
    ApplyBackgroundToAll(slides, colours);
    for (const Record& slide : slides) {
        EXPECT_EQ(slide[kSlideBackColor], "255");
        EXPECT_EQ(slide[kSlideBackColor2], "16777215");
        EXPECT_EQ(slide[kSlideShape], "65540");
        EXPECT_EQ(slide[kSlideBackPicture], "");
    }
    // With the first field true, the picture path and size 2 are applied, and the text calls size
    // 2 'Tiled'.
    BackgroundValues picture{true, 0, 0, "", false, "/p/sky.jpg", 2};
    EXPECT_EQ(BackgroundConfirmation(picture),
              "Do you want to apply the following 'Background' to all slides?\r\n\r\nPicture: "
              "/p/sky.jpg\r\nSize: Tiled");
    ApplyBackgroundToAll(slides, picture);
    EXPECT_EQ(slides[1][kSlideBackPicture], "/p/sky.jpg");
    EXPECT_EQ(slides[1][kSlideBackPictureSize], "2");
    EXPECT_EQ(slides[1][kSlideBackColor], "255");  // colours are left as they are
}

TEST(ApplyToAllTest, SizeEachSettingAndTileOnlyForPictures) {
    struct Case {
        SizeValues values;
        const char* text;
        std::vector<std::string> settings;
        const char* width;
        const char* height;
    };
    const char* kQuestion = "Do you want to apply the following 'Size' to all slides?\r\n\r\n";
    // Settings are listed per slide (picture, video, flash); the tiled case writes only to the
    // picture and blanks the others, and the last case multiplies pixels by the sixth field: 250 x
    // 15 = 3750 and 375 x 15 = 5625.
    const Case cases[] = {
        {{1, 90, false, 0, 0, 15}, "Size: Original size", {"1", "1", "1"}, "", ""},
        {{2, 90, false, 0, 0, 15},
         "Size: Tiled\r\n\r\n* Tiling is available to images only, non-image slides will not be "
         "affected.",
         {"2", "", ""},
         "",
         ""},
        {{8, 75, true, 0, 0, 15},
         "Size: Stretch 75%\r\nKeep proportional: Yes",
         {"12", "12", "12"},
         "75",
         ""},
        {{0, 90, false, 250, 375, 15}, "Size: X: 250; Y:375", {"0", "0", "0"}, "3750", "5625"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SizeConfirmation(c.values), std::string(kQuestion) + c.text);
        auto slides = ThreeSlides();
        ApplySizeToAll(slides, c.values);
        for (std::size_t i = 0; i < slides.size(); ++i) {
            EXPECT_EQ(slides[i][kSlideSizeSetting], c.settings[i]);
            EXPECT_EQ(slides[i][kSlideWidth], c.width);
            EXPECT_EQ(slides[i][kSlideHeight], c.height);
            EXPECT_EQ(slides[i][kSlideX], "");  // the position is not touched
        }
    }
}

TEST(ApplyToAllTest, SlidePositionSetsCodesOrTwipsAndOnlyTheFrontBit) {
    // The last field true prints 'Bring to Front: No' and raises the font effects from 3 to 19;
    // false prints Yes and brings them back to 3, so only that bit changes.
    SlidePositionValues entry{false, "Top Left", 0, 0, 15, true};
    EXPECT_EQ(SlidePositionConfirmation(entry),
              "Do you want to apply the following 'Slide Position' to all slides?\r\n\r\nPosition: "
              "Top Left\r\nBring to Front: No");
    auto slides = ThreeSlides();
    ApplySlidePositionToAll(slides, entry);
    // A named position stores fixed codes in X and Y.
    EXPECT_EQ(slides[0][kSlideX], "524288");
    EXPECT_EQ(slides[0][kSlideY], "131072");
    EXPECT_EQ(slides[0][kSlideFontEffects], "19");
    SlidePositionValues custom{true, "", -10, 20, 15, false};
    EXPECT_EQ(SlidePositionConfirmation(custom),
              "Do you want to apply the following 'Slide Position' to all slides?\r\n\r\nPosition: "
              "X: -10; Y: 20\r\nBring to Front: Yes");
    // A custom position is multiplied by the fifth field, keeping the sign: -10 x 15 = -150 and 20
    // x 15 = 300.
    ApplySlidePositionToAll(slides, custom);
    EXPECT_EQ(slides[2][kSlideX], "-150");
    EXPECT_EQ(slides[2][kSlideY], "300");
    EXPECT_EQ(slides[2][kSlideFontEffects], "3");
}

TEST(ApplyToAllTest, TransitionStoresFinishEverywhere) {
    // With 'Finish entire clip' set, every slide stores the time -1 instead of the 6 seconds.
    TransitionValues values{6, true, "Wipe left"};
    EXPECT_EQ(TransitionConfirmation(values),
              "Do you want to apply the following 'Transition' to all slides?\r\n\r\nTransition "
              "time: 6 second(s)\r\nFinish entire clip: Yes\r\nTransition Effect: Wipe "
              "left\r\n\r\n* If 'Finish entire clip' is applied to slides that don't support it, "
              "the transition time will apply.");
    auto slides = ThreeSlides();
    ApplyTransitionToAll(slides, values);
    for (const Record& slide : slides) {
        EXPECT_EQ(slide[kSlideTime], "-1");  // also for the picture, which cannot finish
        EXPECT_EQ(slide[kSlideExtraValue0], "Wipe left");
    }
    // Without that flag the time is stored as given, here 75.
    ApplyTransitionToAll(slides, {75, false, "None (default)"});
    EXPECT_EQ(slides[0][kSlideTime], "75");
}

TEST(ApplyToAllTest, CaptionItemsTextsModesAndWrites) {
    CaptionValues values;
    // The message holds a ';' and a CRLF line break, which the stored form must escape and give
    // back unchanged.
    values.message = "Hello; this is a long first line\r\nsecond";
    values.scrollEntry = "Scroll up left";
    values.scrollRate = 7;
    values.fontName = "DejaVu Sans";
    values.fontSize = "14";
    values.bold = true;
    values.underline = true;
    values.foreColour = 255;
    values.transparent = false;
    values.backColour = 65535;
    values.positionEntry = "Top Right";
    values.inFront = true;
    // The message label keeps the first 20 characters and adds '...'; a short message is shown
    // whole.
    const std::pair<CaptionItem, const char*> texts[] = {
        {itemMessage, "&Message: Hello; this is a lon..."},
        {itemScrollDirection, "Scrolling &Direction: Scroll up left"},
        {itemScrollRate, "Scrolling &Rate: 7%"},
        {itemFontName, "&Font Name: DejaVu Sans"},
        {itemFontSize, "Font &Size: 14"},
        {itemEffects, "&Effects:"},
        {itemForeground, "&Foreground Color: Red"},
        {itemBackground, "&Background Color: Yellow"},
        {itemPosition, "&Position: Top Right"},
        {itemInFront, "Bring &to Front: Yes"},
    };
    for (const auto& [item, text] : texts)
        EXPECT_EQ(CaptionItemText(item, values), text);
    // Effects are listed by name and joined with ', '.
    EXPECT_EQ(EffectsValueText(values), "Bold, Underline");
    values.message = "short";
    EXPECT_EQ(CaptionItemText(itemMessage, values), "&Message: short");
    values.message = "Hello; this is a long first line\r\nsecond";

    // Mode 0 ticks the message and scroll items, mode 1 the font and colour items up to the
    // background, and mode 2 the position and in-front items.
    const CaptionItems mode0 = InitialCaptionItems(0);
    const CaptionItems mode1 = InitialCaptionItems(1);
    const CaptionItems mode2 = InitialCaptionItems(2);
    for (int i = 0; i < kCaptionItemCount; ++i) {
        EXPECT_EQ(mode0[i], i <= itemScrollRate) << i;
        EXPECT_EQ(mode1[i], i >= itemFontName && i <= itemBackground) << i;
        EXPECT_EQ(mode2[i], i >= itemPosition) << i;
    }

    auto slides = ThreeSlides();
    // Only ticked items are written: mode 0 sets the message and marquee but leaves the font
    // empty.
    ApplyCaptionItemsToAll(slides, values, mode0);
    EXPECT_EQ(slides[1][kSlideMessage], EscapeCaption(values.message));
    EXPECT_EQ(UnescapeCaption(slides[1][kSlideMessage]), values.message);
    // The expected marquee is the sum of two fixed codes and the rate 7.
    EXPECT_EQ(slides[1][kSlideMarquee], std::to_string(524288 + 131072 + 7));
    EXPECT_EQ(slides[1][kSlideFont], "");  // not ticked
    ApplyCaptionItemsToAll(slides, values, mode1);
    EXPECT_EQ(slides[2][kSlideFont], "DejaVu Sans");
    EXPECT_EQ(slides[2][kSlideFontSize], "14");
    // Bold and underline turn the starting effects 3 into 9, so the font item rewrites the effects
    // field rather than adding to it.
    EXPECT_EQ(slides[2][kSlideFontEffects], "9");
    // The foreground 255 and the non-transparent background 65535 are stored as numbers.
    EXPECT_EQ(slides[2][kSlideFontColor], "255");
    EXPECT_EQ(slides[2][kSlideFontColor2], "65535");
    ApplyCaptionItemsToAll(slides, values, mode2);
    EXPECT_EQ(slides[0][kSlideCaptionPositionX], "1048576");
    EXPECT_EQ(slides[0][kSlideCaptionPositionY], "131072");
    EXPECT_EQ(slides[0][kSlideFontEffects], "25");  // the other bits kept
    // "None (default)" and Transparent write empty fields; custom positions stay pixels.
    values.scrollEntry = "None (default)";
    values.transparent = true;
    values.customPosition = true;
    values.positionX = -40;
    values.positionY = 900;
    CaptionItems all(kCaptionItemCount, true);
    // With every item ticked the effects stay 25, because bold, underline and in-front have not
    // changed.
    ApplyCaptionItemsToAll(slides, values, all);
    EXPECT_EQ(slides[0][kSlideMarquee], "");
    EXPECT_EQ(slides[0][kSlideFontColor2], "");
    EXPECT_EQ(slides[0][kSlideCaptionPositionX], "-40");
    EXPECT_EQ(slides[0][kSlideCaptionPositionY], "900");
    EXPECT_EQ(slides[0][kSlideFontEffects], "25");
}

}  // namespace
}  // namespace tess::maker
