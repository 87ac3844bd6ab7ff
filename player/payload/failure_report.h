// Slides and songs that failed to show, the media components that could not be created, and
// the report of both that the player shows when it closes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "player/payload/payload_tables.h"

namespace tess {

struct FailureCounts {
    int FailedSlides = 0;
    int FailedSongs = 0;
};

// Sets the failure mark of slide (or song) `index` and counts it, once per item however often
// it fails. Returns true when the item was counted now. An index outside the table does nothing.
bool MarkFailed(PayloadTables& tables, FailureCounts& counts, bool song, int index);

enum class MediaComponent { MediaPlayer, Flash, RealPlayer };

std::string_view ComponentName(MediaComponent component);
std::string_view ComponentWebAddress(MediaComponent component);

inline constexpr int kErrClassNotRegistered = 711;
inline constexpr int kErrLicenseMissing = 732;

// One line of FailedControls for a component whose creation failed, ended by CR LF.
std::string FailedControlLine(MediaComponent component, int errorNumber,
                              std::string_view errorDescription);

struct FailureReportInput {
    std::string DontDisplaySetting;  // "DontDisplayFailedControls" of "frmConfigure"
    bool MakerTestRun = false;
    std::string FailedControls;
    FailureCounts Counts;
    int SlideCount = 0;
    int SongCount = 0;
};

// The text of the report box (exclamation icon), or nullopt when no report is due.
std::optional<std::string> FailureReportText(const FailureReportInput& input);

}  // namespace tess
