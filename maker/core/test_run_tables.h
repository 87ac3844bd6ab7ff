// The tables a test run hands the player window: the editor's rows as the player would read
// them from a built file, with the media left where they lie (the window opens them by their own
// paths). Standard C++, so the rules are tested without a display.
#pragma once

#include <optional>
#include <string_view>

#include "common/project_model.h"
#include "player/payload/payload_tables.h"

namespace tess::maker {

enum class TestRunKind {
    CurrentSlide,  // "Preview Slide (Full Screen)": the current slide alone, no music
    Screensaver,   // "Test Screensaver": every slide and song
    Slideshow,     // "Test Slideshow": the same, as a slideshow with its command bar
};

inline constexpr std::string_view kNoSlideSelectedMessage =
    "Cannot preview because no slide is selected.";

// The media components the maker loaded at start-up; the test run's hosts follow them.
struct LoadedComponents {
    bool MediaPlayer = true;
    bool Flash = true;
    bool RealPlayer = true;
};

// SlideTable (one record per row: field 0 the row's number, then its fields), BackTable (the
// rows with a background picture: number, path, size) and, for the full runs, MusicTable.
// `currentSlide` is the slide list's current row (-1 for none). Nothing when there is nothing
// to show: no slide for the one-slide run, neither slides nor songs for a full run.
std::optional<PayloadTables> CollectTestRunTables(const ProjectDocument& document, TestRunKind kind,
                                                  int currentSlide,
                                                  const LoadedComponents& components);

}  // namespace tess::maker
