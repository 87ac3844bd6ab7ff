// Every question, message, file dialog and input box of the maker's editor goes through
// Prompts, so that tests can answer them and the trace log sees them all.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "maker/core/save_question.h"

class QWidget;

namespace tess::maker {

enum class PromptIcon { Question, Information, Warning, Critical };

struct Question {
    QString title = "Tessavue";
    QString text;
    PromptIcon icon = PromptIcon::Question;
    bool withCancel = true;  // Yes/No/Cancel, else Yes/No
    bool okOnly = false;     // a message with OK alone (and its check box), answered Yes
    bool okCancel = false;   // OK/Cancel in place of the above; OK answers Yes, Cancel Cancel
    Answer preselected = Answer::Cancel;
    bool dontShowAgainBox = false;  // the box "Don't show this message again."
    QString checkBoxText;           // another check box text in its place
};

struct Reply {
    Answer answer = Answer::Cancel;
    bool dontShowAgain = false;
};

class Prompts {
  public:
    virtual ~Prompts() = default;
    virtual Reply Ask(QWidget* owner, const Question& question) = 0;
    virtual void Tell(QWidget* owner, const QString& title, const QString& text,
                      PromptIcon icon) = 0;
    // Empty when cancelled.
    virtual QString OpenFileName(QWidget* owner, const QString& title, const QString& folder,
                                 const QString& filter) = 0;
    // Existing files only, opening on `selectedFilter`; empty when cancelled.
    virtual QStringList OpenFileNames(QWidget* owner, const QString& title, const QString& folder,
                                      const QString& filter, const QString& selectedFilter,
                                      bool multiple) = 0;
    virtual QString SaveFileName(QWidget* owner, const QString& title, const QString& folder,
                                 const QString& filter) = 0;
    virtual QString FolderName(QWidget* owner, const QString& title, const QString& folder) = 0;
    // nullopt when cancelled; the box starts with `initial`.
    virtual std::optional<QString> InputText(QWidget* owner, const QString& title,
                                             const QString& label, const QString& initial = {}) = 0;
};

// The real dialogs; every box is written to the trace log first.
class DialogPrompts : public Prompts {
  public:
    Reply Ask(QWidget* owner, const Question& question) override;
    void Tell(QWidget* owner, const QString& title, const QString& text, PromptIcon icon) override;
    QString OpenFileName(QWidget* owner, const QString& title, const QString& folder,
                         const QString& filter) override;
    QStringList OpenFileNames(QWidget* owner, const QString& title, const QString& folder,
                              const QString& filter, const QString& selectedFilter,
                              bool multiple) override;
    QString SaveFileName(QWidget* owner, const QString& title, const QString& folder,
                         const QString& filter) override;
    QString FolderName(QWidget* owner, const QString& title, const QString& folder) override;
    std::optional<QString> InputText(QWidget* owner, const QString& title, const QString& label,
                                     const QString& initial = {}) override;
};

// The project file filter of every project dialog.
inline const QString kProjectFilter = "Screensaver Project (*.tvp)";

}  // namespace tess::maker

namespace tess::maker {

// For commands whose work is not part of this version yet: says so plainly.
void TellNotAvailable(Prompts& prompts, QWidget* owner, const QString& command);

}  // namespace tess::maker
