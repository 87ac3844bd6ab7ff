// The media-control routine over GStreamer: one playbin per alias, audio only. The result
// codes are numbered like the platform's original media-control errors so that callers and logs
// read the same numbers.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "common/mci.h"
#include "platform/mci/audio_output.h"

namespace tess {

// Non-zero results of mciOpenAndPlay.
enum MciError : int {
    mciErrNotOpen = 263,           // the alias has no song (resume)
    mciErrCannotLoadDriver = 266,  // no playbin, or the audio sink description does not parse
    mciErrFileNotFound = 275,      // the path names no readable regular file
    mciErrCannotPlay = 277,        // a state change failed or timed out, or the output failed
    mciErrInvalidFile = 296,       // the content is not recognised or cannot be decoded
};

class PlaybinDevice;

class GstreamerMci : public Mci {
  public:
    // An empty description takes $TESSAVUE_AUDIO_SINK, and without it GStreamer's default
    // audio output.
    explicit GstreamerMci(std::string audioSinkDescription = {},
                          std::chrono::milliseconds openTimeout = std::chrono::seconds(5));
    ~GstreamerMci() override;
    GstreamerMci(const GstreamerMci&) = delete;
    GstreamerMci& operator=(const GstreamerMci&) = delete;

    // mciOpenAndPlay closes the alias's previous song first and waits at most the open timeout
    // for playback to start; mciStop pauses where the song is and mciResume plays on from there.
    // Once a song's length has been reported it stays that figure, and after the song ends (or
    // fails while playing) its position is exactly that length, so a caller that compares the two
    // sees the end. Unknown commands return 0. One thread only.
    double Send(int command, const std::string& path, int alias, int stepMs = 0) override;

    // The text of the last failure (not shown to the user; for logs).
    const std::string& LastErrorText() const { return lastErrorText_; }

  private:
    double OpenAndPlay(const std::string& path, int alias);
    PlaybinDevice* Find(int alias);

    std::string sinkDescription_;
    std::chrono::milliseconds openTimeout_;
    std::map<int, std::unique_ptr<PlaybinDevice>> devices_;
    std::string lastErrorText_;
};

}  // namespace tess
