// The stub's reading of an archive held in memory: finding the marker from the end and reading
// the directory lines, including the archives that must be refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "stub/directory_reader.h"
#include "stub/marker_search.h"

namespace tess::stub {
namespace {

// An archive in memory that can also fail or come up short from a chosen offset on.
struct MemoryArchive {
    std::string bytes;
    // A read whose range would end past this offset fails with -1, even when those bytes exist;
    // the default of UINT64_MAX keeps reads from failing.
    uint64_t failFrom = UINT64_MAX;
    // Reads are cut so they end at this offset, as if the file were shorter than its length
    // claims; bytes after it are never returned.
    uint64_t shortFrom = UINT64_MAX;

    // Checks in order: failure first, so a read that crosses failFrom fails even past the end;
    // then 0 at or beyond the end; then the count is clamped to the bytes left and to shortFrom.
    // For 5000 bytes with shortFrom 4990, a 200-byte read at 4900 gets min(200, 100) = 100, then
    // cut to 90.
    static ssize_t Read(void* context, uint64_t offset, void* buffer, size_t size) {
        auto* self = static_cast<MemoryArchive*>(context);
        if (offset + size > self->failFrom) {
            return -1;
        }
        if (offset >= self->bytes.size()) {
            return 0;
        }
        size_t count = std::min<size_t>(size, self->bytes.size() - offset);
        if (offset + count > self->shortFrom) {
            // A read that starts at or after shortFrom gets 0, which looks like the end of the
            // file although bytes remain.
            count = self->shortFrom > offset ? self->shortFrom - offset : 0;
        }
        std::memcpy(buffer, self->bytes.data() + offset, count);
        return static_cast<ssize_t>(count);
    }
    // The source carries this pointer as its context, so the archive must stay alive and in place
    // while the source is used.
    ByteSource Source() { return ByteSource{&Read, this}; }
};

// marker is the expected offset of the marker's first byte and is checked only when status is Ok.
struct MarkerCase {
    const char* what;
    std::string bytes;
    StubStatus status;
    uint64_t marker;
};

TEST(MarkerSearch, FindsTheLastMarkerAfterPositionZero) {
    const std::string m = "[EXTRACTOR]";
    const std::string far(10000, 'x');  // more than one read of the search
    // In "the last of several", the second marker follows "ab" (2 bytes), the first marker (11)
    // and far (10000), so it starts at 10013. A marker found only at offset 0 counts as none, and
    // a NUL inside the marker breaks the match.
    const MarkerCase cases[] = {
        {"at the end", "stub" + m, StubStatus::Ok, 4},
        {"the last of several", "ab" + m + far + m + "\n[END]\n", StubStatus::Ok, 2 + 11 + 10000},
        {"only at position 0", m + "tail", StubStatus::NoFiles, 0},
        {"pieces apart", std::string("x[EXT\0RACTOR]", 13) + far, StubStatus::NoFiles, 0},
        {"shorter than a marker", "[EXTRACTOR", StubStatus::NoFiles, 0},
        {"empty", "", StubStatus::NoFiles, 0},
    };
    for (const MarkerCase& c : cases) {
        MemoryArchive archive{c.bytes};
        uint64_t marker = 0;
        EXPECT_EQ(FindDirectoryMarker(archive.Source(), c.bytes.size(), &marker), c.status)
            << c.what;
        if (c.status == StubStatus::Ok) {
            EXPECT_EQ(marker, c.marker) << c.what;
        }
    }
    // A marker near the border between two reads of the search.
    for (size_t tail = 4090; tail <= 4100; ++tail) {
        // The marker sits at offset 1 with 4090 to 4100 bytes after it, so the archive is 4102 to
        // 4112 bytes long; every one of these lengths must still find it at 1.
        MemoryArchive archive{"y" + m + std::string(tail, 'z')};
        uint64_t marker = 0;
        EXPECT_EQ(FindDirectoryMarker(archive.Source(), archive.bytes.size(), &marker),
                  StubStatus::Ok)
            << tail;
        EXPECT_EQ(marker, 1u) << tail;
    }
}

TEST(MarkerSearch, ReportsFailedAndShortReads) {
    MemoryArchive failing{std::string(5000, 'x')};
    // Any read reaching past byte 4000 of the 5000 fails, so the search must report IoError rather
    // than NoFiles.
    failing.failFrom = 4000;
    uint64_t marker = 0;
    EXPECT_EQ(FindDirectoryMarker(failing.Source(), 5000, &marker), StubStatus::IoError);

    // The file is shorter than its length claimed.
    MemoryArchive shrunk{std::string(5000, 'x')};
    // Reads stop 10 bytes short of the claimed 5000, and the search must tell this apart from a
    // failed read as ReadPastEnd.
    shrunk.shortFrom = 4990;
    EXPECT_EQ(FindDirectoryMarker(shrunk.Source(), 5000, &marker), StubStatus::ReadPastEnd);
}

// runEntry is the listed name that matches runName regardless of case, empty when none does;
// totalSize sums the listed sizes and entryCount counts the listed files.
struct DirectoryCase {
    const char* what;
    std::string text;  // what follows the marker
    StubStatus status;
    std::string runName;
    std::string folder;
    std::string runEntry;
    uint64_t totalSize;
    uint64_t entryCount;
};

TEST(ScanDirectory, ReadsOrRefusesTheDirectory) {
    const std::string longName(300, 'n');
    // Each text holds only what follows the marker, starting with the marker's own line end, since
    // ScanDirectory is given offset 0. Worked values: plain sums 5 + 20 = 25; "7x" reads as 7
    // while "abc" and "-4" read as 0; the 300-character line splits into a run name of 255 and a
    // folder of the remaining 45, so "a" and "1" make the one entry.
    const DirectoryCase cases[] = {
        {"plain", "\nsetup.sh\n~\na\n5\nsetup.sh\n20\n[END]\n", StubStatus::Ok, "setup.sh", "~",
         "setup.sh", 25, 2},
        {"run name in another case, first match kept",
         "\nSETUP.SH\n/x/\nSetup.sh\n1\nsetup.sh\n2\n[END]\n", StubStatus::Ok, "SETUP.SH", "/x/",
         "Setup.sh", 3, 2},
        {"run name not listed", "\nmissing\n~\na\n1\n[END]\n", StubStatus::Ok, "missing", "~", "",
         1, 1},
        {"blanks, tabs and CR skipped; leading blanks lost",
         " \t\r\n  run\r\n\tdir/\n  a \n 7x\n[END]\n", StubStatus::Ok, "run", "dir/", "", 7, 1},
        {"size without digits is 0", "\nr\n~\na\nabc\nb\n-4\n[END]\n", StubStatus::Ok, "r", "~", "",
         0, 2},
        {"sizes beyond 64 bits stay at the largest",
         "\nr\n~\na\n99999999999999999999999\nb\n1\n[END]\n", StubStatus::Ok, "r", "~", "",
         UINT64_MAX, 2},
        {"a line over 255 characters goes on as the next line", "\n" + longName + "\na\n1\n[END]\n",
         StubStatus::Ok, std::string(255, 'n'), std::string(45, 'n'), "", 1, 1},
        {"no files", "\nr\n~\n[END]\n", StubStatus::Ok, "r", "~", "", 0, 0},
        {"no [END]", "\nr\n~\na\n1\n", StubStatus::CorruptFile, "", "", "", 0, 0},
        {"[END] without its line end", "\nr\n~\n[END]", StubStatus::CorruptFile, "", "", "", 0, 0},
        {"NUL byte in a line", std::string("\nr\n~\na\0b\n1\n[END]\n", 17), StubStatus::CorruptFile,
         "", "", "", 0, 0},
        {"name with a folder", "\nr\n~\n../escape\n1\n[END]\n", StubStatus::CorruptFile, "", "", "",
         0, 0},
        {"name with a slash inside", "\nr\n~\nsub/file\n1\n[END]\n", StubStatus::CorruptFile, "",
         "", "", 0, 0},
        {"name ..", "\nr\n~\n..\n1\n[END]\n", StubStatus::CorruptFile, "", "", "", 0, 0},
        {"name .", "\nr\n~\n.\n1\n[END]\n", StubStatus::CorruptFile, "", "", "", 0, 0},
    };
    for (const DirectoryCase& c : cases) {
        MemoryArchive archive{c.text};
        DirectorySummary summary{};
        // ASSERT stops the whole test at the first wrong status; the summary is compared only for
        // cases expected to succeed.
        ASSERT_EQ(ScanDirectory(archive.Source(), 0, &summary), c.status) << c.what;
        if (c.status != StubStatus::Ok) {
            continue;
        }
        EXPECT_EQ(summary.runName, c.runName) << c.what;
        EXPECT_EQ(summary.folder, c.folder) << c.what;
        EXPECT_EQ(summary.runEntry, c.runEntry) << c.what;
        EXPECT_EQ(summary.totalSize, c.totalSize) << c.what;
        EXPECT_EQ(summary.entryCount, c.entryCount) << c.what;
    }
}

TEST(ScanDirectory, ReportsAFailedRead) {
    MemoryArchive archive{"\nr\n~\na\n1\n[END]\n"};
    // The directory is 15 bytes, so any read past byte 3 fails and the scan must end in IoError.
    archive.failFrom = 3;
    DirectorySummary summary{};
    EXPECT_EQ(ScanDirectory(archive.Source(), 0, &summary), StubStatus::IoError);
}

TEST(DirectoryReader, LongLinesNeverOverrunTheLineBuffer) {
    // Every line is cut to 255 characters however long it runs; the guard bytes stay untouched.
    MemoryArchive archive{std::string(5000, 'z') + "\n"};
    LineReader lines(archive.Source(), 0);
    // Eight guard bytes past kLineRoom, all preset to '#', reveal any write beyond the room Next
    // may use.
    char line[kLineRoom + 8];
    std::memset(line, '#', sizeof line);
    size_t total = 0;
    StubStatus status;
    // The single 5000-character line comes back in pieces of at most 255: 5000 = 19 × 255 + 155,
    // so 19 full pieces and one of 155.
    while ((status = lines.Next(line)) == StubStatus::Ok) {
        EXPECT_EQ(std::strlen(line), std::min<size_t>(255, 5000 - total));
        total += std::strlen(line);
        EXPECT_EQ(std::string(line + kLineRoom, 8), std::string(8, '#'));
    }
    EXPECT_EQ(total, 5000u);
    EXPECT_EQ(status, StubStatus::CorruptFile);  // the file ends where a line should begin
}

}  // namespace
}  // namespace tess::stub
