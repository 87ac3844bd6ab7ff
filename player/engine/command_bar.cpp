#include "player/engine/command_bar.h"

#include <algorithm>

#include "common/text.h"

namespace tess {

namespace {

// "<several> N", "<one> 1" or "<one> 0" by whether the only item has a number, or `none`.
template <typename Row>
std::string CountText(const std::vector<Row>& rows, std::string_view several, std::string_view one,
                      std::string_view none) {
    if (rows.empty())
        return std::string(none);
    std::string text;
    if (rows.size() > 1) {
        text = several;
        text += std::to_string(rows.size());
        return text;
    }
    text = one;
    text += TrimBlanks(rows.front()[0]).empty() ? "0" : "1";
    return text;
}

}  // namespace

std::string SlideCountText(const std::vector<SlideRow>& slides) {
    return CountText(slides, "Slides: ", "Slide: ", "No slides");
}

std::string SongCountText(const std::vector<SongRow>& songs) {
    return CountText(songs, "Sound Files: ", "Sound File: ", "No sound files");
}

std::string SlidePositionText(int index, int count) {
    return "Slide: " + std::to_string(index + 1) + " of " + std::to_string(count);
}

std::string GoingToSlideText(int index) {
    return "Going to slide: " + std::to_string(index + 1);
}

std::string SlideNameText(const SlideRow& slide) {
    return "Name: " + slide[kSlideName];
}

BarPoint DraggedBarPlace(BarPoint grab, BarPoint cursor, BarPoint windowSize, BarPoint barSize) {
    // std::clamp needs low <= high; a window smaller than the bar pins it at 0.
    int maxX = std::max(0, windowSize.X - barSize.X);
    int maxY = std::max(0, windowSize.Y - barSize.Y);
    return {std::clamp(cursor.X - grab.X, 0, maxX), std::clamp(cursor.Y - grab.Y, 0, maxY)};
}

}  // namespace tess
