// The save question that New, Open, a recent project, Exit and the close box ask before they
// drop the project: "Do you want to save changes to the project?" (Yes, No, Cancel).
#pragma once

#include <functional>

#include "common/project_model.h"

namespace tess::maker {

enum class Answer { Yes, No, Cancel };

inline constexpr const char* kSaveChangesQuestion = "Do you want to save changes to the project?";

// Asked only when something is unsaved and the project holds at least one slide or song: an
// empty project has nothing worth keeping.
bool AsksSaveQuestion(const ProjectDocument& document);

// Asks when AsksSaveQuestion holds. Yes runs `save` and goes on only when the project is saved
// afterwards (the save dialog may be cancelled, the write may fail); No goes on and discards;
// Cancel stops. True when the command may go on.
bool ResolveSaveQuestion(const ProjectDocument& document, const std::function<Answer()>& ask,
                         const std::function<void()>& save);

}  // namespace tess::maker
