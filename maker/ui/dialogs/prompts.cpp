/*
 * Carries out the Prompts interface with real Qt dialogs: message boxes for questions and
 * messages, file and folder dialogs, and a text input box. Ask and Tell first write the box's
 * title and text to the trace log, then run the box modally. The file and folder dialogs return an
 * empty result when cancelled, and InputText returns nullopt. TellNotAvailable builds a message
 * from a command caption and sends it through whichever Prompts it is given.
 */
#include "maker/ui/dialogs/prompts.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "common/trace_log.h"

namespace tess::maker {

namespace {

// The return after the switch is reached only for a value outside the four enumerators.
QMessageBox::Icon BoxIcon(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Question:
            return QMessageBox::Question;
        case PromptIcon::Information:
            return QMessageBox::Information;
        case PromptIcon::Warning:
            return QMessageBox::Warning;
        case PromptIcon::Critical:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

void TraceBox(const QString& title, const QString& text) {
    Trace(TraceEvent::Message, {{"title", title.toStdString()}, {"text", text.toStdString()}});
}

}  // namespace

Reply DialogPrompts::Ask(QWidget* owner, const Question& question) {
    TraceBox(question.title, question.text);
    // `yes` is the button that stands for Answer::Yes: Ok on an OK-only or OK/Cancel box,
    // otherwise Yes. It is used both to set the default button and to decode the result.
    const QMessageBox::StandardButton yes =
        question.okCancel || question.okOnly ? QMessageBox::Ok : QMessageBox::Yes;
    // okOnly wins over okCancel, which wins over withCancel, and withCancel matters only for the
    // Yes/No form. For example, withCancel set with the other two clear gives Yes, No and Cancel.
    const QMessageBox::StandardButtons buttons =
        question.okOnly ? QMessageBox::Ok
        : question.okCancel
            ? QMessageBox::Ok | QMessageBox::Cancel
            : QMessageBox::Yes | QMessageBox::No |
                  (question.withCancel ? QMessageBox::Cancel : QMessageBox::NoButton);
    QMessageBox box(BoxIcon(question.icon), question.title, question.text, buttons, owner);
    box.setObjectName("questionBox");
    // Answer::No maps to Cancel on an OK/Cancel box. Answer::Cancel falls back to No when the box
    // has no Cancel button.
    switch (question.preselected) {
        case Answer::Yes:
            box.setDefaultButton(yes);
            break;
        case Answer::No:
            box.setDefaultButton(question.okCancel ? QMessageBox::Cancel : QMessageBox::No);
            break;
        case Answer::Cancel:
            box.setDefaultButton(question.withCancel || question.okCancel ? QMessageBox::Cancel
                                                                          : QMessageBox::No);
            break;
    }
    // The message box becomes the check box's owner and deletes it at the end of Ask, so its state
    // is read at the end of this method, before the box goes out of scope.
    QCheckBox* dontShow = nullptr;
    if (question.dontShowAgainBox) {
        // An empty checkBoxText falls back to the standard wording.
        dontShow = new QCheckBox(question.checkBoxText.isEmpty() ? "Don't show this message again."
                                                                 : question.checkBoxText,
                                 &box);
        box.setCheckBox(dontShow);
    }
    const int pressed = box.exec();
    Reply reply;
    // exec returns the pressed standard button. Any result other than `yes` or No, such as Cancel,
    // becomes Answer::Cancel. On an OK/Cancel box, Ok equals `yes` and so answers Yes.
    reply.answer = pressed == yes               ? Answer::Yes
                   : pressed == QMessageBox::No ? Answer::No
                                                : Answer::Cancel;
    // When no check box was asked for, dontShow is null and the reply's flag stays false.
    reply.dontShowAgain = dontShow && dontShow->isChecked();
    return reply;
}

void DialogPrompts::Tell(QWidget* owner, const QString& title, const QString& text,
                         PromptIcon icon) {
    TraceBox(title, text);
    // The box has only an OK button, and its result is ignored.
    QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Ok, owner);
    box.exec();
}

QString DialogPrompts::OpenFileName(QWidget* owner, const QString& title, const QString& folder,
                                    const QString& filter) {
    // The static helper returns an empty string when the user cancels.
    return QFileDialog::getOpenFileName(owner, title, folder, filter);
}

QStringList DialogPrompts::OpenFileNames(QWidget* owner, const QString& title,
                                         const QString& folder, const QString& filter,
                                         const QString& selectedFilter, bool multiple) {
    // A dialog object is used here so that the object name, the file mode and the starting filter
    // can be set. Either mode only accepts files that already exist.
    QFileDialog dialog(owner, title, folder, filter);
    dialog.setObjectName("openFilesDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.selectNameFilter(selectedFilter);
    // A cancelled dialog returns an empty list.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString DialogPrompts::SaveFileName(QWidget* owner, const QString& title, const QString& folder,
                                    const QString& filter) {
    // The name gets its extension afterwards; the dialog must not ask about a file that is not
    // the one written.
    return QFileDialog::getSaveFileName(owner, title, folder, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString DialogPrompts::FolderName(QWidget* owner, const QString& title, const QString& folder) {
    // Returns an empty string when the user cancels.
    return QFileDialog::getExistingDirectory(owner, title, folder);
}

std::optional<QString> DialogPrompts::InputText(QWidget* owner, const QString& title,
                                                const QString& label, const QString& initial) {
    // `ok` tells a cancel apart from an accepted empty text: an empty entry with ok true is
    // returned as an empty string, not as nullopt.
    bool ok = false;
    const QString text =
        QInputDialog::getText(owner, title, label, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

}  // namespace tess::maker

namespace tess::maker {

void TellNotAvailable(Prompts& prompts, QWidget* owner, const QString& command) {
    // Every ampersand and a trailing "..." are removed, then the name is trimmed. For example,
    // "&Export..." becomes "Export" in the message.
    QString name = command;
    name.remove('&');
    if (name.endsWith("..."))
        name.chop(3);
    prompts.Tell(owner, "Tessavue",
                 "\"" + name.trimmed() + "\" is not available in this version of Tessavue yet.",
                 PromptIcon::Information);
}

}  // namespace tess::maker
