// What the player knows about its payload after reading the index: the slide, song and
// background tables, the logo and the options. Filled once per run. Afterwards the slideshow
// engine changes these fields, and no others, when it comes to a slide or song:
// - the failure marks (slide field 41, song field 9);
// - slide field Time, normalised by PlayerSlideTime (blank = the default, "-1" = finish the clip);
// - slide fields BackColor and BackColor2 ("0" when blank) and Resolution ("1" when blank).
// The normalised values are what the hosts and the painting read, so they are set once in the
// table instead of at every reader.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/records.h"

namespace tess {

// Fields 0-40 as stored (field 40 = media offset, empty for a blank slide), field 41 the
// failure mark ("F" once the slide failed to show).
using SlideRow = std::array<std::string, kPlayerSlideFieldCount>;

// A blank slide has no media: its background and caption are the slide.
inline bool IsBlankSlide(const SlideRow& slide) {
    return slide[kSlideName] == kBlankName && slide[kSlideFolder] == kBlankFolder;
}
// Fields 0-8 as stored (field 8 = media offset), field 9 the failure mark.
using SongRow = std::array<std::string, kPlayerSongFieldCount>;

enum BackField : int {
    kBackSlideNumber = 0,  // the slide's field 0, matched as exact text
    kBackPath = 1,         // the picture's path on the building machine
    kBackSize = 2,
    kBackOffset = 3,
};
using BackRow = std::array<std::string, kBackgroundFieldCount>;

struct LogoRecord {
    std::string Path;
    std::string Size;
    std::string Offset;
};

// The options block as the player reads it. Keys that are not here are ignored.
struct SaverOptions {
    std::string Name;
    std::string BusinessName;
    std::string WebSite;
    std::string Email;
    std::string Phone;
    std::string Address;         // the shorter line-break token already turned into CR LF
    std::string AdditionalInfo;  // likewise
    long long AllowScrolling = 0;
    long long AllowScrollingMusic = 0;
    long long ShuffleSlides = 0;  // 1 = the user may shuffle slides
    long long ShuffleMusic = 0;   // 1 = the user may shuffle songs
    std::string Logo;
    // Inverted sense on disk: true unless the stored value is 1; false when the line is absent.
    bool LoadFlash = false;
    bool LoadMediaPlayer = false;
    bool LoadRealPlayer = false;
    long long FileType = 0;  // 0 screensaver, 1 slideshow
};

struct PayloadTables {
    std::vector<SlideRow> SlideTable;
    std::vector<SongRow> MusicTable;
    std::vector<BackRow> BackTable;
    std::optional<LogoRecord> Logo;  // set by the "LogoFileName:" line
    SaverOptions Options;
    // Every option line with a ":" in file order: key in lower case, raw value. For tools that
    // show the block as it was written.
    std::vector<std::pair<std::string, std::string>> OptionEntries;

    bool HasSlides() const { return !SlideTable.empty(); }
    bool HasMusic() const { return !MusicTable.empty(); }
    bool HasBackPictures() const { return !BackTable.empty(); }
    bool HasLogo() const { return Logo.has_value(); }
};

}  // namespace tess
