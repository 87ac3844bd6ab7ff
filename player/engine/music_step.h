// The music behind the slides: songs one after another through the media-control device "CV1",
// in list order or shuffled, for as long as the show runs. The full timer tick runs one step
// about once a second; a step never waits for a song.
#pragma once

#include <string>
#include <vector>

#include "player/engine/engine_parts.h"
#include "player/engine/show_mode.h"
#include "player/payload/failure_report.h"

namespace tess {

inline constexpr int kMusicAlias = 1;

class MusicStep {
  public:
    MusicStep(EngineParts& parts, FailureCounts& failures, const ShowMode& mode);

    // One step: start the current song when none plays, or check the position of the one that
    // plays and move on at its end. Returns false when a yield found the show stopping.
    bool Run();

    // Opens and plays the current song unless it is the one already playing.
    void PlayMusic();

    // Shuffle was switched on or off: the songs still to come in this pass are all but the
    // current one when shuffling, none otherwise.
    void StartShufflePass();

    int CurrentSong() const { return currentSong_; }
    const std::vector<int>& RemainingSongs() const { return remainingSongs_; }
    bool SongPlaying() const { return songPlaying_; }
    double SongLength() const { return songLength_; }
    double SongCheckedAt() const { return songCheckedAt_; }
    const std::string& LastPlayed() const { return lastPlayed_; }

  private:
    bool SongEnded(double position);
    bool StartCurrentSong();
    bool NextSong();
    bool SongFailed(int index) const;
    void MarkSongFailed(int index, const std::string& reason);

    EngineParts& parts_;
    FailureCounts& failures_;
    const ShowMode& mode_;

    int currentSong_ = 0;
    std::vector<int> remainingSongs_;
    bool songPlaying_ = false;
    double songLength_ = 0;
    double songCheckedAt_ = 0;  // 1 = move to the next song now
    bool songMoved_ = false;    // a check of this song read a position above 0
    int zeroChecks_ = 0;        // checks in a row that read 0 before the song moved
    std::string lastPlayed_;
};

}  // namespace tess
