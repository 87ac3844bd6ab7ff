/*
 * Drives the Properties menu, the panel's apply-to-all buttons and the caption apply-to-all window
 * through the PanelTest fixture. Each test fills the project with SetRows, triggers commands or
 * clicks panel widgets by object name, and then checks the stored record fields. The scripted
 * prompts hand out their queued inputs, replies and file choices in call order, so each test loads
 * the queues just before the action that consumes them. UndoSteps shows whether an action added
 * one history step, several, or none.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <QLabel>
#include <fstream>

#include "common/record_text.h"
#include "common/text.h"
#include "tests/maker/ui/properties/panel_fixture.h"

namespace tess::maker::testing {
namespace {

TEST_F(PanelTest, InputBoxesApplyGoodAnswersAndIgnoreTheRest) {
    // The cases run in order on the same row, so a rejected answer leaves whatever an earlier case
    // stored. The first five sizes leave width "", "250 x 375" gives height 5625, and "101%"
    // leaves width at 250 * 15 = 3750. "-175" gives Y -175 * 15 = -2625, while the caption
    // position "150" is stored unscaled. A rate of "0" stores "10", and timings 1001 and -3 fall
    // outside the 1..1000 range named in the prompt.
    SetRows({Slide()});
    struct Case {
        const char* key;
        const char* answer;
        int field;
        const char* stored;  // the field after the answer
    };
    const Case cases[] = {
        {"properties.customsize", "abc", kSlideWidth, ""},
        {"properties.customsize", "250 375", kSlideWidth, ""},
        {"properties.customsize", "-5 x 20", kSlideWidth, ""},
        {"properties.customsize", "1e9 x 5", kSlideWidth, ""},
        {"properties.customsize", "", kSlideWidth, ""},
        {"properties.customsize", "250 x 375", kSlideHeight, "5625"},
        {"properties.stretchcustom", "101%", kSlideWidth, "3750"},
        {"properties.stretchcustom", "75%", kSlideWidth, "75"},
        {"properties.customposition", "1601, 0", kSlideX, "65536"},
        {"properties.customposition", "150, -175", kSlideY, "-2625"},
        {"properties.captioncustomposition", "150; 175", kSlideCaptionPositionX, "150"},
        {"properties.scrollrate", "0", kSlideMarquee, "10"},
        {"properties.scrollrate", "42", kSlideMarquee, "42"},
        {"properties.slidetiming", "1001", kSlideTime, ""},
        {"properties.slidetiming", "-3", kSlideTime, ""},
        {"properties.slidetiming", "120", kSlideTime, "120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.answer);
        // Each trigger takes exactly one queued answer.
        prompts.inputs.push_back(QString(c.answer));
        A(c.key)->trigger();
        EXPECT_EQ(Row()[static_cast<std::size_t>(c.field)], c.stored);
    }
    // A cancelled box does nothing either.
    const int steps = UndoSteps();
    A("properties.slidetiming")->trigger();
    EXPECT_EQ(UndoSteps(), steps);
    // The prompts and what the boxes start with.
    ASSERT_GE(prompts.inputPrompts.size(), 8u);
    EXPECT_EQ(prompts.inputPrompts[0].first,
              "Please enter the desired size:\r\n(Width x Height ; i.e.: 250 x 375)");
    EXPECT_EQ(prompts.inputPrompts[6].second, "90%");
    EXPECT_EQ(prompts.inputPrompts.back().first,
              "Please enter the desired transtion timing:\r\nMinimum:1 seconds, Maximum:1000 "
              "seconds (16 min 40 sec)");
    EXPECT_EQ(prompts.inputPrompts.back().second, "120");
}

TEST_F(PanelTest, MenuItemsSetTheSameControlsAsThePanel) {
    SetRows({Slide("clip.avi")});
    A("properties.stretch")->trigger();  // Ctrl+H
    EXPECT_EQ(Row()[kSlideSizeSetting], "8");
    EXPECT_EQ(Row()[kSlideWidth], "100");
    A("properties.keepproportional")->trigger();
    EXPECT_EQ(Row()[kSlideSizeSetting], "12");
    EXPECT_TRUE(A("properties.keepproportional")->isChecked());
    A("properties.originalsize")->trigger();  // Ctrl+R
    EXPECT_EQ(Row()[kSlideSizeSetting], "1");
    // The first entry of the position submenu is "Random".
    commands->Menu("properties.position")->actions().first()->trigger();  // "Random"
    EXPECT_EQ(Row()[kSlideX], "2097152");
    // The list entries follow the menu's enable rule.
    A("properties.center")->setEnabled(false);
    EXPECT_FALSE(commands->Menu("properties.position")->actions().first()->isEnabled());
    A("properties.center")->setEnabled(true);
    A("properties.center")->trigger();  // Ctrl+J
    EXPECT_EQ(Row()[kSlideX], "65536");
    EXPECT_EQ(Row()[kSlideY], "65536");
    A("properties.sendtoback")->trigger();
    EXPECT_EQ(Row()[kSlideFontEffects], "16");
    A("properties.bringtofront")->trigger();
    EXPECT_EQ(Row()[kSlideFontEffects], "0");
    A("properties.mirror")->trigger();
    EXPECT_EQ(Row()[kSlideShape], "65537");
    EXPECT_TRUE(A("properties.mirror")->isChecked());
    for (const char* key : {"properties.bold", "properties.italic", "properties.underline"})
        A(key)->trigger();
    EXPECT_EQ(Row()[kSlideFontEffects], "11");
    A("properties.italic")->trigger();
    EXPECT_EQ(Row()[kSlideFontEffects], "9");
    EXPECT_FALSE(A("properties.italic")->isChecked());
    A("properties.finishclip")->trigger();
    EXPECT_EQ(Row()[kSlideTime], "-1");
    // Triggers entry 21 of the "&Effect" submenu inside the transition menu; the test expects that
    // entry to store "Wipe left" in the first extra field.
    for (QAction* item : commands->Menu("properties.transition")->actions()) {
        if (item->menu() && item->text() == "&Effect")
            item->menu()->actions().at(21)->trigger();
    }
    EXPECT_EQ(Row()[kSlideExtraValue0], "Wipe left");
}

TEST_F(PanelTest, ApplyToAllAsksAndWritesEverySlideInOneStep) {
    // The video in row 1 is the slide that Tile must skip.
    Record video = Slide("clip.avi");
    SetRows({Slide(), video, Slide("c.bmp")});
    panel->SizePosition()->SetCustomSize(100, 200);
    // Snapshot and step count for checking that No changes nothing and that undo restores
    // everything.
    const auto before = context->Document().project.slides;
    const int steps = UndoSteps();

    // No changes nothing; Yes writes; undo takes it all back at once.
    prompts.replies = {{Answer::No, false}, {Answer::Yes, false}};
    Find<QPushButton>("cmdApplyAll3")->click();
    EXPECT_EQ(context->Document().project.slides, before);
    Find<QPushButton>("cmdApplyAll3")->click();
    EXPECT_EQ(
        prompts.asked.back().text,
        "Do you want to apply the following 'Size' to all slides?\r\n\r\nSize: X: 100; Y:200");
    EXPECT_FALSE(prompts.asked.back().withCancel);
    // Rows 1 and 2 are the slides other than the selected one; 100 x 200 pixels becomes 1500 x
    // 3000 at 15 twips per pixel.
    for (int row : {1, 2}) {
        EXPECT_EQ(Row(row)[kSlideSizeSetting], "0");
        EXPECT_EQ(Row(row)[kSlideWidth], "1500");
        EXPECT_EQ(Row(row)[kSlideHeight], "3000");
    }
    // All slides are written as a single history step.
    EXPECT_EQ(UndoSteps(), steps + 1);
    History().Undo();
    EXPECT_EQ(context->Document().project.slides, before);

    // Tile leaves the video alone.
    Find<QRadioButton>("optPicSize1")->click();
    prompts.replies = {{Answer::Yes, false}};
    panel->cmdApplyAll(10);  // the twin of 3
    EXPECT_EQ(Row(1)[kSlideSizeSetting], "");
    EXPECT_EQ(Row(2)[kSlideSizeSetting], "2");

    // A picture background asks Yes/No/Cancel; Cancel writes nothing.
    const std::string picture = scratch.Path() + "/back.bmp";
    std::ofstream(picture) << "png";
    // Answers the file dialog that the background button opens.
    prompts.chosenFiles.push_back({QString::fromStdString(picture)});
    Find<QPushButton>("cmdBackgroundPic")->click();
    // The first apply gets Cancel, the second Yes.
    prompts.replies = {{Answer::Cancel, false}, {Answer::Yes, false}};
    panel->cmdApplyAll(0);
    EXPECT_TRUE(prompts.asked.back().withCancel);
    EXPECT_EQ(Row(2)[kSlideBackPicture], "");
    panel->cmdApplyAll(0);
    EXPECT_EQ(prompts.asked.back().text,
              QString::fromStdString("Do you want to apply the following 'Background' to all "
                                     "slides?\r\n\r\nPicture: " +
                                     picture + "\r\nSize: Stretch"));
    EXPECT_EQ(Row(2)[kSlideBackPicture], picture);
    // The video row gets the background size as well.
    EXPECT_EQ(Row(1)[kSlideBackPictureSize], "100");

    // Transition: "-1" everywhere, also where no clip can finish.
    Select(1);
    A("properties.finishclip")->trigger();
    EXPECT_EQ(Row(1)[kSlideTime], "-1");
    prompts.replies = {{Answer::Yes, false}};
    A("properties.transition.applytoall")->trigger();
    for (int row : {0, 1, 2})
        EXPECT_EQ(Row(row)[kSlideTime], "-1");

    // Slide position with the caption's Bring to Front.
    Find<QCheckBox>("chkCaptionOnTop")->click();
    prompts.replies = {{Answer::Yes, false}};
    // Only bit 16 of row 2's font-effects field is checked, with the other bits left aside.
    panel->cmdApplyAll(4);
    EXPECT_EQ(prompts.asked.back().text,
              "Do you want to apply the following 'Slide Position' to all slides?\r\n\r\nPosition: "
              "Center (default)\r\nBring to Front: No");
    EXPECT_EQ(Row(2)[kSlideX], "65536");
    EXPECT_EQ(LenientInteger(Row(2)[kSlideFontEffects]) & 16, 16);
}

TEST_F(PanelTest, CaptionApplyToAllOpensItsWindowInEachMode) {
    // Only the first of the three asks gets a scripted answer; the other two receive no answer.
    SetRows({Slide(), Slide("b.jpg")});
    panel->Caption()->SetMessage("Hello; you");
    captionAnswers = {InitialCaptionItems(0)};
    panel->cmdApplyAll(1);
    A("properties.font.applytoall")->trigger();  // answered No
    panel->cmdApplyAll(12);                      // the twin of 5, answered No
    // Mode 0 comes from cmdApplyAll(1), 1 from the font command and 2 from cmdApplyAll(12).
    EXPECT_EQ(askedModes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(askedValues[0].message, "Hello; you");
    // The stored message is read back through UnescapeCaption.
    EXPECT_EQ(UnescapeCaption(Row(1)[kSlideMessage]), "Hello; you");
    EXPECT_EQ(Row(1)[kSlideMarquee], "");  // "None (default)"
    EXPECT_EQ(Row(1)[kSlideFont], "");     // not ticked
    History().Undo();
    // Undo removes the message from the other slide again.
    EXPECT_EQ(Row(1)[kSlideMessage], "");
}

TEST_F(PanelTest, ApplyToAllWindowTicksItsModeAndSelectsOrClearsAll) {
    CaptionValues values;
    values.message = "A rather long first line here\r\nmore";
    values.scrollEntry = "Random";
    values.fontName = "Serif";
    values.fontSize = "12";
    values.italic = true;
    values.positionEntry = "Center";
    // Built directly in mode 1 with no parent, so it starts with that mode's default ticks.
    ApplyToAllDialog dialog(values, 1, nullptr);
    EXPECT_EQ(dialog.objectName(), "frmApplyToAll");
    EXPECT_EQ(dialog.Ticked(), InitialCaptionItems(1));
    // The label shortens the message to "A rather long first ..."; the tooltip keeps the whole
    // text, with the CR LF turned into LF.
    EXPECT_EQ(dialog.Box(itemMessage)->text(), "&Message: A rather long first ...");
    EXPECT_EQ(dialog.Box(itemMessage)->toolTip(), "A rather long first line here\nmore");
    EXPECT_EQ(dialog.Box(itemBackground)->text(), "&Background Color: Transparent");
    auto* effects = dialog.findChild<QLabel*>("lblEffects");
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->text(), "Italic");
    EXPECT_TRUE(effects->font().italic());
    // One button toggles between ticking every item and clearing them all, and its label changes
    // with it.
    dialog.SelectAllButton()->click();
    EXPECT_EQ(dialog.Ticked(), CaptionItems(kCaptionItemCount, true));
    EXPECT_EQ(dialog.SelectAllButton()->text(), "Clear &All");
    dialog.SelectAllButton()->click();
    EXPECT_EQ(dialog.Ticked(), CaptionItems(kCaptionItemCount, false));
    EXPECT_EQ(dialog.SelectAllButton()->text(), "Select &All");
}

}  // namespace
}  // namespace tess::maker::testing
