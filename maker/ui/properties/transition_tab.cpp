/*
 * Builds and drives the slide's transition controls: an effect list with a Play/Stop button, and a
 * choice between showing the slide for some seconds and finishing its clip first. Load fills the
 * controls under the loading guard, so no handler writes back. User changes reach the slide editor
 * through WriteTime or ChooseEffect. The playing_ flag, the button text and the frame title follow
 * a preview that is requested and stopped through signals. ApplyToAll asks first, then writes the
 * shown values to every slide as one step.
 */
#include "maker/ui/properties/transition_tab.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "common/records.h"
#include "common/text.h"
#include "maker/core/apply_to_all.h"
#include "maker/core/property_inputs.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/properties/panel_widgets.h"
#include "maker/ui/properties/slide_editor.h"

namespace tess::maker {

namespace {

enum Timing { ShowFor = 0, Finish = 1 };
const QString kFrameCaption =
    " Transition Effect (* Indictates transition effects available to images only)";
const QString kFinishEnabled = "F&inish entire clip before changing page (enabled when available).";
const QString kFinishDisabled =
    "F&inish entire clip before changing page (disabled when unavailable).";

}  // namespace

TransitionTab::TransitionTab(SlideEditor& editor, Prompts& prompts, QWidget* parent)
    : QWidget(parent), editor_(editor), prompts_(prompts) {
    auto* outer = new QHBoxLayout(this);
    frame_ = MakeGroup(kFrameCaption, "fraTransition", this);
    outer->addWidget(frame_);
    auto* grid = new QGridLayout(frame_);
    effects_ = MakeList("cboEffects", frame_);
    for (std::string_view name : kTransitionNames)
        effects_->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    effects_->setCurrentIndex(0);
    grid->addWidget(effects_, 0, 0, 1, 3);
    play_ = new QPushButton("Pla&y", frame_);
    play_->setObjectName("cmdPlay");
    grid->addWidget(play_, 0, 3);
    timing_ = new QButtonGroup(frame_);
    grid->addWidget(
        MakeOption("Sho&w this slide for", "optTransitionTime", ShowFor, timing_, frame_), 1, 0);
    seconds_ = MakeSpin("sbTransitionTime", kTransitionTimeRange.minimum,
                        kTransitionTimeRange.maximum, frame_);
    seconds_->setValue(kTransitionTimeStart);
    grid->addWidget(seconds_, 1, 1);
    timingLabel_ = new QLabel(frame_);
    timingLabel_->setObjectName("lblTiming");
    timingLabel_->setBuddy(seconds_);
    grid->addWidget(timingLabel_, 1, 2, 1, 2);
    finish_ = MakeOption(kFinishEnabled, "optTransitionTime", Finish, timing_, frame_);
    grid->addWidget(finish_, 2, 0, 1, 4);
    auto* applyAll = MakeApplyAllButton(static_cast<int>(ApplySection::Transition), frame_);
    grid->addWidget(applyAll, 3, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    // The seconds choice is checked before ShowTiming, so a fresh tab starts on it with its label
    // already filled.
    timing_->button(ShowFor)->setChecked(true);
    ShowTiming();

    connect(effects_, &QComboBox::activated, this, [this](int entry) { ChooseEffect(entry); });
    connect(play_, &QPushButton::clicked, this, &TransitionTab::PlayOrStop);
    // The label follows every value change, including those made by Load. Only a change made
    // outside loading also selects the seconds choice and writes.
    connect(seconds_, &QSpinBox::valueChanged, this, [this] {
        ShowTiming();
        if (loading_)
            return;
        timing_->button(ShowFor)->setChecked(true);
        WriteTime();
    });
    connect(timing_, &QButtonGroup::idClicked, this, [this] { WriteTime(); });
    connect(applyAll, &QPushButton::clicked, this, &TransitionTab::ApplyToAll);
}

void TransitionTab::ShowTiming() {
    timingLabel_->setText(QString::fromStdString(TimingLabel(seconds_->value())));
}

void TransitionTab::Load(const Record& row, bool finishAvailable) {
    LoadGuard guard(loading_);
    // The stored time is trimmed of blanks before it is compared with the finish-clip marker or
    // read as a number.
    const std::string_view time = TrimBlanks(row[kSlideTime]);
    finish_->setEnabled(finishAvailable);
    finish_->setText(finishAvailable ? kFinishDisabled : kFinishEnabled);
    // A finish-clip time shows the starting seconds. When finishing is unavailable, the seconds
    // choice is checked instead; the row keeps its value because Load writes nothing.
    if (time == kFinishClipTime) {
        seconds_->setValue(kTransitionTimeStart);
        timing_->button(finishAvailable ? Finish : ShowFor)->setChecked(true);
    } else {
        // An empty time shows the starting value. Any other text is read leniently and clamped
        // into the allowed range.
        seconds_->setValue(time.empty() ? kTransitionTimeStart
                                        : kTransitionTimeRange.Clamp(LenientInteger(time)));
        timing_->button(ShowFor)->setChecked(true);
    }
    ShowTiming();
    // `PreviewTransition` with retrieve: "None (default)" for an empty or unknown name.
    const int entry =
        effects_->findText(QString::fromStdString(row[kSlideExtraValue0]), Qt::MatchFixedString);
    // Qt::MatchFixedString compares without case, and findText gives -1 when nothing matches, so
    // std::max with 0 falls back to the first entry.
    effects_->setCurrentIndex(std::max(0, entry));
}

void TransitionTab::SetSeconds(int seconds) {
    // Seconds outside the range are clamped before they are shown and written.
    seconds_->setValue(kTransitionTimeRange.Clamp(seconds));
    timing_->button(ShowFor)->setChecked(true);
    WriteTime();
}

void TransitionTab::ChooseFinish() {
    // A disabled finish option means the slide cannot wait for its clip, so the menu command does
    // nothing.
    if (!finish_->isEnabled())
        return;
    timing_->button(Finish)->setChecked(true);
    WriteTime();
}

int TransitionTab::Seconds() const {
    return seconds_->value();
}

void TransitionTab::WriteTime() {
    if (loading_)
        return;
    const bool finish = timing_->checkedId() == Finish;
    editor_.Write(
        {{kSlideTime, finish ? std::string(kFinishClipTime) : std::to_string(seconds_->value())}},
        "Slide Timing", seconds_->hasFocus());
}

void TransitionTab::ChooseEffect(int entry) {
    {
        LoadGuard guard(loading_);
        effects_->setCurrentIndex(entry);
    }
    editor_.Write({{kSlideExtraValue0, effects_->currentText().toStdString()}}, "Transition");
    // Clearing playing_ makes the PlayOrStop call below start a preview of the new effect rather
    // than stop the old one.
    playing_ = false;
    PlayOrStop();
}

void TransitionTab::PlayOrStop() {
    // While a preview runs, the button stops it: the controls are reset and listeners are told,
    // and nothing is written.
    if (playing_) {
        PreviewEnded();
        emit transitionPreviewStopped();
        return;
    }
    // The shown effect is stored before it is previewed, so playing an effect also makes it the
    // slide's effect.
    editor_.Write({{kSlideExtraValue0, effects_->currentText().toStdString()}}, "Transition");
    PreviewShown();
}

void TransitionTab::PreviewShown() {
    playing_ = true;
    play_->setText("St&op");
    frame_->setTitle(" Transition Effect: " + effects_->currentText() + " ");
    // Listeners get the effect's list index, not its name.
    emit transitionPreviewRequested(effects_->currentIndex());
}

void TransitionTab::PreviewEnded() {
    playing_ = false;
    play_->setText("Pla&y");
    frame_->setTitle(kFrameCaption);
}

void TransitionTab::ApplyToAll() {
    TransitionValues values;
    values.seconds = seconds_->value();
    values.finish = timing_->checkedId() == Finish;
    values.effect = effects_->currentText().toStdString();
    Question question;
    question.text = QString::fromStdString(TransitionConfirmation(values));
    question.withCancel = false;
    question.preselected = Answer::Yes;
    // Only an explicit Yes goes on. Any other answer leaves every slide untouched.
    if (prompts_.Ask(this, question).answer != Answer::Yes)
        return;
    // Capturing values by reference holds because ChangeAll runs the lambda before it returns.
    editor_.ChangeAll(
        [&](std::vector<Record>& slides) { maker::ApplyTransitionToAll(slides, values); },
        "Apply Transition to All");
}

}  // namespace tess::maker
