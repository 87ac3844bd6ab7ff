// Which host shows a file, and which hosts exist: the order hosts are tried in for a media
// kind mask, and the FailedControls lines of the component hosts at creation.
#pragma once

#include <string>
#include <vector>

namespace tess::render {

// The hosts whose bit is set in `mask`, in the order they are tried: GIF, picture, Media
// Player, Flash, RealPlayer. The Flash variant of the player has no GIF host, so its GIFs are
// still pictures.
std::vector<int> HostTryOrder(int mask, bool flashVariant);

struct ComponentChoice {
    bool loadMediaPlayer = false;  // SaverOptions, already in their inverted sense
    bool loadFlash = false;
    bool loadRealPlayer = false;
    bool flashVariant = false;  // the Flash host is part of the window, not an option
};

struct ComponentAvailability {
    bool videoDecoder = false;   // tessdecode found and runnable
    std::string decoderProblem;  // why not, when not
    bool flash = false;          // the Flash host was made: its runtime is installed and runs
};

struct ComponentCreation {
    bool mediaPlayer = false;
    bool flash = false;
    bool realPlayer = false;
    std::string failedControls;  // the lines for FailedControls, in creation order
};

// Media Player, then Flash, then RealPlayer. Flash, when asked for (by the option or as the
// Flash variant), is reported as not installed (711) unless its host could be made. The clip
// hosts need the video decoder.
ComponentCreation CreateComponents(const ComponentChoice& choice,
                                   const ComponentAvailability& availability);

}  // namespace tess::render
