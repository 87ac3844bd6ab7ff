/*
 * Turns the unsaved-changes check and the user's answer into a go-on or stop result. Asking and
 * saving come in as callbacks, so the rule runs without a window.
 */
#include "maker/core/save_question.h"

namespace tess::maker {

bool AsksSaveQuestion(const ProjectDocument& document) {
    return !document.saved && (!document.project.slides.empty() || !document.project.songs.empty());
}

bool ResolveSaveQuestion(const ProjectDocument& document, const std::function<Answer()>& ask,
                         const std::function<void()>& save) {
    if (!AsksSaveQuestion(document))
        return true;
    switch (ask()) {
        case Answer::Cancel:
            return false;
        case Answer::No:
            return true;
        case Answer::Yes:
            save();
            return document.saved;
    }
    // Reached only for a value outside the three answers, and that stops the command.
    return false;
}

}  // namespace tess::maker
