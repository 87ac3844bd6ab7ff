// Prompts answered by the test: each question takes the next scripted reply, and every box is
// kept so that the test can check what the user was asked and told.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "maker/ui/dialogs/prompts.h"

namespace tess::maker::testing {

class ScriptedPrompts : public Prompts {
  public:
    std::deque<Reply> replies;            // for Ask; Cancel when empty
    std::deque<QString> fileNames;        // for the file and folder dialogs; "" (cancel) when empty
    std::deque<QStringList> chosenFiles;  // for OpenFileNames; none (cancel) when empty
    struct OpenRequest {
        QString title, folder, filter, selectedFilter;
        bool multiple = false;
    };
    std::vector<OpenRequest> openRequests;
    std::deque<std::optional<QString>> inputs;
    std::vector<Question> asked;
    std::vector<QString> told;  // texts of Tell

    Reply Ask(QWidget*, const Question& question) override {
        asked.push_back(question);
        if (replies.empty())
            return {Answer::Cancel, false};
        Reply reply = replies.front();
        replies.pop_front();
        return reply;
    }
    void Tell(QWidget*, const QString&, const QString& text, PromptIcon) override {
        told.push_back(text);
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return NextName();
    }
    QStringList OpenFileNames(QWidget*, const QString& title, const QString& folder,
                              const QString& filter, const QString& selectedFilter,
                              bool multiple) override {
        openRequests.push_back({title, folder, filter, selectedFilter, multiple});
        QStringList names;
        if (!chosenFiles.empty()) {
            names.swap(chosenFiles.front());
            chosenFiles.pop_front();
        }
        return names;
    }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return NextName();
    }
    QString FolderName(QWidget*, const QString&, const QString&) override { return NextName(); }
    std::vector<std::pair<QString, QString>> inputPrompts;  // label and initial text
    std::optional<QString> InputText(QWidget*, const QString&, const QString& label,
                                     const QString& initial = {}) override {
        inputPrompts.emplace_back(label, initial);
        std::optional<QString> input;
        if (!inputs.empty()) {
            input.swap(inputs.front());
            inputs.pop_front();
        }
        return input;
    }

  private:
    QString NextName() {
        if (fileNames.empty())
            return {};
        QString name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};

}  // namespace tess::maker::testing
