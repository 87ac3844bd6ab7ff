/*
 * Builds the music pane on ListPane for the Songs list and keeps its information panel in step
 * with the selection and the project. The constructor wires the pane's commands, puts three
 * plain-text labels under the list, and hands the music shortcuts that fire only on their widget
 * to a router on the list view. ShowCurrentSong runs on every selection change, edit or
 * replacement of the project. It keeps the shown path so that the tag is read, and the
 * missing-file question asked, only when the selection moves to another file.
 */
#include "maker/ui/window/music_pane.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/clean_path.h"
#include "common/records.h"
#include "maker/core/preview_rules.h"
#include "maker/core/song_tags.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/actions/command_table.h"
#include "maker/ui/actions/shortcut_router.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/models/song_tag_reader.h"

namespace tess::maker {

MusicPane::MusicPane(ProjectContext& context, CommandSet& commands, Prompts& prompts,
                     QWidget* parent)
    : ListPane("Music", ProjectList::Songs, context, commands, prompts, parent) {
    setObjectName("musicPane");
    WireCommands("music");
    // Add Music calls AddFiles with false; the missing-file question below calls it with true.
    connect(commands.Action("music.addmusic"), &QAction::triggered, this,
            [this] { AddFiles(false); });

    information_ = new QFrame(this);
    information_->setObjectName("musicInformation");
    auto* layout = new QVBoxLayout(information_);
    layout->setContentsMargins(6, 4, 6, 4);
    // The starting text matches what ShowCurrentSong writes for row -1, so the panel looks the
    // same before the first selection signal.
    title_ = new QLabel("No song selected", information_);
    title_->setObjectName("lblSongTitle");
    artist_ = new QLabel(information_);
    artist_->setObjectName("lblSongArtist");
    playing_ = new QLabel(information_);
    playing_->setObjectName("lblSongPlaying");
    playing_->setForegroundRole(QPalette::PlaceholderText);
    // Plain text keeps a tag or file name that contains markup from being rendered as rich text.
    for (QLabel* label : {title_, artist_, playing_}) {
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
    AddContent(information_);

    // Only "music." actions that have a shortcut and the Qt::WidgetShortcut context go to the
    // router; actions with a wider context are left as they are.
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

void MusicPane::ShowPlayingTime(const QString& text) {
    playing_->setText(text);
}

void MusicPane::ShowCurrentSong() {
    const int row = CurrentRow();
    const auto& songs = context_.Document().project.songs;
    // A row past the song list or a multiple selection blanks the panel as no selection does, but
    // only row -1 shows "No song selected"; two selected songs, for example, give an empty title.
    // Clearing shownPath_ makes the next single selection count as another file.
    if (row < 0 || row >= static_cast<int>(songs.size()) || SelectedRows().size() > 1) {
        title_->setText(row < 0 ? "No song selected" : "");
        artist_->clear();
        playing_->clear();
        shownPath_.clear();
        tagsShown_ = false;
        return;
    }
    const Record& song = songs[static_cast<std::size_t>(row)];
    // The cleaned path is both the file checked on disk and the key compared with shownPath_.
    const std::string path = CleanPath(song[kSongFolder] + "/" + song[kSongName]);
    const QString shown = QString::fromStdString(path);
    const bool another = shown != shownPath_;
    shownPath_ = shown;
    QFont font = artist_->font();
    // A missing file shows the stored name and a bold "File not found."; the bold is reset only
    // when a found file is shown below.
    if (!QFileInfo(shown).isFile()) {
        title_->setText(QString::fromStdString(song[kSongName]));
        font.setBold(true);
        artist_->setFont(font);
        artist_->setText("File not found.");
        playing_->clear();
        tagsShown_ = false;
        // The question comes only when the path differs from the last one shown, so an edit with
        // the same missing song still selected does not ask again; No is preselected.
        if (another) {
            Question question;
            question.text = QString::fromUtf8(kLocateQuestion.data(), kLocateQuestion.size());
            question.icon = PromptIcon::Question;
            question.withCancel = false;
            question.preselected = Answer::No;
            if (prompts_.Ask(this, question).answer == Answer::Yes)
                AddFiles(true);
        }
        return;
    }
    // Every edit of the project comes here; the tag is read again only for another file.
    if (!another && tagsShown_)
        return;
    font.setBold(false);
    artist_->setFont(font);
    tagsShown_ = true;
    const std::optional<SongTags> read = ReadSongTags(path);
    // A failed tag read passes null to the fallback, and an empty title still falls back to the
    // song's stored name.
    const SongTags tags = WithFileNameFallback(read ? &*read : nullptr, path);
    title_->setText(QString::fromStdString(tags.title.empty() ? song[kSongName] : tags.title));
    artist_->setText(QString::fromStdString(tags.artist));
}

}  // namespace tess::maker
