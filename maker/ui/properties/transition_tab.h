// The "Tra&nsition" tab: the transition effect (`PreviewTransition`) and how long the slide
// stays: a number of seconds, or until its clip has played ("-1") where the slide's host can
// tell that (`ValidateFinishVideo`).
#pragma once

#include <QWidget>

#include "common/project_model.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tess::maker {

class Prompts;
class SlideEditor;

class TransitionTab : public QWidget {
    Q_OBJECT

  public:
    TransitionTab(SlideEditor& editor, Prompts& prompts, QWidget* parent = nullptr);

    // The timing and the effect from the row; nothing written. `finishAvailable` is
    // `ValidateFinishVideo` for the slide.
    void Load(const Record& row, bool finishAvailable);

    // What the Transition menu does.
    void SetSeconds(int seconds);
    void ChooseFinish();
    void ChooseEffect(int entry);
    void PlayOrStop();
    // Plays the effect shown without storing it (a slide was just selected).
    void PreviewShown();
    // The preview says the effect it played has ended.
    void PreviewEnded();
    void ApplyToAll();
    int Seconds() const;

  signals:
    void transitionPreviewRequested(int effect);
    void transitionPreviewStopped();

  private:
    void WriteTime();
    void ShowTiming();

    SlideEditor& editor_;
    Prompts& prompts_;
    bool loading_ = false;  // the transition's guard flag
    bool playing_ = false;
    QGroupBox* frame_ = nullptr;
    QComboBox* effects_ = nullptr;
    QPushButton* play_ = nullptr;
    QButtonGroup* timing_ = nullptr;
    QRadioButton* finish_ = nullptr;
    QSpinBox* seconds_ = nullptr;
    QLabel* timingLabel_ = nullptr;
};

}  // namespace tess::maker
