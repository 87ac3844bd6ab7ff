// Flash movies written by the tests themselves, byte by byte in the public SWF layout: an
// uncompressed "FWS" header, a background colour, one full-stage rectangle per frame in its own
// colour (so that a screenshot tells the frames apart), and the broken or hostile variants the
// player must survive. Standard C++ only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tess::testing {

using SwfBytes = std::vector<std::uint8_t>;

struct SwfMovie {
    int width = 320;  // stage, pixels
    int height = 240;
    // Frame rate as the header stores it: 8.8 fixed point (10 fps is 10 * 256).
    std::uint16_t rate256 = 10 * 256;
    std::uint32_t background = 0x000000;  // 0xRRGGBB
    // One frame per colour, each a rectangle over the whole stage.
    std::vector<std::uint32_t> frameColours;
    // The frame count the header claims; the real count when negative.
    int claimedFrames = -1;
    // Action script bytes (a DoAction tag's body, ending in ActionEnd) run on the first frame.
    SwfBytes firstFrameActions;
};

SwfBytes WriteSwfBytes(const SwfMovie& movie);
// Writes the bytes to `path`; false when the file cannot be written.
bool SaveSwf(const std::string& path, const SwfBytes& bytes);

// The colour of frame `frame` (0-based) of ColourFramesMovie: far apart in hue and never
// black, so that the background and neighbouring frames are told apart.
std::uint32_t SwfFrameColour(int frame);
// `frames` frames at `fps`, each filled with SwfFrameColour(frame).
SwfMovie ColourFramesMovie(int frames, int fps, int width = 320, int height = 240);

// Actions that jump to themselves for ever.
SwfBytes EndlessLoopActions();
// Actions that ask to open `url` into `target` ("_level1" loads a movie, "_blank" a window).
SwfBytes GetUrlActions(const std::string& url, const std::string& target);

}  // namespace tess::testing
