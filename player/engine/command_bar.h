// The texts of the command bar's three lines and the dragging of the bar, without widgets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "player/payload/payload_tables.h"

namespace tess {

enum CommandBarLine : int {
    barStatusLine = 0,  // "Loading...", "Slide: i of n", "Closing Slideshow..."
    barSlidesLine = 1,  // slide count, or "Going to slide: N" while navigating
    barSongsLine = 2,   // song count, or "Name: ..." while navigating
};

inline constexpr std::string_view kBarLoadingText = "Loading...";
inline constexpr std::string_view kBarClosingText = "Closing Slideshow...";

// "Slides: N" for several, "Slide: 1" for one with a number, "Slide: 0" for one without,
// "No slides" for none.
std::string SlideCountText(const std::vector<SlideRow>& slides);
// The same for songs: "Sound Files: N", "Sound File: 1", "Sound File: 0", "No sound files".
std::string SongCountText(const std::vector<SongRow>& songs);
// "Slide: " + (index + 1) + " of " + count.
std::string SlidePositionText(int index, int count);
// "Going to slide: " + (index + 1).
std::string GoingToSlideText(int index);
// "Name: " + the slide's name.
std::string SlideNameText(const SlideRow& slide);

struct BarPoint {
    int X = 0;
    int Y = 0;
};

// Where the bar's top-left goes while it is dragged: the grab point (in bar coordinates) follows
// the cursor (in window coordinates), and the bar stays inside the window.
BarPoint DraggedBarPlace(BarPoint grab, BarPoint cursor, BarPoint windowSize, BarPoint barSize);

}  // namespace tess
