// Every question, message and file dialog of a screensaver build goes through BuildQuestions, so
// that the same build code runs with real message boxes in the maker and answers silently in the
// batch builder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/error_report.h"

namespace tess {

enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class BoxAnswer { Ok, Cancel, Yes, No };
enum class BoxIcon { Information, Question, Exclamation, Warning, Critical };

// What a box is about, so that an answerer without a user knows which rule applies.
enum class BuildBox {
    NoFiles,
    OrderCheck,
    InvalidPath,
    RebuildExisting,
    OverwriteExisting,
    MissingFile,
    DeleteFailed,
    VerifyFailed,
    Completion,
    Unavailable,  // something this version cannot do
    // The distribution package: a support file that cannot be found, a chosen file that is not
    // it, the Flash component missing, and a package that could not be made.
    SupportFileMissing,
    SupportFileInvalid,
    FlashMissing,
    PackageFailed,
};

struct BoxRequest {
    BuildBox box = BuildBox::Completion;
    std::string text;
    BoxButtons buttons = BoxButtons::Ok;
    BoxIcon icon = BoxIcon::Information;
    BoxAnswer defaultAnswer = BoxAnswer::Ok;
    std::string checkBoxText;  // empty: no check box
};

struct BoxReply {
    BoxAnswer answer = BoxAnswer::Ok;
    bool checked = false;
};

struct SaveDialogRequest {
    std::string title;
    std::string filter;
    std::string defaultExtension;
    std::string folder;
};

class BuildQuestions {
  public:
    virtual ~BuildQuestions() = default;
    // A message box (with a check box when the request names one), titled "Tessavue".
    virtual BoxReply Ask(const BoxRequest& request) = 0;
    // The save dialog; nullopt when it was cancelled.
    virtual std::optional<std::string> ChooseSaveFile(const SaveDialogRequest& request) = 0;
    // The folder browser; nullopt when no folder was chosen.
    virtual std::optional<std::string> ChooseFolder(const std::string& title) = 0;
    // The shared error report box (ErrorReportText with the context).
    virtual void ShowError(const TessError& error, const std::string& context) = 0;
};

// Silent mode: every question takes its default answer, except the order check, which keeps the
// present order (Yes); no dialog ever chooses a file; boxes and error reports are only noted.
class SilentBuildQuestions : public BuildQuestions {
  public:
    BoxReply Ask(const BoxRequest& request) override;
    std::optional<std::string> ChooseSaveFile(const SaveDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& title) override;
    void ShowError(const TessError& error, const std::string& context) override;

    // The last error report's description; empty when none was shown.
    const std::string& LastError() const { return lastError_; }
    // True when a box of this kind was answered silently.
    bool Asked(BuildBox box) const;

  private:
    std::string lastError_;
    std::vector<BuildBox> asked_;
};

BoxAnswer SilentAnswer(const BoxRequest& request);

}  // namespace tess
