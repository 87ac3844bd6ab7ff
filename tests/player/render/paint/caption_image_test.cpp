/*
 * Checks caption drawing. CaptionFont builds a font from a style over a base font, and
 * RenderCaption draws the caption into an image whose background depends on form and opacity. For
 * a shaped caption, ShapedCaptionKeyColour picks a key colour for the text colour, and CaptionMask
 * turns every pixel unlike the key into the caption's region.
 */
#include "player/render/paint/caption_image.h"

#include <gtest/gtest.h>

#include "tests/support/offscreen_gui.h"

namespace tess::render {
namespace {

// Every style has two lines split by CR LF, 40 points, bold, and opaque white text unless another
// colour is passed.
CaptionStyle Style(CaptionForm form, std::uint32_t text = 0xFFFFFFFF) {
    CaptionStyle style;
    style.form = form;
    style.text = "Hello\r\nworld";
    style.pointSize = 40;
    style.textColour = text;
    style.bold = true;
    return style;
}

TEST(CaptionMask, AShapedCaptionCoversOnlyItsLetters) {
    // White, black and green text: the key must differ from each, or letter pixels could not be
    // told from the background.
    for (std::uint32_t text : {0xFFFFFFFFu, 0xFF000000u, 0xFF00C000u}) {
        CaptionStyle style = Style(CaptionForm::FrontShaped, text);
        QFont font = CaptionFont(style, QFont());
        QImage caption = RenderCaption(style, font);
        ASSERT_FALSE(caption.isNull());
        const QRgb key = ShapedCaptionKeyColour(text);
        QRegion mask = CaptionMask(caption, key);
        ASSERT_FALSE(mask.isEmpty());
        EXPECT_TRUE(caption.rect().contains(mask.boundingRect()));
        // The rectangles of a QRegion do not overlap, so the sum of their areas is the covered
        // area.
        long long covered = 0;
        for (const QRect& rect : mask)
            covered += 1LL * rect.width() * rect.height();
        // The box leaves the slide visible around and between the letters.
        EXPECT_LT(covered, 1LL * caption.width() * caption.height() / 2);
        EXPECT_GT(covered, 0);
        for (int y = 0; y < caption.height(); ++y) {
            for (int x = 0; x < caption.width(); ++x) {
                // Only the RGB parts are compared; alpha is masked off on both sides.
                bool letter = (caption.pixel(x, y) & 0xFFFFFF) != (key & 0xFFFFFF);
                ASSERT_EQ(mask.contains(QPoint(x, y)), letter) << x << "," << y;
                // Drawn without smoothing: every letter pixel has the text colour itself.
                if (letter) {
                    // OR-ing in a full alpha makes the pixel comparable with text, whose alpha
                    // byte is 0xFF.
                    ASSERT_EQ(caption.pixel(x, y) | 0xFF000000u, text);
                }
            }
        }
    }
}

TEST(RenderCaption, OpaqueCaptionsFillTheirBoxAndBehindCaptionsAreTransparent) {
    CaptionStyle opaque = Style(CaptionForm::FrontOpaque);
    opaque.opaque = true;
    opaque.backColour = 0xFF0000FF;
    QImage box = RenderCaption(opaque, CaptionFont(opaque, QFont()));
    ASSERT_FALSE(box.isNull());
    // The opaque box's corner carries backColour unchanged, while a Behind caption's corner has
    // zero alpha.
    EXPECT_EQ(box.pixel(0, 0), 0xFF0000FFu);
    CaptionStyle behind = Style(CaptionForm::Behind);
    QImage label = RenderCaption(behind, CaptionFont(behind, QFont()));
    EXPECT_EQ(qAlpha(label.pixel(0, 0)), 0);
    CaptionStyle empty = Style(CaptionForm::None);
    empty.text.clear();
    // With no text nothing is drawn and the image is null, whatever the font.
    EXPECT_TRUE(RenderCaption(empty, QFont()).isNull());
}

TEST(CaptionFont, TakesNameSizeAndEffects) {
    CaptionStyle style = Style(CaptionForm::Behind);
    style.fontName = "DejaVu Serif";
    style.italic = true;
    style.underline = true;
    QFont font = CaptionFont(style, QFont("DejaVu Sans", 9));
    EXPECT_EQ(font.family(), "DejaVu Serif");
    EXPECT_EQ(font.pointSize(), 40);
    EXPECT_TRUE(font.bold() && font.italic() && font.underline());
    EXPECT_FALSE(font.strikeOut());
    style.fontName.clear();
    // An empty fontName keeps the base font's family.
    EXPECT_EQ(CaptionFont(style, QFont("DejaVu Sans", 9)).family(), "DejaVu Sans");
    // Two lines stand taller than one.
    CaptionStyle one = style;
    one.text = "Hello";
    EXPECT_GT(CaptionTextSize(style, font).height(), CaptionTextSize(one, font).height());
}

}  // namespace
}  // namespace tess::render
