// Reading the archive's directory text, which follows the marker: the run name, the extraction
// folder, then a name line and a size line per carried file, up to the line "[END]".
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "stub/byte_source.h"
#include "stub/stub_status.h"

namespace tess::stub {

inline constexpr size_t kLineMax = 255;
inline constexpr size_t kLineRoom = kLineMax + 1;

class LineReader {
  public:
    LineReader(const ByteSource& source, uint64_t offset) : source_(source), next_(offset) {}

    // Skips blanks, tabs, CR and LF, then takes up to 255 characters up to the next CR or LF
    // (the rest of a longer line comes as the next line). CorruptFile for a NUL byte or the end
    // of the file, IoError when a read fails. `line` has room for kLineRoom bytes.
    StubStatus Next(char* line);

  private:
    enum class Fetch { Byte, End, Failed };
    Fetch Peek(unsigned char* byte);

    ByteSource source_;
    uint64_t next_;  // file offset of buffer_[0] once filled, of the next byte before
    size_t position_ = 0;
    size_t filled_ = 0;
    unsigned char buffer_[512];
};

// A size line: its leading decimal digits, 0 when there are none; values beyond 64 bits stay
// at the largest one, so a sum of them can never wrap round to a plausible size.
uint64_t SizeFromLine(const char* line);

// A name that stays inside the extraction folder: no "/", and not "." or "..".
bool IsSafeEntryName(const char* name);

bool EqualsNoCaseAscii(const char* a, const char* b);

class DirectoryReader {
  public:
    DirectoryReader(const ByteSource& source, uint64_t afterMarker) : lines_(source, afterMarker) {}

    // The first two lines. Both arguments have room for kLineRoom bytes.
    StubStatus ReadHeader(char* runName, char* folder);

    // The next entry, or *atEnd when the name line reads "[END]". A name that could leave the
    // extraction folder makes the archive CorruptFile.
    StubStatus ReadEntry(char* name, uint64_t* size, bool* atEnd);

  private:
    LineReader lines_;
};

struct DirectorySummary {
    char runName[kLineRoom];
    char folder[kLineRoom];
    char runEntry[kLineRoom];  // the first entry named like the run name, "" when none is
    uint64_t totalSize;        // saturates at the largest value
    uint64_t entryCount;
};

// Reads the whole directory once, so that a broken archive is refused before anything is written.
StubStatus ScanDirectory(const ByteSource& source, uint64_t afterMarker, DirectorySummary* summary);

}  // namespace tess::stub
