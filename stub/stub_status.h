// The outcomes of the extractor and the texts of its error box.
#pragma once

#include <stddef.h>

namespace tess::stub {

enum class StubStatus {
    Ok,
    OpenFailed,
    TooBig,
    IoError,
    ReadPastEnd,
    NoFiles,
    CorruptFile,   // a directory line is broken or the data does not end at the marker
    CorruptSizes,  // the sizes add up to more than the space before the marker
    CreateFailed,
    RunNotListed,
};

// Room for the longest message: a run name of 255 characters and its suffix.
inline constexpr size_t kMessageMax = 320;

// The error box text; RunNotListed gives the text that follows the run name.
const char* StatusMessage(StubStatus status);

// Copies `text` into `target` (room for `room` bytes, the NUL included) after its current
// content, cutting it when the room runs out. Returns the new length.
size_t AppendText(char* target, size_t room, const char* text);

}  // namespace tess::stub
