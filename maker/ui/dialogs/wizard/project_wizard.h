// The project wizard ("frmWizard"): five steps that make a simple project (a name and the
// options, slides, music, one transition and one caption for all slides) and end by editing it
// in the main window, building a screensaver for this computer, or building a self-extracting
// setup. The wizard keeps its own project with the main window's list panes and preview; only
// Finish copies its rows into the main window's project, saves it and runs the chosen ending.
//
// ┌───────────────────────────── banner ─────────────────────────────┐
// │ tabSS: Project Name | Slides | Music | Transition & Caption | Create│
// ├──────────────────────────────────────────┬───────────────────────┤
// │ the step's frame (one at a time)          │ " Slide Preview"      │
// │                                           │ " Project Summary "   │
// ├──────────────────────────────────────────┴───────────────────────┤
// │                                   Back  Next  Finish  Cancel      │
// │ status bar: the step's line of help                               │
// └───────────────────────────────────────────────────────────────────┘
#pragma once

#include <QDialog>
#include <functional>

#include "maker/core/wizard_rules.h"
#include "maker/saver_build/create_screensaver.h"
#include "maker/ui/preview/slide_preview.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QTimer;
class QToolBar;

namespace tess::maker {

class ColourButton;
class CommandSet;
class MusicPane;
class PreviewPane;
class ProjectContext;
class Prompts;
class SlidePane;

enum class WizardEnding { Edit, Local, Distribution };

struct WizardSetup {
    ProjectContext& main;  // the main window's project, which Finish fills
    Prompts& prompts;
    std::function<QString()> projectDir;  // mstrProjectDir
    // Saves the main window's project under its file name; false when that failed (reported).
    std::function<bool()> saveProject;
    // The options dialog over the wizard.
    std::function<void(QWidget* owner)> openOptions;
    // A build of the main window's project through the maker's build code.
    std::function<BuildOutcome(const BuildRequest&)> build;
    // "Edit project": the main window selects its first slide.
    std::function<void()> editFirstSlide;
    // Where the wizard's preview puts its JPEG and bitmap copies (the main preview's place).
    TempFileMaker makeTemp = {};
};

class ProjectWizard : public QDialog {
    Q_OBJECT

  public:
    explicit ProjectWizard(WizardSetup setup, QWidget* parent = nullptr);
    ~ProjectWizard() override;

    int Step() const { return step_; }
    void SelectStep(int step);
    void Next() { SelectStep(step_ + 1); }
    void Back() { SelectStep(step_ - 1); }
    // The end of the wizard; `saveOnly` saves the project and leaves the main window empty.
    void Finish(bool saveOnly);
    // Cancel: the save question while Finish is allowed.
    void reject() override;

    // The wizard's own project, lists and preview.
    ProjectContext& Own() const { return *own_; }
    SlidePane* Slides() const { return slides_; }
    MusicPane* Music() const { return music_; }
    PreviewPane* Preview() const { return preview_; }
    // The components were loaded again: the preview offers what the maker now has.
    void ComponentsReloaded();

    QLineEdit* NameBox() const { return name_; }
    QComboBox* SizeChoice() const { return size_; }
    ColourButton* ColourChoice() const { return colour_; }
    QComboBox* EffectChoice() const { return effects_; }
    QPlainTextEdit* MessageBox() const { return message_; }
    QCheckBox* InstallBox() const { return install_; }
    QGroupBox* ProblemFrame() const { return problem_; }
    QLabel* ProblemLine(int index) const { return problemLines_[index]; }
    QLabel* SummaryLine(int index) const { return summary_[index]; }
    QPushButton* FinishButton() const { return finish_; }
    QPushButton* BackButton() const { return back_; }
    QPushButton* NextButton() const { return next_; }
    QToolBar* MusicButtons() const { return musicButtons_; }
    QTabBar* Tabs() const { return tabs_; }
    QStatusBar* Status() const { return status_; }
    void ChooseEnding(WizardEnding ending);
    WizardEnding Ending() const;
    // The problem text's colour is red in one half of the blink.
    bool ProblemBlinkRed() const { return blinkRed_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* MakeNameStep();
    QWidget* MakeSlidesStep();
    QWidget* MakeMusicStep();
    QWidget* MakeTransitionStep();
    QWidget* MakeCreateStep();
    QWidget* MakeSide();

    WizardChoices Choices() const;
    // Gives every slide of the wizard's list the current choices (one step of its own project).
    void ApplyChoices();
    void UpdateSummary();
    void UpdateFinish();
    void Blink();
    void ChooseName();
    void LimitMessage();
    bool Confirmed(const std::string& path);
    void CloseWizard();
    void RunFinish(bool saveOnly);

    WizardSetup setup_;
    ProjectContext* own_;
    CommandSet* commands_;
    SlidePane* slides_ = nullptr;
    MusicPane* music_ = nullptr;
    PreviewPane* preview_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* frames_ = nullptr;
    QStatusBar* status_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* size_ = nullptr;
    ColourButton* colour_ = nullptr;
    QComboBox* effects_ = nullptr;
    QPlainTextEdit* message_ = nullptr;
    QButtonGroup* endings_ = nullptr;
    QCheckBox* install_ = nullptr;
    QGroupBox* problem_ = nullptr;
    QLabel* problemLines_[2] = {nullptr, nullptr};
    QLabel* summary_[5] = {};
    QPushButton* removeSlides_ = nullptr;
    QPushButton* removeMusic_ = nullptr;
    QToolBar* musicButtons_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* finish_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer* blink_ = nullptr;
    bool blinkRed_ = false;
    int step_ = 0;
    bool applyingChoices_ = false;
};

}  // namespace tess::maker
