#include "maker/ui/window/properties_panel.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include "maker/ui/actions/command_set.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/window/pane_frame.h"

namespace tess::maker {

PropertiesPanel::PropertiesPanel(CommandSet& commands, Prompts& prompts, QWidget* parent)
    : QWidget(parent), prompts_(prompts) {
    setObjectName("slideProperties");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new PaneFrame("Slide Properties", this);
    connect(frame, &PaneFrame::closeRequested, this, &PropertiesPanel::closeRequested);
    layout->addWidget(frame);
    tabs_ = new QTabWidget(frame);
    tabs_->setObjectName("tabProperties");
    for (const char* name :
         {"P&roperties", "Si&ze && Position", "&Background", "&Caption", "Transitio&n"}) {
        auto* page = new QWidget(tabs_);
        tabs_->addTab(page, name);
    }
    frame->AddContent(tabs_, 1);
    SetSelectedSlides(0);
    for (QAction* action : commands.AllActions()) {
        if (action->objectName().startsWith("properties.") && !action->menu()) {
            connect(action, &QAction::triggered, this,
                    [this, action] { TellNotAvailable(prompts_, this, action->text()); });
        }
    }
}

void PropertiesPanel::SetSelectedSlides(int count) {
    tabs_->setEnabled(count == 1);
}

}  // namespace tess::maker
