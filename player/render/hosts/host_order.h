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
};

struct ComponentCreation {
    bool mediaPlayer = false;
    bool realPlayer = false;
    std::string failedControls;  // the lines for FailedControls, in creation order
};

// Media Player, then Flash, then RealPlayer. Flash is never available: it is reported as not
// installed (711) whenever it is asked for. The clip hosts need the video decoder.
ComponentCreation CreateComponents(const ComponentChoice& choice,
                                   const ComponentAvailability& availability);

}  // namespace tess::render
