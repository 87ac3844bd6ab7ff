/*
 * Turns each build question into a call on Prompts, so the build never touches Qt widgets itself.
 * The three helpers translate between the build's box enums and the prompt enums in both
 * directions. Ask sends a plain Ok message with no check box to Tell, and everything else to a
 * full Question. The file and folder choosers report a cancelled dialog, seen as an empty name, as
 * std::nullopt.
 */
#include "maker/ui/dialogs/builder/message_box_questions.h"

#include "maker/saver_build/build_dialog_rules.h"
#include "maker/ui/dialogs/prompts.h"

namespace tess::maker {

namespace {

// Exclamation and Warning share the warning icon; a value outside the enum falls back to
// Information.
PromptIcon IconOf(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Information:
            return PromptIcon::Information;
        case BoxIcon::Question:
            return PromptIcon::Question;
        case BoxIcon::Exclamation:
        case BoxIcon::Warning:
            return PromptIcon::Warning;
        case BoxIcon::Critical:
            return PromptIcon::Critical;
    }
    return PromptIcon::Information;
}

// Ok and Yes both preselect the affirmative answer; a value outside the enum preselects Cancel.
Answer AnswerOf(BoxAnswer answer) {
    switch (answer) {
        case BoxAnswer::Ok:
        case BoxAnswer::Yes:
            return Answer::Yes;
        case BoxAnswer::No:
            return Answer::No;
        case BoxAnswer::Cancel:
            return Answer::Cancel;
    }
    return Answer::Cancel;
}

// Maps the prompt's answer back onto the buttons the request named, so an OkCancel box answered
// Yes reports Ok, not Yes.
BoxAnswer BoxAnswerOf(Answer answer, BoxButtons buttons) {
    switch (answer) {
        case Answer::Yes:
            return buttons == BoxButtons::OkCancel ? BoxAnswer::Ok : BoxAnswer::Yes;
        case Answer::No:
            return BoxAnswer::No;
        case Answer::Cancel:
            // A Yes/No box has no Cancel: closing it is its No.
            return buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Cancel;
    }
    return BoxAnswer::Cancel;
}

}  // namespace

BoxReply MessageBoxQuestions::Ask(const BoxRequest& request) {
    const QString text = QString::fromStdString(request.text);
    // An Ok-only box without a check box has nothing to decide, so it is shown as a message and
    // always answered Ok with the check box unticked.
    if (request.buttons == BoxButtons::Ok && request.checkBoxText.empty()) {
        prompts_.Tell(owner_, "Tessavue", text, IconOf(request.icon));
        return {BoxAnswer::Ok, false};
    }
    Question question;
    question.text = text;
    question.icon = IconOf(request.icon);
    // Only a YesNoCancel request gets a Cancel button; OkCancel is flagged separately so the
    // prompt labels its buttons Ok and Cancel.
    question.withCancel = request.buttons == BoxButtons::YesNoCancel;
    question.okCancel = request.buttons == BoxButtons::OkCancel;
    question.preselected = AnswerOf(request.defaultAnswer);
    // The check box appears only when the request gives it a caption; its state comes back in the
    // reply's second field.
    question.dontShowAgainBox = !request.checkBoxText.empty();
    question.checkBoxText = QString::fromStdString(request.checkBoxText);
    const Reply reply = prompts_.Ask(owner_, question);
    return {BoxAnswerOf(reply.answer, request.buttons), reply.dontShowAgain};
}

std::optional<std::string> MessageBoxQuestions::ChooseSaveFile(const SaveDialogRequest& request) {
    const QString chosen = prompts_.SaveFileName(
        owner_, QString::fromStdString(request.title), QString::fromStdString(request.folder),
        QString::fromStdString(DialogFilter(request.filter)));
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty())
        return std::nullopt;
    return WithDefaultExtension(chosen.toStdString(), request.defaultExtension);
}

std::optional<std::string> MessageBoxQuestions::ChooseFolder(const std::string& title) {
    // The folder dialog is given an empty start folder.
    const QString folder = prompts_.FolderName(owner_, QString::fromStdString(title), {});
    if (folder.isEmpty())
        return std::nullopt;
    return folder.toStdString();
}

void MessageBoxQuestions::ShowError(const TessError& error, const std::string& context) {
    // The title is built from the string view's data and explicit size, so it does not rely on a
    // terminating null.
    prompts_.Tell(owner_,
                  QString::fromUtf8(kErrorReportTitle.data(), qsizetype(kErrorReportTitle.size())),
                  QString::fromStdString(ErrorReportText(error, context)), PromptIcon::Critical);
}

}  // namespace tess::maker
