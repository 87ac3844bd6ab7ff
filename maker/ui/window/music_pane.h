// The music pane: caption "Music", toolbar "tbMusic", music list "lstMusic" and the music
// information panel below it. While the list has the focus it takes over the shortcuts it
// shares with the slide list.
#pragma once

#include "maker/ui/window/list_pane.h"

class QLabel;

namespace tess::maker {

class MusicPane : public ListPane {
    Q_OBJECT

  public:
    MusicPane(ProjectContext& context, CommandSet& commands, Prompts& prompts,
              QWidget* parent = nullptr);

    QWidget* InformationPanel() const { return information_; }

  private:
    void ShowCurrentSong();

    QWidget* information_;
    QLabel* title_;
    QLabel* details_;
};

}  // namespace tess::maker
