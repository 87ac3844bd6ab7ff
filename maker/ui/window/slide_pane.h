// The slide pane: caption "Slides", toolbar "tbList", slide list "lstView". It adds blank
// slides; playing a slide's clip is later work and says so.
#pragma once

#include "maker/ui/window/list_pane.h"

namespace tess::maker {

class SlidePane : public ListPane {
    Q_OBJECT

  public:
    SlidePane(ProjectContext& context, CommandSet& commands, Prompts& prompts,
              QWidget* parent = nullptr);

  public slots:
    void AddBlank();
};

}  // namespace tess::maker
