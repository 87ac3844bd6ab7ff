#include "player/engine/music_step.h"

#include "common/error_report.h"
#include "common/trace_log.h"
#include "player/engine/ignore_errors.h"
#include "player/engine/shuffle_pick.h"

namespace tess {

namespace {

// Position checks are a second apart; a little less so that a full tick that comes a moment
// early does not skip one.
constexpr double kPositionCheckInterval = 0.99;

}  // namespace

MusicStep::MusicStep(EngineParts& parts, FailureCounts& failures, const ShowMode& mode)
    : parts_(parts), failures_(failures), mode_(mode) {
    // The first song is always song 0 and counts as the first of the first shuffle pass, so
    // that no song plays twice in that pass.
    const int count = static_cast<int>(parts_.Tables.MusicTable.size());
    remainingSongs_.reserve(count);
    if (mode_.ShuffleMusicOn)
        for (int index = 1; index < count; ++index)
            remainingSongs_.push_back(index);
}

void MusicStep::StartShufflePass() {
    remainingSongs_.clear();
    if (!mode_.ShuffleMusicOn)
        return;
    const int count = static_cast<int>(parts_.Tables.MusicTable.size());
    for (int index = 0; index < count; ++index)
        if (index != currentSong_)
            remainingSongs_.push_back(index);
}

bool MusicStep::Run() {
    if (!songPlaying_)
        return StartCurrentSong();
    const double now = parts_.Time.Now();
    bool checkDue = songCheckedAt_ == 0 || now - songCheckedAt_ > kPositionCheckInterval ||
                    now < songCheckedAt_;
    if (!checkDue)
        return true;
    double position = 0;
    RunIgnoringErrors([&] { position = parts_.Music.Send(mciPosition, "", kMusicAlias) / 1000.0; });
    if (!SongEnded(position)) {
        songCheckedAt_ = now;
        return true;
    }
    Trace(TraceEvent::SongEnd, {{"index", std::to_string(currentSong_)},
                                {"name", parts_.Tables.MusicTable[currentSong_][kSongName]}});
    return NextSong();
}

bool MusicStep::SongEnded(double position) {
    // A position at or past the length is the end.
    if (songLength_ > 0)
        return position >= songLength_;
    // A song whose length could not be read ends when its position reads 0 again: the device
    // reports 0 before it starts and after the end. A song that never moved (one shorter than a
    // check, or a device that does not start) ends at its second check that reads 0.
    if (position > 0) {
        songMoved_ = true;
        zeroChecks_ = 0;
        return false;
    }
    return songMoved_ || ++zeroChecks_ >= 2;
}

bool MusicStep::StartCurrentSong() {
    if (parts_.Yield())
        return false;
    // A song that failed once is skipped without another attempt.
    if (!SongFailed(currentSong_)) {
        RunIgnoringErrors([&] { parts_.Music.Send(mciStopAndClose, "", kMusicAlias); });
        if (parts_.Yield())
            return false;
        bool extracted = true;
        std::string extractError;
        if (!mode_.TestRun) {
            try {
                parts_.Media.LoadSong(currentSong_);
            } catch (...) {
                extracted = false;
                extractError = "cannot be extracted: " + CurrentErrorText();
                TraceCaughtError("MusicStep::StartCurrentSong");
            }
        }
        if (parts_.Yield())
            return false;
        // A song that could not be extracted would leave the previous song's file behind.
        if (extracted)
            PlayMusic();
        else
            MarkSongFailed(currentSong_, extractError);
        if (parts_.Yield())
            return false;
        if (!SongFailed(currentSong_)) {
            songCheckedAt_ = parts_.Time.Now();
            return true;
        }
    }
    songCheckedAt_ = 1;
    return NextSong();
}

void MusicStep::PlayMusic() {
    const auto& songs = parts_.Tables.MusicTable;
    if (parts_.Stopping || songs.empty() || currentSong_ >= static_cast<int>(songs.size()))
        return;
    const SongRow& song = songs[currentSong_];
    std::string current = song[kSongFolder] + "/" + song[kSongName];
    if (current != lastPlayed_ || !songPlaying_) {
        RunIgnoringErrors([&] { parts_.Music.Send(mciStopAndClose, "", kMusicAlias); });
        lastPlayed_ = current;
        double result = 0;
        bool played = true;
        std::string failure;
        try {
            result = parts_.Music.Send(mciOpenAndPlay, parts_.Media.SongMediaPath(currentSong_),
                                       kMusicAlias);
            played = result <= 0;
            if (!played)
                failure = "the music device could not play it (error " +
                          std::to_string(static_cast<long long>(result)) + ")";
        } catch (...) {
            played = false;  // a device that throws has not played the song either
            failure = CurrentErrorText();
            TraceCaughtError("MusicStep::PlayMusic");
        }
        Trace(TraceEvent::Song, {{"index", std::to_string(currentSong_)},
                                 {"name", song[kSongName]},
                                 {"result", std::to_string(static_cast<long long>(result))}});
        if (!played)
            MarkSongFailed(currentSong_, failure);
        songLength_ = 0;
        songMoved_ = false;
        zeroChecks_ = 0;
        RunIgnoringErrors(
            [&] { songLength_ = parts_.Music.Send(mciLength, "", kMusicAlias) / 1000.0; });
    }
    songPlaying_ = !lastPlayed_.empty();
}

bool MusicStep::NextSong() {
    if (parts_.Yield())
        return false;
    songPlaying_ = false;
    const int count = static_cast<int>(parts_.Tables.MusicTable.size());
    if (songCheckedAt_ > 0 && count > 0) {
        int next = mode_.ShuffleMusicOn ? ShufflePick(remainingSongs_, count, parts_.Random)
                                        : currentSong_ + 1;
        currentSong_ = next >= count ? 0 : next;
    }
    songCheckedAt_ = parts_.Time.Now();
    return true;
}

bool MusicStep::SongFailed(int index) const {
    return parts_.Tables.MusicTable[index][kSongFailedMark] == "F";
}

void MusicStep::MarkSongFailed(int index, const std::string& reason) {
    if (MarkFailed(parts_.Tables, failures_, true, index))
        Trace(TraceEvent::Failed, {{"kind", "song"},
                                   {"index", std::to_string(index)},
                                   {"name", parts_.Tables.MusicTable[index][kSongName]},
                                   {"error", reason.empty() ? "unknown error" : reason}});
}

}  // namespace tess
