// One song on one alias: a playbin that plays a file's audio, driven without a GLib main loop
// (bounded waits on the bus, the bus drained on demand).
#pragma once

#include <gst/gst.h>

#include <chrono>
#include <optional>
#include <string>

namespace tess {

class PlaybinDevice {
  public:
    PlaybinDevice() = default;
    ~PlaybinDevice();
    PlaybinDevice(const PlaybinDevice&) = delete;
    PlaybinDevice& operator=(const PlaybinDevice&) = delete;

    // 0 once the pipeline plays, otherwise an MciError; waits at most `timeout`.
    int OpenAndPlay(const std::string& path, const std::string& sinkDescription,
                    std::chrono::milliseconds timeout);
    // Pauses where it is; the position stays readable.
    void Stop();
    // Plays on from where Stop held it: 0, or mciErrCannotPlay when the pipeline refuses.
    int Resume();
    // Notes end of stream and errors posted since the last call.
    void DrainBus();
    double PositionMs();
    double LengthMs();
    const std::string& ErrorText() const { return errorText_; }

  private:
    int Fail(int code, std::string text);
    void Note(GstMessage* message);
    int WaitUntilPlaying(std::chrono::steady_clock::time_point deadline);
    void WaitForLength(std::chrono::steady_clock::time_point deadline);

    GstElement* pipeline_ = nullptr;
    GstBus* bus_ = nullptr;
    bool ended_ = false;
    std::optional<double> reportedLengthMs_;
    std::string errorText_;
};

}  // namespace tess
