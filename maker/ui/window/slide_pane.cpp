#include "maker/ui/window/slide_pane.h"

#include <QAction>

#include "maker/ui/actions/command_set.h"

namespace tess::maker {

SlidePane::SlidePane(ProjectContext& context, CommandSet& commands, Prompts& prompts,
                     QWidget* parent)
    : ListPane("Slides", ProjectList::Slides, context, commands, prompts, parent) {
    setObjectName("slidePane");
    WireCommands("slides");
    connect(commands.Action("slides.addfile"), &QAction::triggered, this, &SlidePane::AddFiles);
    connect(commands.Action("slides.addblank"), &QAction::triggered, this, &SlidePane::AddBlank);
}

// Adding files makes slide records with their defaults by media kind; that comes with the
// adding work and lands here.
void SlidePane::AddFiles() {
    NotAvailable("Add File");
}

void SlidePane::AddBlank() {
    NotAvailable("Add Blank");
}

}  // namespace tess::maker
