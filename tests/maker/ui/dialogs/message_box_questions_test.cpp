// The build's questions as message boxes: what each question shows (icon, buttons, default,
// check box) and how the answers come back, through scripted prompts and through real boxes.
#include "maker/ui/dialogs/builder/message_box_questions.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "maker/saver_build/build_texts.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/support/offscreen_app.h"

namespace tess::maker {
namespace {

using testing::ScriptedPrompts;

// Each case runs one question through fresh scripted prompts and checks two sides: the Question
// handed to the prompts (text, title, icon, buttons, preselected answer, check box) and the
// BoxReply that Ask maps back from the single scripted reply.
TEST(MessageBoxQuestions, EachBuildQuestionShowsItsButtonsIconAndDefault) {
    tess::testing::OffscreenApp();
    // The request is what the build asks and scripted is the one reply the prompts give. The
    // fields from icon to checkBox are what the Question must carry, and expected is what Ask must
    // return.
    struct Case {
        BoxRequest request;
        Reply scripted;
        PromptIcon icon;
        bool withCancel, okCancel;
        Answer preselected;
        QString checkBox;  // "" no check box
        BoxReply expected;
    };
    // Kept as a std::string so the same text goes into the request and, converted to QString, into
    // the expected check-box text.
    const std::string missingCheck(kMissingFileCheckText);
    // Worked mappings: an OkCancel box sets okCancel, clears withCancel, shows its Ok default as
    // Answer::Yes, and turns the prompt's Yes into Ok and its Cancel into Cancel. A YesNoCancel
    // box sets withCancel. An Exclamation request is shown with PromptIcon::Warning.
    const Case cases[] = {
        {{BuildBox::OrderCheck, "order?", BoxButtons::YesNoCancel, BoxIcon::Warning,
          BoxAnswer::Cancel, ""},
         {Answer::No, false},
         PromptIcon::Warning,
         true,
         false,
         Answer::Cancel,
         "",
         {BoxAnswer::No, false}},
        {{BuildBox::InvalidPath, "path?", BoxButtons::OkCancel, BoxIcon::Warning, BoxAnswer::Ok,
          ""},
         {Answer::Yes, false},
         PromptIcon::Warning,
         false,
         true,
         Answer::Yes,
         "",
         {BoxAnswer::Ok, false}},
        {{BuildBox::InvalidPath, "path?", BoxButtons::OkCancel, BoxIcon::Warning, BoxAnswer::Ok,
          ""},
         {Answer::Cancel, false},
         PromptIcon::Warning,
         false,
         true,
         Answer::Yes,
         "",
         {BoxAnswer::Cancel, false}},
        {{BuildBox::OverwriteExisting, "overwrite?", BoxButtons::YesNoCancel, BoxIcon::Question,
          BoxAnswer::No, ""},
         {Answer::Yes, false},
         PromptIcon::Question,
         true,
         false,
         Answer::No,
         "",
         {BoxAnswer::Yes, false}},
        {{BuildBox::MissingFile, "missing?", BoxButtons::YesNo, BoxIcon::Exclamation,
          BoxAnswer::Yes, missingCheck},
         {Answer::Yes, true},
         PromptIcon::Warning,
         false,
         false,
         Answer::Yes,
         QString::fromStdString(missingCheck),
         {BoxAnswer::Yes, true}},
        // A Yes/No box closed without an answer is its No.
        {{BuildBox::MissingFile, "missing?", BoxButtons::YesNo, BoxIcon::Exclamation,
          BoxAnswer::Yes, missingCheck},
         {Answer::Cancel, false},
         PromptIcon::Warning,
         false,
         false,
         Answer::Yes,
         QString::fromStdString(missingCheck),
         {BoxAnswer::No, false}},
    };
    // A new ScriptedPrompts per case keeps asked and replies to this case alone, so asked[0] is
    // always this case's question.
    for (const Case& c : cases) {
        ScriptedPrompts prompts;
        prompts.replies = {c.scripted};
        MessageBoxQuestions questions(prompts, nullptr);
        const BoxReply reply = questions.Ask(c.request);
        // Asserted before asked[0] is read. The streamed request text names the failing case.
        ASSERT_EQ(prompts.asked.size(), 1u) << c.request.text;
        const Question& asked = prompts.asked[0];
        EXPECT_EQ(asked.text.toStdString(), c.request.text);
        // Every question carries the same fixed program title, whatever the request.
        EXPECT_EQ(asked.title, "Tessavue");
        EXPECT_EQ(asked.icon, c.icon) << c.request.text;
        EXPECT_EQ(asked.withCancel, c.withCancel) << c.request.text;
        EXPECT_EQ(asked.okCancel, c.okCancel) << c.request.text;
        EXPECT_EQ(asked.preselected, c.preselected) << c.request.text;
        // A check box is expected exactly when the case gives check-box text; an empty text means
        // none.
        EXPECT_EQ(asked.dontShowAgainBox, !c.checkBox.isEmpty());
        EXPECT_EQ(asked.checkBoxText, c.checkBox);
        EXPECT_EQ(reply.answer, c.expected.answer) << c.request.text;
        EXPECT_EQ(reply.checked, c.expected.checked) << c.request.text;
    }
}

// An Ok-only Completion box goes to told rather than asked, and Ask returns Ok without any
// scripted reply being given.
TEST(MessageBoxQuestions, ReportsTellAndDialogsAddTheirExtension) {
    tess::testing::OffscreenApp();
    ScriptedPrompts prompts;
    MessageBoxQuestions questions(prompts, nullptr);
    const BoxReply told = questions.Ask(
        {BuildBox::Completion, "done", BoxButtons::Ok, BoxIcon::Information, BoxAnswer::Ok, ""});
    EXPECT_EQ(told.answer, BoxAnswer::Ok);
    EXPECT_TRUE(prompts.asked.empty());
    ASSERT_EQ(prompts.told.size(), 1u);
    EXPECT_EQ(prompts.told[0], "done");

    // The names are used in order by the next calls. "/out/Mine" comes back with ".scr" added, ""
    // becomes nullopt, and "/out/folder" is returned as is. Once the three are used up the test
    // expects nullopt from the fourth call.
    prompts.fileNames = {"/out/Mine", "", "/out/folder"};
    EXPECT_EQ(questions.ChooseSaveFile(OutputSaveDialog(false, "/p")), "/out/Mine.scr");
    EXPECT_EQ(questions.ChooseSaveFile(OutputSaveDialog(true, "/p")), std::nullopt);
    EXPECT_EQ(questions.ChooseFolder("Tessavue - Select as Folder"), "/out/folder");
    EXPECT_EQ(questions.ChooseFolder("Tessavue - Select as Folder"), std::nullopt);

    // ShowError reports through told, and the one message holds both the error's text and the
    // place string.
    questions.ShowError(TessError(75, "Path/File access error"), "frmMain - CreateScreenSaver");
    ASSERT_EQ(prompts.told.size(), 2u);
    EXPECT_TRUE(prompts.told[1].contains("Path/File access error"));
    EXPECT_TRUE(prompts.told[1].contains("frmMain - CreateScreenSaver"));
}

// The real boxes: OK and Cancel where the question names them, the check box with the
// question's own text.
TEST(MessageBoxQuestions, RealBoxesCarryTheRightButtons) {
    tess::testing::OffscreenApp();
    // DialogPrompts shows a real QMessageBox, and Ask does not return until the box is closed.
    // Each box is therefore answered from a zero-delay timer queued before Ask, which fires inside
    // the box's modal loop.
    DialogPrompts prompts;
    MessageBoxQuestions questions(prompts, nullptr);

    QStringList buttons;
    QString defaultButton;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The '&' mnemonic markers are removed so texts compare as shown.
        for (QAbstractButton* button : box->buttons())
            buttons << button->text().remove('&');
        defaultButton = box->defaultButton()->text().remove('&');
        // Clicking OK ends the modal loop, so Ask returns with Ok.
        box->button(QMessageBox::Ok)->click();
    });
    BoxReply reply = questions.Ask({BuildBox::InvalidPath, "path?", BoxButtons::OkCancel,
                                    BoxIcon::Warning, BoxAnswer::Ok, ""});
    EXPECT_EQ(reply.answer, BoxAnswer::Ok);
    // Sorted because the order of buttons in a QMessageBox depends on the platform style.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Cancel", "OK"}));
    EXPECT_EQ(defaultButton, "OK");

    QString checkText;
    // The second box must carry the request's check-box text, default to Yes and have no Cancel.
    // It is ticked and then answered No, so the reply must be No with checked set.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->checkBox(), nullptr);
        checkText = box->checkBox()->text();
        box->checkBox()->setChecked(true);
        // defaultButton() returns QPushButton* and button() returns QAbstractButton*, hence the
        // cast before comparing.
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                  box->button(QMessageBox::Yes));
        EXPECT_EQ(box->button(QMessageBox::Cancel), nullptr);
        box->button(QMessageBox::No)->click();
    });
    reply =
        questions.Ask({BuildBox::MissingFile, "missing?", BoxButtons::YesNo, BoxIcon::Exclamation,
                       BoxAnswer::Yes, std::string(kMissingFileCheckText)});
    EXPECT_EQ(reply.answer, BoxAnswer::No);
    EXPECT_TRUE(reply.checked);
    EXPECT_EQ(checkText.toStdString(), kMissingFileCheckText);
}

}  // namespace
}  // namespace tess::maker
