#include "maker/saver_build/build_questions.h"

#include <algorithm>

namespace tess {

BoxAnswer SilentAnswer(const BoxRequest& request) {
    // Renumbering keeps the order the user sees, which is what an unattended build should play.
    if (request.box == BuildBox::OrderCheck)
        return BoxAnswer::Yes;
    return request.defaultAnswer;
}

BoxReply SilentBuildQuestions::Ask(const BoxRequest& request) {
    asked_.push_back(request.box);
    // A ticked box would only stop questions that are answered silently anyway.
    return BoxReply{SilentAnswer(request), !request.checkBoxText.empty()};
}

std::optional<std::string> SilentBuildQuestions::ChooseSaveFile(const SaveDialogRequest&) {
    return std::nullopt;
}

std::optional<std::string> SilentBuildQuestions::ChooseFolder(const std::string&) {
    return std::nullopt;
}

bool SilentBuildQuestions::Asked(BuildBox box) const {
    return std::find(asked_.begin(), asked_.end(), box) != asked_.end();
}

void SilentBuildQuestions::ShowError(const TessError& error, const std::string&) {
    lastError_ = error.Description();
}

}  // namespace tess
