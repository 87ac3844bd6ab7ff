/*
 * Tests the preview rules, covering several areas. These are when the preview timer should load a
 * row, and how durations, song progress and picture sizes are worded. They also cover which host
 * shows a media kind and which one is tried after a failure, the failure texts, when a picture
 * needs a converted copy, and the drag arithmetic for the preview box and its eight handles. Media
 * kinds come from MediaKindOf on sample file names, so no test depends on the numeric kind values.
 * The drag tests read PixelBox as {x, y, width, height}.
 */
#include "maker/core/preview_rules.h"

#include <gtest/gtest.h>

#include "common/record_text.h"
#include "common/records.h"
#include "maker/core/preview_drag.h"

namespace tess::maker {
namespace {

// Each failure block expected from HostFailureText ends with this rule: 25 dashes and a CRLF.
const std::string kRule = std::string(25, '-') + "\r\n";

TEST(PreviewRulesTest, TheTimerWaitsForAHeldKeyAndLoadsOnlyWhatChanged) {
    struct Case {
        int current, last;
        bool refresh, held, wanted;
    };
    // The fields are current, last, refresh, held and wanted. In both held cases nothing is
    // loaded. Otherwise a load is wanted when the row differs from the last loaded one or refresh
    // is set, so -1 against 2 still counts as a change.
    const Case cases[] = {
        {3, 2, false, false, true}, {3, 3, false, false, false}, {3, 3, true, false, true},
        {3, 2, false, true, false}, {3, 3, true, true, false},   {-1, 2, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.current << " " << c.last << " " << c.refresh << " " << c.held);
        EXPECT_EQ(PreviewWanted(c.current, c.last, c.refresh, c.held), c.wanted);
    }
}

TEST(PreviewRulesTest, HoldingAnArrowKeyPreviewsOnlyTheRowItStopsOn) {
    // Rows 0 to 5 pass under the held key, one per tick; the release comes on row 5.
    int last = 0;
    std::vector<int> previewed;
    // Each pass is one timer tick. Because last only moves when a preview is loaded, rows 1 to 4
    // are skipped while the key is held, and the release on row 5 loads that row once.
    for (int row = 1; row <= 5; ++row) {
        const bool held = row < 5;
        if (PreviewWanted(row, last, false, held)) {
            previewed.push_back(row);
            last = row;
        }
    }
    EXPECT_EQ(previewed, std::vector<int>{5});
}

TEST(PreviewRulesTest, DurationsInWords) {
    // Under 5 seconds the text has two decimals and rounds, so 4.999 gives "5.00". From 5 up to a
    // minute the seconds are truncated, so 59.9 gives 59. From 60 on it switches to minutes and
    // truncated seconds, so 187.4 is 3 min 7 sec. A negative time shows as zero.
    const std::pair<double, const char*> cases[] = {
        {0, "0.00 seconds"},    {2.5, "2.50 seconds"},   {4.999, "5.00 seconds"},
        {5, "5 seconds"},       {59.9, "59 seconds"},    {60, "1 min 0 sec"},
        {187.4, "3 min 7 sec"}, {1000, "16 min 40 sec"}, {-3, "0.00 seconds"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(FormatDuration(seconds), text) << seconds;
    // Both times are truncated to whole seconds, and minutes are not folded into hours: 3723
    // seconds is 62:03 and 75.9 is 01:15.
    EXPECT_EQ(SongProgressText(75.9, 3723), "01:15 / 62:03");
    EXPECT_EQ(DimensionsText(640, 480), "640 x 480 pixels");
}

TEST(PreviewRulesTest, HostsAreChosenByKindSkippingThoseThatFailed) {
    using H = PreviewHost;
    const int wav = MediaKindOf("song.wav");
    const int jpg = MediaKindOf("photo.jpg");
    const int pcx = MediaKindOf("scan.pcx");
    const int swf = MediaKindOf("movie.swf");
    struct Case {
        int mask;
        std::set<H> failed;
        H chosen;
    };
    // The fields are kind mask, hosts already failed and expected host. A jpg goes to Picture and
    // a pcx to Imaging. A wav falls back from MediaPlayer to RealPlayer, and an swf falls back
    // from Flash to RealPlayer; once those fail there is no host. An htm kind and a zero mask have
    // no host at all.
    const Case cases[] = {
        {jpg, {}, H::Picture},
        {pcx, {}, H::Imaging},
        {wav, {}, H::MediaPlayer},
        {wav, {H::MediaPlayer}, H::RealPlayer},
        {wav, {H::MediaPlayer, H::RealPlayer}, H::None},
        {swf, {}, H::Flash},
        {swf, {H::Flash}, H::RealPlayer},
        {swf, {H::Flash, H::RealPlayer}, H::None},
        {MediaKindOf("page.htm"), {}, H::None},
        {0, {}, H::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(ChoosePreviewHost(c.mask, c.failed), c.chosen);
    }
}

TEST(PreviewRulesTest, FailureBlocksComeInTheirOrderWithTheirTexts) {
    const std::string mediaPlayer =
        "Windows Media Player files are not supported.\r\nFor Windows Media Player support, "
        "please re-install Windows Media Player, then restart the application.\r\n" +
        kRule;
    const std::string realNotLoaded =
        "RealPlayer Component not loaded.\r\nFor RealPlayer support:\r\n1- Go to the Options "
        "Dialog\r\n2- Select the Components Tab\r\n3- Check the \"Load Real Player components at "
        "start-up\"\r\n" +
        kRule;
    const std::string flash =
        "Macromedia Flash files are not supported.\r\nFor Macromedia Flash support, please "
        "re-install Macromedia Flash, then restart the application.\r\n" +
        kRule;
    const std::string flashNotLoaded =
        "Macromedia Flash Component not loaded.\r\nFor Macromedia Flash support:\r\n1- Go to the "
        "Options Dialog\r\n2- Select the Components Tab\r\n3- Check the \"Load Macromedia Flash "
        "components at start-up\"\r\n" +
        kRule;
    const std::string imaging =
        "Imaging for Windows files are not supported.\r\nFor Imaging for Windows support, please "
        "re-install Imaging for Windows (from the accessories options in the Windows "
        "Components), then restart the application.\r\n" +
        kRule;
    const std::string svg =
        "Adobe SVG files are not supported.\r\nFor AdobeSVG support, please re-install AdobeSVG, "
        "then restart the application.\r\n" +
        kRule;
    using C = PreviewComponent;
    using F = ComponentFailure;
    struct Case {
        std::vector<FailedComponent> failed;
        std::string text;
    };
    // An empty failure list gives the general unsupported-format message without a rule. Blocks
    // come out in the fixed order MediaPlayer, RealPlayer, Flash, Imaging, Svg, whatever order
    // they were collected in. NotLoaded picks the not-loaded wording with its steps instead of the
    // NotSupported wording.
    const Case cases[] = {
        {{}, "The file format is not supported.\r\nPreview is not available."},
        {{{C::MediaPlayer, F::NotSupported}}, mediaPlayer},
        // Collected in any order, shown in the fixed one.
        {{{C::RealPlayer, F::NotLoaded}, {C::MediaPlayer, F::NotSupported}},
         mediaPlayer + realNotLoaded},
        {{{C::Imaging, F::NotSupported}, {C::Flash, F::NotSupported}}, flash + imaging},
        {{{C::Flash, F::NotLoaded}, {C::Svg, F::NotSupported}}, flashNotLoaded + svg},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostFailureText(c.failed), c.text);

    // The fixed texts carry their own leading and trailing blanks. For Other, the caller's message
    // replaces the first part.
    EXPECT_EQ(FileFailureText(FileFailure::NotFound),
              "  File not found. \r\n Preview not available ");
    EXPECT_EQ(FileFailureText(FileFailure::Invalid), "  Invalid File. \r\n Preview not available ");
    EXPECT_EQ(FileFailureText(FileFailure::Other, "Disk error"),
              "Disk error\r\n Preview not available ");
}

TEST(PreviewRulesTest, LargeBitmapsGetAJpegCopyAndImagingFilesABitmapCopy) {
    // A JPEG copy is wanted only for the bmp extension, in any case, when the size is strictly
    // above 5000 and the third argument is true. So 5000 itself is refused, as are 6000 with false
    // and a png of any size.
    EXPECT_FALSE(WantsJpegCopy("bmp", 4000, true));
    EXPECT_FALSE(WantsJpegCopy("bmp", 5000, true));
    EXPECT_TRUE(WantsJpegCopy("bmp", 6000, true));
    EXPECT_TRUE(WantsJpegCopy("BMP", 6000, true));
    EXPECT_FALSE(WantsJpegCopy("bmp", 6000, false));
    EXPECT_FALSE(WantsJpegCopy("png", 60000, true));
    // The Imaging copy is decided from the media kind: pcx and jpe want one, tif and bmp do not.
    EXPECT_TRUE(WantsImagingCopy(MediaKindOf("scan.pcx")));
    EXPECT_TRUE(WantsImagingCopy(MediaKindOf("photo.jpe")));
    EXPECT_FALSE(WantsImagingCopy(MediaKindOf("photo.tif")));  // Qt reads TIFF itself
    EXPECT_FALSE(WantsImagingCopy(MediaKindOf("photo.bmp")));
}

TEST(PreviewDragTest, HandlesResizeFromTheirEdgesAndNeverBelowTwoPixels) {
    const PixelBox start{100, 50, 40, 30};
    struct Case {
        Handle handle;
        int dx, dy;
        PixelBox result;
    };
    // The start box is {100, 50, 40, 30}. A handle moves only its own edges, and an edge that
    // would leave less than 2 pixels stops there while the opposite edge stays fixed. For Left
    // with dx 100, the width becomes 2 and x becomes 100 + 40 - 2 = 138, keeping the right edge at
    // 140. For TopRight, dx -39 and dy 29 would leave 1 pixel each way, so both clamp to 2 and y
    // becomes 50 + 30 - 2 = 78. Top ignores dx.
    const Case cases[] = {
        {Handle::BottomRight, 10, 5, {100, 50, 50, 35}},
        {Handle::TopLeft, 10, 5, {110, 55, 30, 25}},
        {Handle::Top, 99, -10, {100, 40, 40, 40}},
        {Handle::Right, -100, 99, {100, 50, 2, 30}},  // clamped, the left edge stays
        {Handle::Left, 100, 0, {138, 50, 2, 30}},     // clamped, the right edge stays
        {Handle::Bottom, 0, -500, {100, 50, 40, 2}},
        {Handle::TopRight, -39, 29, {100, 78, 2, 2}},  // both clamped
        {Handle::BottomLeft, -20, 20, {80, 50, 60, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.handle));
        EXPECT_EQ(ResizeBox(start, c.handle, c.dx, c.dy), c.result);
    }
    // Moving is not clamped, so the box may reach a negative x.
    EXPECT_EQ(MoveBox(start, -120, 7), (PixelBox{-20, 57, 40, 30}));
    // The second argument is twips per pixel, and the result is the product: 17 * 15 = 255 and -3
    // * 15 = -45. At 1440 / 144 = 10 twips per pixel, 10 pixels give 100.
    EXPECT_EQ(PixelsToTwips(17, 15), 255);
    EXPECT_EQ(PixelsToTwips(-3, 15), -45);
    EXPECT_EQ(PixelsToTwips(10, 1440.0 / 144), 100);
}

TEST(PreviewDragTest, HandlesSitOnTheCornersAndEdgeMiddles) {
    // Each handle is a 7-pixel square centred on its point, offset by 7 / 2 = 3. TopLeft starts at
    // (97, 47). Right sits at x = 140 - 3 = 137 and y = 50 + 15 - 3 = 62. Bottom sits at x = 100 +
    // 20 - 3 = 117 and y = 80 - 3 = 77.
    const auto boxes = HandleBoxes({100, 50, 40, 30}, 7);
    EXPECT_EQ(boxes[static_cast<int>(Handle::TopLeft)], (PixelBox{97, 47, 7, 7}));
    EXPECT_EQ(boxes[static_cast<int>(Handle::Right)], (PixelBox{137, 62, 7, 7}));
    EXPECT_EQ(boxes[static_cast<int>(Handle::BottomRight)], (PixelBox{137, 77, 7, 7}));
    EXPECT_EQ(boxes[static_cast<int>(Handle::Bottom)], (PixelBox{117, 77, 7, 7}));
}

}  // namespace
}  // namespace tess::maker
