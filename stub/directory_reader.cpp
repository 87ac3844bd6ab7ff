/*
 * Reads the directory text through a 512-byte window over a ByteSource. LineReader hands out one
 * line at a time, DirectoryReader reads the two header lines and then name and size pairs up to
 * "[END]", and ScanDirectory walks the whole list once to fill a DirectorySummary. A reader must
 * start at the offset just after the marker, and ReadHeader must come before the first ReadEntry
 * because both move through the same lines.
 */
#include "stub/directory_reader.h"

#include <string.h>

namespace tess::stub {

namespace {

bool IsSkipped(unsigned char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

const char kEndLine[] = "[END]";

}  // namespace

// Refills only when the window is used up, and never consumes a byte: callers advance position_.
// next_ moves past the old window first, so a 512-byte fill at 1000 makes the next read start at
// 1512.
LineReader::Fetch LineReader::Peek(unsigned char* byte) {
    if (position_ == filled_) {
        next_ += filled_;
        position_ = 0;
        filled_ = 0;
        ssize_t got = source_.ReadAt(next_, buffer_, sizeof buffer_);
        if (got < 0) {
            return Fetch::Failed;
        }
        if (got == 0) {
            return Fetch::End;
        }
        filled_ = static_cast<size_t>(got);
    }
    *byte = buffer_[position_];
    return Fetch::Byte;
}

StubStatus LineReader::Next(char* line) {
    unsigned char byte = 0;
    for (;;) {
        Fetch fetch = Peek(&byte);
        if (fetch == Fetch::Failed) {
            return StubStatus::IoError;
        }
        // The directory must end in "[END]" followed by a line end: the text running out, or a
        // NUL, before a line is complete counts as corrupt.
        if (fetch == Fetch::End || byte == '\0') {
            return StubStatus::CorruptFile;
        }
        if (!IsSkipped(byte)) {
            break;
        }
        ++position_;
    }
    size_t length = 0;
    // Stops after 255 characters without consuming more, and line[255] still has room for the NUL.
    while (length < kLineMax) {
        Fetch fetch = Peek(&byte);
        if (fetch == Fetch::Failed) {
            return StubStatus::IoError;
        }
        if (fetch == Fetch::End || byte == '\0') {
            return StubStatus::CorruptFile;
        }
        // The CR or LF is left in place; the next call's skip loop eats it along with any blank
        // lines, so an empty line is never returned.
        if (byte == '\r' || byte == '\n') {
            break;
        }
        line[length++] = static_cast<char>(byte);
        ++position_;
    }
    line[length] = '\0';
    return StubStatus::Ok;
}

uint64_t SizeFromLine(const char* line) {
    uint64_t size = 0;
    for (; *line >= '0' && *line <= '9'; ++line) {
        uint64_t digit = static_cast<uint64_t>(*line - '0');
        // size * 10 + digit fits only while size <= (UINT64_MAX - digit) / 10. Reading stops at
        // the first non-digit, so "12ab" gives 12.
        if (size > (UINT64_MAX - digit) / 10) {
            return UINT64_MAX;
        }
        size = size * 10 + digit;
    }
    return size;
}

bool IsSafeEntryName(const char* name) {
    return strchr(name, '/') == nullptr && strcmp(name, ".") != 0 && strcmp(name, "..") != 0;
}

bool EqualsNoCaseAscii(const char* a, const char* b) {
    // Stops at the end of `a` or at the first mismatch; the names match only if both end together,
    // so "Setup.EXE" matches "setup.exe" but "setup" does not match "setup.exe".
    for (; *a != '\0' && LowerAscii(*a) == LowerAscii(*b); ++a, ++b) {
    }
    return *a == '\0' && *b == '\0';
}

StubStatus DirectoryReader::ReadHeader(char* runName, char* folder) {
    StubStatus status = lines_.Next(runName);
    return status == StubStatus::Ok ? lines_.Next(folder) : status;
}

StubStatus DirectoryReader::ReadEntry(char* name, uint64_t* size, bool* atEnd) {
    StubStatus status = lines_.Next(name);
    if (status != StubStatus::Ok) {
        return status;
    }
    *atEnd = strcmp(name, kEndLine) == 0;
    if (*atEnd) {
        return StubStatus::Ok;
    }
    char sizeLine[kLineRoom];
    status = lines_.Next(sizeLine);
    if (status != StubStatus::Ok) {
        return status;
    }
    // The size line is read first; an unsafe name then refuses the whole archive rather than
    // skipping one entry.
    if (!IsSafeEntryName(name)) {
        return StubStatus::CorruptFile;
    }
    *size = SizeFromLine(sizeLine);
    return StubStatus::Ok;
}

StubStatus ScanDirectory(const ByteSource& source, uint64_t afterMarker,
                         DirectorySummary* summary) {
    summary->runEntry[0] = '\0';
    summary->totalSize = 0;
    summary->entryCount = 0;
    DirectoryReader reader(source, afterMarker);
    StubStatus status = reader.ReadHeader(summary->runName, summary->folder);
    char name[kLineRoom];
    for (bool atEnd = false; status == StubStatus::Ok;) {
        uint64_t size = 0;
        status = reader.ReadEntry(name, &size, &atEnd);
        if (status != StubStatus::Ok || atEnd) {
            break;
        }
        summary->totalSize =
            size > UINT64_MAX - summary->totalSize ? UINT64_MAX : summary->totalSize + size;
        ++summary->entryCount;
        // Keeps the entry's own spelling, which becomes the file name started later; later matches
        // are ignored.
        if (summary->runEntry[0] == '\0' && EqualsNoCaseAscii(name, summary->runName)) {
            strcpy(summary->runEntry, name);
        }
    }
    return status;
}

}  // namespace tess::stub
