/*
 * Builds the Slide Properties panel: a framed tab widget with five pages that share one
 * SlideEditor, plus a PropertiesMenu over four of them. SetupProperties is the single path that
 * reloads every page from the edited slide row. It runs at construction and on each edit, project
 * replacement, slide selection change and newly reported host. The host reported by the preview is
 * tied to the row it was reported for, so FinishAvailable uses it only while that row is still
 * being edited, and otherwise judges by the file's media kind. Resizing switches the size and
 * caption tabs to their narrow forms at fixed widths.
 */
#include "maker/ui/window/properties_panel.h"

#include <QAction>
#include <QResizeEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/record_text.h"
#include "common/records.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/properties/background_tab.h"
#include "maker/ui/properties/caption_tab.h"
#include "maker/ui/properties/facts_tab.h"
#include "maker/ui/properties/properties_menu.h"
#include "maker/ui/properties/size_position_tab.h"
#include "maker/ui/properties/slide_editor.h"
#include "maker/ui/properties/transition_tab.h"
#include "maker/ui/window/pane_frame.h"

namespace tess::maker {

PropertiesPanel::PropertiesPanel(ProjectContext& context, CommandSet& commands, Prompts& prompts,
                                 QWidget* parent)
    : QWidget(parent), context_(context), editor_(new SlideEditor(context, this)) {
    setObjectName("slideProperties");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new PaneFrame("Slide Properties", this);
    connect(frame, &PaneFrame::closeRequested, this, &PropertiesPanel::closeRequested);
    layout->addWidget(frame);
    tabs_ = new QTabWidget(frame);
    tabs_->setObjectName("tabSS");
    tabs_->setDocumentMode(true);
    // The wide layout must not hold the window wide: below kNarrowPanelWidth the frames give way
    // to their buttons instead.
    tabs_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    facts_ = new FactsTab(tabs_);
    sizePosition_ = new SizePositionTab(*editor_, prompts, tabs_);
    background_ = new BackgroundTab(*editor_, prompts, tabs_);
    caption_ = new CaptionTab(*editor_, prompts, tabs_);
    transition_ = new TransitionTab(*editor_, prompts, tabs_);
    struct Tab {
        QWidget* page;
        const char* caption;
        const char* key;
        const char* toolTip;
    };
    // Each entry gives the page, the tab caption with its & mnemonic, the object name and the tool
    // tip. "&&" shows a literal ampersand in "Size & Position".
    const Tab tabs[] = {
        {facts_, "P&roperties", "properties", "Slide p&roperties"},
        {sizePosition_, "Si&ze && Position", "sizeposition", "Si&ze and position of image or clip"},
        {background_, "&Background", "background", "&Background colors or picture format and size"},
        {caption_, "&Caption", "caption", "Text message with effe&cts"},
        {transition_, "Tra&nsition", "transition", "Slide tra&nsition effects"},
    };
    for (const Tab& tab : tabs) {
        tab.page->setObjectName(tab.key);
        const int index = tabs_->addTab(tab.page, tab.caption);
        tabs_->setTabToolTip(index, tab.toolTip);
    }
    frame->AddContent(tabs_, 1);

    // The menu gets the four editing tabs; the facts tab is not passed.
    menu_ = new PropertiesMenu(commands, prompts,
                               {sizePosition_, background_, caption_, transition_}, this);
    sizePosition_->SetPositionMenu(commands.Menu("properties.position"));
    caption_->SetPositionMenu(commands.Menu("properties.caption.position"));
    connect(transition_, &TransitionTab::transitionPreviewRequested, this,
            &PropertiesPanel::transitionPreviewRequested);
    connect(transition_, &TransitionTab::transitionPreviewStopped, this,
            &PropertiesPanel::transitionPreviewStopped);

    connect(&context_, &ProjectContext::edited, this, [this] { SetupProperties(); });
    connect(&context_, &ProjectContext::replaced, this, [this] { SetupProperties(); });
    QAction* autoPreview = commands.Action("tools.autopreviewtransitioneffects");
    // Only selection changes in the slide list reload the panel. When
    // "tools.autopreviewtransitioneffects" exists and is checked, and a slide is being edited, its
    // transition is also previewed.
    connect(&context_, &ProjectContext::selectionChanged, this,
            [this, autoPreview](ProjectList list) {
                if (list != ProjectList::Slides)
                    return;
                SetupProperties();
                if (editor_->Row() && autoPreview && autoPreview->isChecked())
                    transition_->PreviewShown();
            });
    SetupProperties();
}

void PropertiesPanel::SetupProperties(bool clear) {
    const Record* row = clear ? nullptr : editor_->Row();
    tabs_->setEnabled(row != nullptr);
    if (!row) {
        facts_->Clear();
        return;
    }
    // Rows from older files may be short; the tabs read every field.
    Record full = *row;
    // A row shorter than kSlideFieldCount is padded with default fields up to that count. A longer
    // row keeps its extra fields.
    full.resize(std::max<std::size_t>(full.size(), kSlideFieldCount));
    // When the reported host belongs to another row, the facts tab's measurements are cleared
    // before loading, so they are not shown for the wrong slide.
    if (hostRow_ != context_.EditedSlide()) {
        facts_->SetMeasured({}, {});
    }
    facts_->Load(full);
    sizePosition_->Load(full);
    background_->Load(full);
    caption_->Load(full);
    // Tells the transition tab whether "finish entire clip" can be offered.
    transition_->Load(full, FinishAvailable());
    menu_->Sync();
}

bool PropertiesPanel::FinishAvailable() const {
    if (hostRow_ == context_.EditedSlide())
        return ValidateFinishVideo(host_);
    // Until the preview has said which host shows the slide, the file's kind decides.
    const Record* row = editor_->Row();
    if (!row)
        return false;
    // Pictures can be shown by clip players too (RealPlayer shows stills), so only a file that
    // no picture host takes counts as a clip.
    const int kind = MediaKindOf((*row)[kSlideName]);
    // A kind with both kindRealPlayer and kindPicture counts as a still and gives false.
    // kindRealPlayer without any still kind gives true, as does any kind with kindMediaPlayer.
    const int stills = kindPicture | kindImaging | kindWebPage | kindGIF | kindVector;
    return (kind & kindMediaPlayer) != 0 || ((kind & kindRealPlayer) != 0 && (kind & stills) == 0);
}

void PropertiesPanel::SetShownHost(const ShownHost& host) {
    host_ = host;
    // Tags the host with the row edited now. SetupProperties uses it only while that row stays the
    // edited one.
    hostRow_ = context_.EditedSlide();
    SetupProperties();
}

void PropertiesPanel::TransitionPreviewEnded() {
    transition_->PreviewEnded();
}

void PropertiesPanel::cmdApplyAll(int index) {
    if (!editor_->Row())
        return;
    // index % 7 makes 7 to 13 act as 0 to 6. 6, and any other index that falls to default,
    // including negative ones, applies the transition.
    switch (index % 7) {
        case 0:
            background_->ApplyToAll();
            break;
        case 1:
            caption_->ApplyToAll(0);
            break;
        case 2:
            caption_->ApplyToAll(1);
            break;
        case 3:
            sizePosition_->ApplySizeToAll();
            break;
        case 4:
            sizePosition_->ApplyPositionToAll();
            break;
        case 5:
            caption_->ApplyToAll(2);
            break;
        default:
            transition_->ApplyToAll();
            break;
    }
}

void PropertiesPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int width = event->size().width();
    // There are two thresholds. At width 1000, for example, the size tab stays wide while the
    // caption tab goes narrow. IsNarrow reports the caption tab's state.
    sizePosition_->SetNarrow(width < kNarrowSizeWidth);
    caption_->SetNarrow(width < kNarrowCaptionWidth);
    narrow_ = width < kNarrowCaptionWidth;
}

}  // namespace tess::maker
