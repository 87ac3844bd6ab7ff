#include "maker/ui/window/music_pane.h"

#include <QAction>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/records.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/actions/command_table.h"
#include "maker/ui/actions/shortcut_router.h"
#include "maker/ui/models/project_context.h"

namespace tess::maker {

MusicPane::MusicPane(ProjectContext& context, CommandSet& commands, Prompts& prompts,
                     QWidget* parent)
    : ListPane("Music", ProjectList::Songs, context, commands, prompts, parent) {
    setObjectName("musicPane");
    WireCommands("music");
    connect(commands.Action("music.addmusic"), &QAction::triggered, this,
            [this] { AddFiles(false); });

    information_ = new QFrame(this);
    information_->setObjectName("musicInformation");
    auto* layout = new QVBoxLayout(information_);
    layout->setContentsMargins(6, 4, 6, 4);
    title_ = new QLabel("No song selected", information_);
    title_->setObjectName("lblSongTitle");
    details_ = new QLabel(information_);
    details_->setObjectName("lblSongDetails");
    details_->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(title_);
    layout->addWidget(details_);
    AddContent(information_);

    QList<QAction*> routed;
    for (QAction* action : commands.AllActions()) {
        if (action->objectName().startsWith("music.") && !action->shortcut().isEmpty() &&
            action->shortcutContext() == Qt::WidgetShortcut)
            routed << action;
    }
    new ShortcutRouter(View(), routed);
    connect(this, &ListPane::selectionChanged, this, &MusicPane::ShowCurrentSong);
    connect(&context, &ProjectContext::edited, this, &MusicPane::ShowCurrentSong);
    connect(&context, &ProjectContext::replaced, this, &MusicPane::ShowCurrentSong);
}

// The song's tags (title, artist) are read with the adding work; until then the panel shows
// the file.
void MusicPane::ShowCurrentSong() {
    const int row = CurrentRow();
    const auto& songs = context_.Document().project.songs;
    if (row < 0 || row >= static_cast<int>(songs.size())) {
        title_->setText("No song selected");
        details_->clear();
        return;
    }
    const Record& song = songs[static_cast<std::size_t>(row)];
    title_->setText(QString::fromStdString(song[kSongName]));
    details_->setText(QString::fromStdString(song[kSongSize] + "   " + song[kSongType]));
}

}  // namespace tess::maker
