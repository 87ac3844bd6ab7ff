/*
 * Plays songs of the project's song list through an Mci device that the supplied maker creates on
 * first use. A path together with playing and paused flags decides whether a request resumes the
 * song, lets it go on or restarts it. A one-second timer polls the position and emits the progress
 * text until the song reaches its length. The device is rebuilt only when the volume changed since
 * it was made, because the volume is fixed in its pipeline.
 */
#include "maker/ui/preview/editor_music.h"

#include <QFileInfo>
#include <QTimer>
#include <algorithm>

#include "common/clean_path.h"
#include "common/records.h"
#include "maker/core/preview_rules.h"
#include "maker/ui/models/project_context.h"
#include "platform/mci/audio_output.h"
#include "platform/mci/gstreamer_mci.h"

namespace tess::maker {

namespace {

constexpr int kProgressMs = 1000;

}  // namespace

std::unique_ptr<Mci> MakeEditorMusicDevice(int volume) {
    // A sink named in the environment wins; with none, GStreamer's automatic sink is used.
    std::string output = AudioSinkFromEnvironment();
    if (output.empty())
        output = "autoaudiosink";
    // Clamped and scaled: 150 gives 1.0, and 40 gives "volume volume=0.400000 ! autoaudiosink".
    const double level = std::clamp(volume, 0, 100) / 100.0;
    return std::make_unique<GstreamerMci>("volume volume=" + std::to_string(level) + " ! " +
                                          output);
}

EditorMusic::EditorMusic(ProjectContext& context, DeviceMaker makeDevice, QObject* parent)
    : QObject(parent), context_(context), makeDevice_(std::move(makeDevice)) {
    timer_ = new QTimer(this);
    timer_->setInterval(kProgressMs);
    connect(timer_, &QTimer::timeout, this, &EditorMusic::UpdateProgress);
}

EditorMusic::~EditorMusic() {
    // Only a device that was actually made is closed.
    if (device_)
        device_->Send(mciStopAndClose, path_, kEditorMusicAlias);
}

Mci& EditorMusic::Device() {
    if (!device_) {
        // The volume it was made with is remembered so PlayMusic can tell when a rebuild is
        // needed.
        device_ = makeDevice_(volume_);
        deviceVolume_ = volume_;
    }
    return *device_;
}

void EditorMusic::PlayMusic(int row) {
    const auto& songs = context_.Document().project.songs;
    if (row < 0 || row >= static_cast<int>(songs.size()))
        return;
    Record song = songs[row];
    // Pads short records so every song field index below is in range.
    song.resize(std::max<std::size_t>(song.size(), kSongFieldCount));
    const std::string path = CleanPath(song[kSongFolder] + "/" + song[kSongName]);
    if (path == path_ && playing_)
        return;
    // A failed resume (nonzero result) falls through to a full restart of the song.
    if (path == path_ && paused_ && Device().Send(mciResume, path_, kEditorMusicAlias) == 0) {
        paused_ = false;
        playing_ = true;
        timer_->start();
        UpdateProgress();
        return;
    }
    // Stop clears path_, so what follows always opens the song fresh.
    Stop();
    // The output is made with its volume: a new volume takes a new device.
    if (device_ && deviceVolume_ != volume_)
        device_.reset();
    const QString name = QString::fromStdString(song[kSongName]);
    // A missing file is reported with missing set, and path_ stays empty.
    if (!QFileInfo(QString::fromStdString(path)).isFile()) {
        emit songText(name, "File not found.", {}, true);
        return;
    }
    path_ = path;
    if (Device().Send(mciOpenAndPlay, path_, kEditorMusicAlias) != 0) {
        emit songText(name, "File not found.", {}, true);
        return;
    }
    // The device answers in milliseconds; lengths and positions are kept in seconds.
    lengthSeconds_ = Device().Send(mciLength, path_, kEditorMusicAlias) / 1000.0;
    playing_ = true;
    // Size and type: the music panel shows the song's tag itself.
    emit songText(name, QString::fromStdString(song[kSongSize] + "   " + song[kSongType]),
                  QString::fromStdString(SongProgressText(0, lengthSeconds_)), false);
    timer_->start();
}

void EditorMusic::Pause() {
    if (!playing_)
        return;
    // Stops without closing, so the song stays open and mciResume can continue it.
    Device().Send(mciStop, path_, kEditorMusicAlias);
    playing_ = false;
    paused_ = true;
    timer_->stop();
}

void EditorMusic::Stop() {
    timer_->stop();
    if (device_ && !path_.empty())
        device_->Send(mciStopAndClose, path_, kEditorMusicAlias);
    playing_ = false;
    paused_ = false;
    path_.clear();
}

void EditorMusic::SetVolume(int volume) {
    volume_ = volume;
}

void EditorMusic::UpdateProgress() {
    if (!playing_)
        return;
    const double elapsed = Device().Send(mciPosition, path_, kEditorMusicAlias) / 1000.0;
    emit progressText(QString::fromStdString(SongProgressText(elapsed, lengthSeconds_)));
    // An unknown length (0) never ends on its own. Once the end is reached, neither flag is set,
    // so the next PlayMusic of the same song reopens it from the start.
    if (lengthSeconds_ > 0 && elapsed >= lengthSeconds_) {
        playing_ = false;
        timer_->stop();
    }
}

}  // namespace tess::maker
