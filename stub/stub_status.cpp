/*
 * Gives the error box text for each StubStatus and appends text to fixed buffers, cutting it to
 * fit, without the C++ run-time library.
 */
#include "stub/stub_status.h"

#include <string.h>

namespace tess::stub {

const char* StatusMessage(StubStatus status) {
    switch (status) {
        case StubStatus::Ok:
            return "";
        case StubStatus::OpenFailed:
            return "Failed to open file for extraction";
        case StubStatus::TooBig:
            return "File too big";
        case StubStatus::IoError:
            return "File IO Error";
        case StubStatus::ReadPastEnd:
            return "Read past end of file!";
        case StubStatus::NoFiles:
            return "No files to extract";
        case StubStatus::CorruptFile:
            return "Corrupt File";
        case StubStatus::CorruptSizes:
            return "Corrupt file";
        case StubStatus::CreateFailed:
            return "Failed to a create file. Aborting.";
        case StubStatus::RunNotListed:
            return " is not in the file list!";
    }
    return "";
}

size_t AppendText(char* target, size_t room, const char* text) {
    size_t length = strlen(target);
    // length + 1 < room keeps the last byte for the NUL: with room 8, "abc" plus "defghij" gives
    // "abcdefg" and returns 7. The target must already hold a NUL within `room`.
    while (*text != '\0' && length + 1 < room) {
        target[length++] = *text++;
    }
    target[length] = '\0';
    return length;
}

}  // namespace tess::stub
