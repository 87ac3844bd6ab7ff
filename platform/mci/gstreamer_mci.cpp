/*
 * Maps media-control commands onto PlaybinDevice objects kept per alias in devices_. Send first
 * drains every device's bus so that ends and errors are recorded, then dispatches on the command.
 * Opening replaces any device on the alias and keeps the new one only if it starts playing.
 * Exceptions are passed to RethrowChained.
 */
#include "platform/mci/gstreamer_mci.h"

#include "common/error_report.h"
#include "common/text.h"
#include "platform/mci/playbin_device.h"

namespace tess {

GstreamerMci::GstreamerMci(std::string audioSinkDescription, std::chrono::milliseconds openTimeout)
    : sinkDescription_(std::move(audioSinkDescription)), openTimeout_(openTimeout) {
    // An explicit description wins; an empty one falls back to the environment, and if that is
    // empty too, GStreamer's default output is used.
    if (sinkDescription_.empty())
        sinkDescription_ = AudioSinkFromEnvironment();
}

GstreamerMci::~GstreamerMci() = default;

PlaybinDevice* GstreamerMci::Find(int alias) {
    auto found = devices_.find(alias);
    return found == devices_.end() ? nullptr : found->second.get();
}

double GstreamerMci::Send(int command, const std::string& path, int alias, int /*stepMs*/) {
    try {
        // Any command but a close, given neither a path nor an alias, does nothing and returns 0.
        if (command != mciClose && command != mciCloseAll && TrimBlanks(path).empty() && alias == 0)
            return 0;
        // Ends and errors are only learnt from the buses; read them before answering.
        for (auto& entry : devices_)
            entry.second->DrainBus();
        PlaybinDevice* device = Find(alias);
        switch (command) {
            case mciOpenAndPlay:
                return OpenAndPlay(path, alias);
            case mciStop:
                if (device)
                    device->Stop();
                return 0;
            case mciResume:
                return device ? device->Resume() : mciErrNotOpen;
            case mciStopAndClose:
            case mciClose:
                // Erasing destroys the device, whose destructor stops and frees the pipeline; an
                // unknown alias is simply not found.
                devices_.erase(alias);
                return 0;
            case mciCloseAll:
                devices_.clear();
                return 0;
            case mciPosition:
                return device ? device->PositionMs() : 0;
            case mciLength:
                return device ? device->LengthMs() : 0;
            default:
                return 0;
        }
    } catch (...) {
        RethrowChained("winmm", "MCI");
    }
}

double GstreamerMci::OpenAndPlay(const std::string& path, int alias) {
    // The old device goes before the new one opens, so the alias is empty if opening fails.
    devices_.erase(alias);
    auto device = std::make_unique<PlaybinDevice>();
    int code = device->OpenAndPlay(path, sinkDescription_, openTimeout_);
    if (code != 0) {
        // A song that failed to open leaves its alias closed.
        lastErrorText_ = device->ErrorText();
        return code;
    }
    devices_[alias] = std::move(device);
    return 0;
}

}  // namespace tess
