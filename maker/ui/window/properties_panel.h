// The "Slide Properties" panel: the tab strip `tabSS` over the slide being edited (Properties,
// Size & Position, Background, Caption, Transition). It follows the project context: it loads
// the edited slide whenever the selection, an edit or the project changes, and is enabled only
// while exactly one slide is selected. Every change goes through the edit path.
#pragma once

#include <QWidget>

#include "maker/core/property_codes.h"

class QTabWidget;

namespace tess::maker {

class BackgroundTab;
class CaptionTab;
class CommandSet;
class FactsTab;
class ProjectContext;
class Prompts;
class PropertiesMenu;
class SizePositionTab;
class SlideEditor;
class TransitionTab;

class PropertiesPanel : public QWidget {
    Q_OBJECT

  public:
    PropertiesPanel(ProjectContext& context, CommandSet& commands, Prompts& prompts,
                    QWidget* parent = nullptr);

    QTabWidget* Tabs() const { return tabs_; }
    SlideEditor& Editor() { return *editor_; }
    SizePositionTab* SizePosition() const { return sizePosition_; }
    BackgroundTab* Background() const { return background_; }
    CaptionTab* Caption() const { return caption_; }
    TransitionTab* Transition() const { return transition_; }
    FactsTab* Facts() const { return facts_; }

    // `SetupProperties`: loads the edited slide into every tab (nothing is written); with
    // `clear`, or without a slide, the panel is emptied and disabled.
    void SetupProperties(bool clear = false);
    // `cmdApplyAll`: 0 to 6 the sections, 7 to 13 their twins.
    void cmdApplyAll(int index);
    // The caption tab shows its buttons instead of its Font and Position frames.
    bool IsNarrow() const { return narrow_; }

  public slots:
    // From the preview: the host now showing the slide, for "finish entire clip".
    void SetShownHost(const tess::maker::ShownHost& host);
    // From the preview: the transition it was asked to play has ended.
    void TransitionPreviewEnded();

  signals:
    void closeRequested();
    void transitionPreviewRequested(int effect);
    void transitionPreviewStopped();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool FinishAvailable() const;

    ProjectContext& context_;
    SlideEditor* editor_;
    QTabWidget* tabs_;
    FactsTab* facts_;
    SizePositionTab* sizePosition_;
    BackgroundTab* background_;
    CaptionTab* caption_;
    TransitionTab* transition_;
    PropertiesMenu* menu_;
    bool narrow_ = false;
    int hostRow_ = -1;  // the row `host_` was reported for
    ShownHost host_;
};

// Below these widths the frames that do not fit give way to their buttons: the slide's Position
// frame, and the caption's Font and Position frames.
inline constexpr int kNarrowSizeWidth = 900;
inline constexpr int kNarrowCaptionWidth = 1180;

}  // namespace tess::maker
