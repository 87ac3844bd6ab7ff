// Music in the editor (`PlayMusic`): the music list's current song on the maker's own music
// device, at the volume window's volume, with its elapsed time and length for the music panel
// about once a second.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "common/mci.h"

class QTimer;

namespace tess::maker {

class ProjectContext;

// The maker's music uses an alias of its own, apart from the test runs' player.
inline constexpr int kEditorMusicAlias = 1;

class EditorMusic : public QObject {
    Q_OBJECT

  public:
    // `makeDevice` makes a music device whose output plays at `volume` (0 to 100).
    using DeviceMaker = std::function<std::unique_ptr<Mci>(int volume)>;
    EditorMusic(ProjectContext& context, DeviceMaker makeDevice, QObject* parent = nullptr);
    ~EditorMusic() override;

    // Plays song `row` of the music list; the song already playing goes on, a paused one plays
    // on from where it was held.
    void PlayMusic(int row);
    void Pause();
    void Stop();
    // The volume for the songs started from now on.
    void SetVolume(int volume);
    bool Playing() const { return playing_; }
    bool Paused() const { return paused_; }
    const std::string& SongPath() const { return path_; }
    // Sends the progress line now (the timer does it once a second).
    void UpdateProgress();

  signals:
    void songText(const QString& title, const QString& details, const QString& progress,
                  bool missing);
    void progressText(const QString& progress);

  private:
    Mci& Device();

    ProjectContext& context_;
    DeviceMaker makeDevice_;
    std::unique_ptr<Mci> device_;
    QTimer* timer_;
    std::string path_;
    double lengthSeconds_ = 0;
    bool playing_ = false;
    bool paused_ = false;  // held by Pause, still open
    int volume_ = 100;
    int deviceVolume_ = 100;
};

// The default device: GStreamer with a volume element before the usual audio output.
std::unique_ptr<Mci> MakeEditorMusicDevice(int volume);

}  // namespace tess::maker
