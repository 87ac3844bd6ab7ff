// The build's questions as the maker's message boxes and file dialogs, over Prompts: the icons,
// buttons, default buttons and check boxes that each build question names.
#pragma once

#include "maker/saver_build/build_questions.h"

class QWidget;

namespace tess::maker {

class Prompts;

class MessageBoxQuestions : public BuildQuestions {
  public:
    MessageBoxQuestions(Prompts& prompts, QWidget* owner) : prompts_(prompts), owner_(owner) {}

    BoxReply Ask(const BoxRequest& request) override;
    std::optional<std::string> ChooseSaveFile(const SaveDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& title) override;
    void ShowError(const TessError& error, const std::string& context) override;

  private:
    Prompts& prompts_;
    QWidget* owner_;
};

}  // namespace tess::maker
