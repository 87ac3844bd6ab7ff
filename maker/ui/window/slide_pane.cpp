/*
 * Slide list pane: a ListPane over the slides list, wired to the "slides" commands, with the
 * add-file and add-blank actions connected here.
 */
#include "maker/ui/window/slide_pane.h"

#include <QAction>
#include <QDateTime>

#include "maker/core/new_rows.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/window/file_facts.h"

namespace tess::maker {

SlidePane::SlidePane(ProjectContext& context, CommandSet& commands, Prompts& prompts,
                     QWidget* parent)
    : ListPane("Slides", ProjectList::Slides, context, commands, prompts, parent) {
    setObjectName("slidePane");
    WireCommands("slides");
    connect(commands.Action("slides.addfile"), &QAction::triggered, this,
            [this] { AddFiles(false); });
    connect(commands.Action("slides.addblank"), &QAction::triggered, this, &SlidePane::AddBlank);
}

void SlidePane::AddBlank() {
    const auto& slides = context_.History().List(ProjectList::Slides);
    // The blank slide is numbered one past the current slide count, for example 5 when there are
    // four slides, and stamped with the current time. It is added through AppendRows under the
    // name "Add Blank".
    std::vector<Record> rows{
        NewBlankSlide(slides.size() + 1, ModifiedText(QDateTime::currentDateTime()))};
    AppendRows(std::move(rows), "Add Blank");
}

}  // namespace tess::maker
