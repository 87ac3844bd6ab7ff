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
    // The third line: the playing song's elapsed time and length.
    void ShowPlayingTime(const QString& text);

  private:
    // Shows the current song's title and artist; a song whose file is missing is said so once,
    // with the offer to locate it.
    void ShowCurrentSong();

    QWidget* information_;
    QLabel* title_;
    QLabel* artist_;
    QLabel* playing_;
    QString shownPath_;       // the file the panel shows; its tag is read again only for another
    bool tagsShown_ = false;  // the labels hold that file's tag
};

}  // namespace tess::maker
