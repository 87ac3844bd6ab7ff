/*
 * Tests the slide properties panel through the PanelTest fixture: rows are loaded with SetRows or
 * Select, controls are found by object name and driven by clicks, typed keys or emitted signals,
 * and each test then reads the row back with Row() and counts undo steps. Loading a row only fills
 * the controls, while each user change rewrites encoded fields of the selected slide row and adds
 * to the fixture's History. The fixture's colours and prompts members supply the answers that the
 * colour and file dialogs return. FullSlide and HostileSlide build rows with every field set and
 * with out-of-range values.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "common/project_file.h"
#include "common/record_text.h"
#include "maker/ui/properties/font_window.h"
#include "tests/maker/ui/properties/panel_fixture.h"

namespace tess::maker::testing {
namespace {

// Builds a row with every property field set, so loading it moves each control off its start
// value; the expected control states in the loading test are traced from these numbers.
Record FullSlide() {
    Record slide = PanelTest::Slide("clip.avi");
    slide[kSlideBackColor] = "255";
    slide[kSlideBackColor2] = "65280";
    slide[kSlideShape] = "69632";
    slide[kSlideTime] = "75";
    slide[kSlideMessage] = EscapeCaption("Hi; there\r\nsecond line");
    // The marquee is a sum: the two large terms pick the scroll direction ("Scroll up left") and
    // the remaining 7 becomes the scroll rate.
    slide[kSlideMarquee] = std::to_string(524288 + 131072 + 7);
    // Width and height are in twips and show as pixels, e.g. 3750 / 15 = 250 and 5625 / 15 = 375
    // in the size boxes.
    slide[kSlideWidth] = "3750";
    slide[kSlideHeight] = "5625";
    slide[kSlideX] = "1500";
    slide[kSlideY] = "-300";
    // With size setting 0 and a width present, the custom size option (optPicSize3) is the one
    // checked.
    slide[kSlideSizeSetting] = "0";
    slide[kSlideCaptionPositionX] = "524288";
    slide[kSlideCaptionPositionY] = "131072";
    slide[kSlideFont] = "Some Font Nobody Has";
    slide[kSlideFontSize] = "14";
    slide[kSlideFontColor] = "65535";
    slide[kSlideFontColor2] = "16711680";
    // 27 = 1 + 2 + 8 + 16, read back as bold, italic, underline and caption on top, with
    // strikethrough (4) clear.
    slide[kSlideFontEffects] = "27";
    slide[kSlideExtraValue0] = "wipe LEFT";
    return slide;
}

// Builds a row whose numbers overflow an int, with a non-numeric font size, a picture path naming
// no file and an over-long message, to check that loading clamps rather than fails.
Record HostileSlide() {
    Record slide = PanelTest::Slide("x.jpg");
    for (int field : {kSlideBackColor, kSlideBackColor2, kSlideShape, kSlideTime, kSlideMarquee,
                      kSlideWidth, kSlideHeight, kSlideX, kSlideY, kSlideCaptionPositionX,
                      kSlideCaptionPositionY, kSlideFontColor, kSlideFontEffects})
        slide[static_cast<std::size_t>(field)] = "99999999999999999999999";
    slide[kSlideSizeSetting] = "0";
    slide[kSlideFontSize] = "1e9";
    slide[kSlideBackPicture] = "/no/such/picture.png";
    slide[kSlideMessage] = std::string(400, 'm');
    return slide;
}

// Row 0 is plain, row 1 is fully set and row 2 is hostile; each is shown in turn before the rows
// are compared unchanged.
TEST_F(PanelTest, LoadingRowsFillsTheControlsAndNeverWritesBack) {
    SetRows({Slide(), FullSlide(), HostileSlide()}, 0);
    EXPECT_TRUE(panel->Tabs()->isEnabled());
    // Empty fields show the start values.
    EXPECT_EQ(Find<QComboBox>("cboEffects")->currentText(), "None (default)");
    EXPECT_EQ(Find<QSpinBox>("sbTransitionTime")->value(), 6);
    EXPECT_EQ(Find<QComboBox>("cboPosition")->currentText(), "Center (default)");
    EXPECT_EQ(Find<QComboBox>("cboCaptionPosition")->currentText(), "Bottom Center (default)");
    EXPECT_EQ(Find<QComboBox>("cboScrolling")->currentText(), "None (default)");
    EXPECT_EQ(Find<QSpinBox>("sbScrollRate")->value(), 10);
    EXPECT_EQ(Find<QComboBox>("cboFontSize")->currentText(), "8");
    EXPECT_TRUE(Find<QRadioButton>("optPicSize0")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("optBackground0")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("chkPicOnTop")->isChecked());
    EXPECT_EQ(Find<QLabel>("lblName")->text(), "a.jpg");

    Select(1);
    EXPECT_EQ(Find<QComboBox>("cboDirection")->currentText(), "Diagonal Line Down");
    EXPECT_TRUE(Find<QCheckBox>("chkMirror")->isChecked());
    EXPECT_EQ(Find<ColourButton>("cbpColor0")->Colour(), 255);
    EXPECT_TRUE(Find<QRadioButton>("optPicSize3")->isChecked());
    EXPECT_EQ(Find<QSpinBox>("sbSizeW")->value(), 250);
    EXPECT_EQ(Find<QSpinBox>("sbSizeH")->value(), 375);
    EXPECT_TRUE(Find<QRadioButton>("optPosition1")->isChecked());
    EXPECT_EQ(Find<QSpinBox>("sbPosX")->value(), 100);
    EXPECT_EQ(Find<QSpinBox>("sbPosY")->value(), -20);
    EXPECT_EQ(Find<QPlainTextEdit>("txtCaption")->toPlainText(), "Hi; there\nsecond line");
    EXPECT_EQ(Find<QComboBox>("cboScrolling")->currentText(), "Scroll up left");
    EXPECT_EQ(Find<QSpinBox>("sbScrollRate")->value(), 7);
    // A font that is not installed keeps its name.
    EXPECT_EQ(Find<QComboBox>("cboFonts")->currentText(), "Some Font Nobody Has");
    EXPECT_TRUE(Find<QToolButton>("chkBold")->isChecked());
    EXPECT_TRUE(Find<QToolButton>("chkItalic")->isChecked());
    EXPECT_TRUE(Find<QToolButton>("chkUnderline")->isChecked());
    EXPECT_FALSE(Find<QToolButton>("chkStrikeThru")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("chkCaptionOnTop")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("chkPicOnTop")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("optFontBackground1")->isChecked());
    EXPECT_EQ(Find<QComboBox>("cboCaptionPosition")->currentText(), "Top Left");
    EXPECT_EQ(Find<QComboBox>("cboEffects")->currentText(), "Wipe left");
    EXPECT_EQ(Find<QSpinBox>("sbTransitionTime")->value(), 75);
    // 75 seconds shows as 01:15 beside the label.
    EXPECT_EQ(Find<QLabel>("lblTiming")->text(), "secon&ds (01:15)");

    // Absurd values are held within the controls' ranges, and still nothing is written.
    Select(2);
    // Overflowing values are clamped to each spin box's maximum, and the colour to 16777215, the
    // largest 24-bit value.
    EXPECT_EQ(Find<QSpinBox>("sbSizeW")->value(), 9999);
    EXPECT_EQ(Find<QSpinBox>("sbPosX")->value(), 1600);
    EXPECT_EQ(Find<QSpinBox>("sbPosY")->value(), 1200);
    EXPECT_EQ(Find<QSpinBox>("sbCaptionPosX")->value(), 1600);
    EXPECT_EQ(Find<QSpinBox>("sbTransitionTime")->value(), 1000);
    EXPECT_EQ(Find<ColourButton>("cbpColor0")->Colour(), 16777215);
    // The picture option is checked for a row whose picture path names no file.
    EXPECT_TRUE(Find<QRadioButton>("optBackground1")->isChecked());

    // No undo step, identical rows and a still-saved document together show that loading wrote
    // nothing back.
    EXPECT_FALSE(History().CanUndo());
    EXPECT_EQ(Row(0), Slide());
    EXPECT_EQ(Row(1), FullSlide());
    EXPECT_EQ(Row(2), HostileSlide());
    EXPECT_TRUE(context->Document().saved);
}

TEST_F(PanelTest, EnabledOnlyWhileExactlyOneSlideIsSelected) {
    SetRows({Slide(), Slide("b.jpg")}, 0);
    EXPECT_TRUE(panel->Tabs()->isEnabled());
    // Selecting two rows at once disables the tabs and blanks the name label.
    context->SetSelection(ProjectList::Slides, ListSelection{{0, 1}, 0});
    EXPECT_FALSE(panel->Tabs()->isEnabled());
    EXPECT_EQ(Find<QLabel>("lblName")->text(), "");
    Select(-1);
    EXPECT_FALSE(panel->Tabs()->isEnabled());
    Select(1);
    EXPECT_EQ(Find<QLabel>("lblName")->text(), "b.jpg");
}

TEST_F(PanelTest, SizeAndPositionControlsWriteTheirEncoding) {
    SetRows({Slide()});
    auto* size = panel->SizePosition();
    // Custom pixels are stored as twips, 250 * 15 = 3750, and the X and Y fields stay empty
    // because no place was set.
    size->SetCustomSize(250, 375);
    EXPECT_EQ(Row()[kSlideSizeSetting], "0");
    EXPECT_EQ(Row()[kSlideWidth], "3750");
    EXPECT_EQ(Row()[kSlideHeight], "5625");
    EXPECT_EQ(Row()[kSlideX], "");
    EXPECT_EQ(Row()[kSlideY], "");
    EXPECT_EQ(UndoSteps(), 1);

    // Moving the slider chooses the stretch option; its percentage is stored in the width field
    // and shown in the option's text.
    Find<QSlider>("sldPicSize")->setValue(60);
    EXPECT_EQ(Row()[kSlideSizeSetting], "8");
    EXPECT_EQ(Row()[kSlideX], "65536");  // a pre-defined place is placed again with the size
    EXPECT_EQ(Row()[kSlideWidth], "60");
    EXPECT_EQ(Find<QRadioButton>("optPicSize2")->text(), "Stretch: 60&% of the Screen");
    // The proportional box adds 4 to the size setting, 8 + 4 = 12.
    Find<QCheckBox>("chkProportional")->click();
    EXPECT_EQ(Row()[kSlideSizeSetting], "12");
    Find<QRadioButton>("optPicSize1")->click();
    EXPECT_EQ(Row()[kSlideSizeSetting], "2");
    Find<QRadioButton>("optPicSize0")->click();
    EXPECT_EQ(Row()[kSlideSizeSetting], "1");

    Find<QComboBox>("cboPosition")->setCurrentIndex(1);
    emit Find<QComboBox>("cboPosition")->activated(1);
    EXPECT_EQ(Row()[kSlideX], "524288");
    EXPECT_EQ(Row()[kSlideY], "131072");
    // The slide's custom position is stored in twips, -10 * 15 = -150 and 20 * 15 = 300.
    size->SetCustomPosition(-10, 20);
    EXPECT_EQ(Row()[kSlideX], "-150");
    EXPECT_EQ(Row()[kSlideY], "300");

    // The two Bring to Front boxes are opposites; the caption's decides bit 16.
    Find<QCheckBox>("chkPicOnTop")->click();
    EXPECT_EQ(Row()[kSlideFontEffects], "16");
    EXPECT_TRUE(Find<QCheckBox>("chkCaptionOnTop")->isChecked());
    Find<QCheckBox>("chkPicOnTop")->click();
    EXPECT_EQ(Row()[kSlideFontEffects], "0");
    EXPECT_FALSE(Find<QCheckBox>("chkCaptionOnTop")->isChecked());

    // Undo walks back one control at a time, and the panel follows.
    const int steps = UndoSteps();
    for (int i = 0; i < steps; ++i)
        History().Undo();
    EXPECT_EQ(Row(), Slide());
    EXPECT_TRUE(Find<QRadioButton>("optPicSize0")->isChecked());
}

TEST_F(PanelTest, BackgroundColoursShapeMirrorAndPicture) {
    const std::string picture = scratch.Path() + "/sky.png";
    // Writes a real file so the chosen path names something that exists.
    std::ofstream(picture) << "png";
    Record slide = Slide();
    slide[kSlideBackPicture] = "/old.png";
    SetRows({slide});
    colours = {255};
    // Choosing a colour clears the background picture and writes the second colour and the shape
    // with their start values.
    Find<ColourButton>("cbpColor0")->click();
    EXPECT_EQ(Row()[kSlideBackColor], "255");
    EXPECT_EQ(Row()[kSlideBackColor2], "0");
    EXPECT_EQ(Row()[kSlideShape], "1");
    EXPECT_EQ(Row()[kSlideBackPicture], "");
    // The mirror box adds 65536 to the shape, 1 + 65536 = 65537.
    Find<QCheckBox>("chkMirror")->click();
    EXPECT_EQ(Row()[kSlideShape], "65537");
    emit Find<QComboBox>("cboDirection")->activated(1);  // "Diagonal Line Down"
    // 69632 = 65536 + 4096: the mirror bit is kept and the chosen direction replaces the low
    // value.
    EXPECT_EQ(Row()[kSlideShape], "69632");
    // A cancelled colour dialog changes nothing.
    const int before = UndoSteps();
    // The single queued colour was taken by cbpColor0, so this dialog returns none.
    Find<ColourButton>("cbpColor1")->click();
    EXPECT_EQ(UndoSteps(), before);

    prompts.chosenFiles.push_back({QString::fromStdString(picture)});
    // Picking a picture clears the colour and shape fields and stores a picture size of 100.
    Find<QPushButton>("cmdBackgroundPic")->click();
    EXPECT_EQ(Row()[kSlideBackPicture], picture);
    EXPECT_EQ(Row()[kSlideBackPictureSize], "100");
    EXPECT_EQ(Row()[kSlideBackColor], "");
    EXPECT_EQ(Row()[kSlideShape], "");
    EXPECT_EQ(prompts.openRequests.back().title,
              "Tessavue - Select one or more files to be added to your Screensaver");
    Find<QRadioButton>("optBackgroundPicSize2")->click();
    EXPECT_EQ(Row()[kSlideBackPictureSize], "2");
    // A path that names no file empties the picture when applied.
    Find<QLineEdit>("txtBackgroundPic")->setText("/no/such.png");
    emit Find<QLineEdit>("txtBackgroundPic")->returnPressed();
    EXPECT_EQ(Row()[kSlideBackPicture], "");
}

TEST_F(PanelTest, CaptionControlsWriteTheWholeSection) {
    SetRows({Slide()});
    // Bold is 1 in the effects field, and every other caption field is written from the controls'
    // start values in the same undo step.
    Find<QToolButton>("chkBold")->click();
    // The first change writes every field of the section with the values shown.
    EXPECT_EQ(Row()[kSlideFontEffects], "1");
    EXPECT_EQ(Row()[kSlideFontSize], "8");
    EXPECT_EQ(Row()[kSlideFontColor], "16777215");
    EXPECT_EQ(Row()[kSlideFontColor2], "");
    // A marquee of 10 carries only the default scroll rate and no direction.
    EXPECT_EQ(Row()[kSlideMarquee], "10");
    EXPECT_EQ(Row()[kSlideCaptionPositionX], "65536");
    EXPECT_EQ(Row()[kSlideCaptionPositionY], "262144");
    EXPECT_EQ(UndoSteps(), 1);

    Find<QComboBox>("cboScrolling")->setCurrentIndex(5);
    emit Find<QComboBox>("cboScrolling")->activated(5);  // "Scroll down left"
    // The direction part and the rate part add up, so changing the rate keeps the direction.
    EXPECT_EQ(Row()[kSlideMarquee], std::to_string(524288 + 262144 + 10));
    Find<QSpinBox>("sbScrollRate")->setValue(33);
    EXPECT_EQ(Row()[kSlideMarquee], std::to_string(524288 + 262144 + 33));
    colours = {65280, 255};
    Find<ColourButton>("cbpFontColor0")->click();
    EXPECT_EQ(Row()[kSlideFontColor], "65280");
    Find<ColourButton>("cbpFontColor1")->click();
    EXPECT_EQ(Row()[kSlideFontColor2], "255");
    // Storing a second font colour switches the caption background to the coloured option, and
    // choosing option 0 empties that field again.
    EXPECT_TRUE(Find<QRadioButton>("optFontBackground1")->isChecked());
    Find<QRadioButton>("optFontBackground0")->click();
    EXPECT_EQ(Row()[kSlideFontColor2], "");
    // The menu action and the Strikethrough button share state, and strikethrough is 4, so 1 + 4 =
    // 5.
    A("properties.strikethrough")->trigger();  // Ctrl+K
    EXPECT_EQ(Row()[kSlideFontEffects], "5");
    EXPECT_TRUE(A("properties.strikethrough")->isChecked());
    Find<QCheckBox>("chkCaptionOnTop")->click();
    // Caption on top adds 16, 5 + 16 = 21, and clears the opposite picture box.
    EXPECT_EQ(Row()[kSlideFontEffects], "21");
    EXPECT_FALSE(Find<QCheckBox>("chkPicOnTop")->isChecked());

    // "Random" stores the random code in both fields; custom values stay pixels.
    emit Find<QComboBox>("cboCaptionPosition")->activated(0);
    EXPECT_EQ(Row()[kSlideCaptionPositionX], "2097152");
    EXPECT_EQ(Row()[kSlideCaptionPositionY], "2097152");
    panel->Caption()->SetCustomPosition(-40, 700);
    EXPECT_EQ(Row()[kSlideCaptionPositionX], "-40");
    EXPECT_EQ(Row()[kSlideCaptionPositionY], "700");

    // An edited font size is written as soon as the text changes.
    Find<QComboBox>("cboFontSize")->setEditText("20");
    EXPECT_EQ(Row()[kSlideFontSize], "20");
}

TEST_F(PanelTest, TypingIsOneUndoStepPerPauseAndTheMessageRoundTrips) {
    SetRows({Slide()});
    auto* box = Find<QPlainTextEdit>("txtCaption");
    box->setFocus();
    // Twelve keys in one burst rewrite the row each time yet make a single undo step.
    QTest::keyClicks(box, "Hello; world");
    // The row is rewritten at every key; reloading it leaves the text and cursor alone.
    EXPECT_EQ(box->textCursor().position(), 12);
    EXPECT_EQ(UndoSteps(), 1);
    box->moveCursor(QTextCursor::End);
    // Waiting past the typing pause makes the next keys start a second undo step.
    QTest::qWait(SlideEditor::kTypingPauseMs + 200);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "two");
    EXPECT_EQ(UndoSteps(), 2);
    EXPECT_EQ(Row()[kSlideMessage],
              "Hello{[*VB-cHaRsEmI_COloN*ASC-59*]} world|*{!VBCRLF!}*ASC-13*|two");
    History().Undo();
    // One undo removes the Return and "two" together, since they were typed in one burst.
    EXPECT_EQ(box->toPlainText(), "Hello; world");

    // 255 characters at most; ";" and line breaks survive a save and a load.
    QString longText;
    // Even turns add "cd;" and odd turns add "ab;\n", so 40 * 3 + 40 * 4 = 280 characters, cut to
    // 255 by the box.
    for (int i = 0; i < 80; ++i)
        longText += i % 2 ? "ab;\n" : "cd;";
    box->setPlainText(longText);
    EXPECT_EQ(box->toPlainText().size(), 255);
    const std::string stored = Row()[kSlideMessage];
    const std::string path = scratch.Path() + "/caption.tvp";
    // Saving and loading a copy checks that the escaped message survives the file unchanged.
    SaveFile(path, context->Document(), context->FileEnv());
    ProjectDocument reloaded;
    LoadFile(path, reloaded, context->FileEnv());
    EXPECT_EQ(reloaded.project.slides[0][kSlideMessage], stored);
    // Reloading the rows shows the same text and adds no undo step.
    SetRows(reloaded.project.slides);
    EXPECT_EQ(box->toPlainText(), longText.left(255));
    EXPECT_FALSE(History().CanUndo());
}

// Both position frames: typing in the X box picks Custom, writes the place (the slide's in
// twips, the caption's in pixels) and makes one undo step for the whole number.
TEST_F(PanelTest, TypingAPlaceInEitherPositionFrameIsOneCustomUndoStep) {
    // Each case names a position box, its Custom option, the field it writes and the text expected
    // for typing 25.
    struct Case {
        const char* box;
        const char* customOption;
        int field;
        const char* stored;
    };
    for (const Case& c :
         {Case{"sbPosX", "optPosition1", kSlideX, "375"},
          Case{"sbCaptionPosX", "optCaptionPosition1", kSlideCaptionPositionX, "25"}}) {
        SCOPED_TRACE(c.box);
        SetRows({Slide()});
        auto* box = Find<QSpinBox>(c.box);
        auto* tabs = panel->findChild<QTabWidget*>();
        // The tab that holds the box is made current so the box is shown and can take focus and
        // keys.
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(box))
                tabs->setCurrentIndex(i);
        }
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "25");
        EXPECT_TRUE(Find<QRadioButton>(c.customOption)->isChecked());
        EXPECT_EQ(Row()[static_cast<std::size_t>(c.field)], c.stored);
        EXPECT_EQ(UndoSteps(), 1);
    }
}

TEST_F(PanelTest, TransitionEffectTimeAndFinish) {
    SetRows({Slide("clip.avi"), Slide("a.jpg")});
    QSignalSpy played(panel, &PropertiesPanel::transitionPreviewRequested);
    // Choosing an effect stores its display name and asks for a preview with the chosen index.
    emit Find<QComboBox>("cboEffects")->activated(2);
    EXPECT_EQ(Row()[kSlideExtraValue0], "Blinds - horizontal");
    ASSERT_EQ(played.count(), 1);
    EXPECT_EQ(played.at(0).at(0).toInt(), 2);
    // The play button reads Stop while a preview runs and goes back to Play once
    // TransitionPreviewEnded is called.
    EXPECT_EQ(Find<QPushButton>("cmdPlay")->text(), "St&op");
    panel->TransitionPreviewEnded();
    EXPECT_EQ(Find<QPushButton>("cmdPlay")->text(), "Pla&y");

    Find<QSpinBox>("sbTransitionTime")->setValue(59);
    EXPECT_EQ(Row()[kSlideTime], "59");
    // Below 60 seconds the label has no minutes suffix; 60 shows as 01:00.
    EXPECT_EQ(Find<QLabel>("lblTiming")->text(), "secon&ds");
    Find<QSpinBox>("sbTransitionTime")->setValue(60);
    EXPECT_EQ(Find<QLabel>("lblTiming")->text(), "secon&ds (01:00)");
    auto* finish = Find<QRadioButton>("optTransitionTime1");
    EXPECT_TRUE(finish->isEnabled());
    finish->click();
    // The finish option is stored as -1 in place of a number of seconds.
    EXPECT_EQ(Row()[kSlideTime], "-1");
    EXPECT_EQ(finish->text(),
              "F&inish entire clip before changing page (disabled when unavailable).");
    // The preview's host decides: a clip of no known length cannot be finished.
    panel->SetShownHost({kindMediaPlayer, 0});
    EXPECT_FALSE(finish->isEnabled());
    EXPECT_TRUE(Find<QRadioButton>("optTransitionTime0")->isChecked());
    EXPECT_EQ(Find<QSpinBox>("sbTransitionTime")->value(), 6);
    EXPECT_EQ(Row()[kSlideTime], "-1");  // shown, not rewritten
    Select(1);
    // Selecting the still picture leaves the finish option disabled.
    EXPECT_FALSE(Find<QRadioButton>("optTransitionTime1")->isEnabled());
}

TEST_F(PanelTest, NarrowPanelSwapsFramesForButtonsAndTheFontWindowWrites) {
    SetRows({Slide()});
    EXPECT_FALSE(panel->IsNarrow());
    EXPECT_FALSE(Find<QGroupBox>("fraFont")->isHidden());
    // The caption's three frames need more room than the size tab's two.
    host->resize(1000, 330);
    QCoreApplication::processEvents();
    ASSERT_TRUE(panel->IsNarrow());
    EXPECT_TRUE(Find<QGroupBox>("fraFont")->isHidden());
    EXPECT_FALSE(Find<QGroupBox>("fraPosition")->isHidden());
    // At 700 pixels the position frame is hidden too and its button appears.
    host->resize(700, 330);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Find<QGroupBox>("fraPosition")->isHidden());
    EXPECT_FALSE(Find<QPushButton>("cmdPosition")->isHidden());
    EXPECT_TRUE(Find<QGroupBox>("fraFont")->isHidden());
    EXPECT_EQ(Find<QPushButton>("cmdFont")->text(), "Font&...");

    // The font window edits the same caption section as the panel, so its changes write the row
    // and show in the panel's own controls.
    FontWindow window(*panel->Caption(), host.get());
    EXPECT_EQ(window.windowTitle(), "Select Font");
    EXPECT_EQ(window.Sample()->text(), "AaBbYyZz");
    EXPECT_FALSE(History().CanUndo());  // opening it writes nothing
    window.findChild<QComboBox*>("cboFontSize")->setEditText("24");
    EXPECT_EQ(Row()[kSlideFontSize], "24");
    EXPECT_EQ(Find<QComboBox>("cboFontSize")->currentText(), "24");
    EXPECT_EQ(window.Sample()->font().pointSize(), 24);
    // Widening the host again brings the frames back.
    host->resize(1400, 330);
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->IsNarrow());
    EXPECT_FALSE(Find<QGroupBox>("fraPosition")->isHidden());
}

TEST_F(PanelTest, TabsCarryTheirCaptionsKeysAndToolTips) {
    // Each entry holds the tab caption, the object name of the page widget and the tooltip, in tab
    // order.
    const std::tuple<const char*, const char*, const char*> tabs[] = {
        {"P&roperties", "properties", "Slide p&roperties"},
        {"Si&ze && Position", "sizeposition", "Si&ze and position of image or clip"},
        {"&Background", "background", "&Background colors or picture format and size"},
        {"&Caption", "caption", "Text message with effe&cts"},
        {"Tra&nsition", "transition", "Slide tra&nsition effects"},
    };
    QTabWidget* strip = panel->Tabs();
    EXPECT_EQ(strip->objectName(), "tabSS");
    ASSERT_EQ(strip->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(strip->tabText(i), std::get<0>(tabs[i]));
        EXPECT_EQ(strip->widget(i)->objectName(), std::get<1>(tabs[i]));
        EXPECT_EQ(strip->tabToolTip(i), std::get<2>(tabs[i]));
    }
}

}  // namespace
}  // namespace tess::maker::testing
