// The slide pane: caption "Slides", toolbar "tbList", slide list "lstView". Adding files and
// blank slides and playing a slide's clip are later work and say so.
#pragma once

#include "maker/ui/window/list_pane.h"

namespace tess::maker {

class SlidePane : public ListPane {
    Q_OBJECT

  public:
    SlidePane(ProjectContext& context, CommandSet& commands, Prompts& prompts,
              QWidget* parent = nullptr);

  public slots:
    void AddFiles();
    void AddBlank();
};

}  // namespace tess::maker
