/*
 * Copies each stored slide, song, background picture and logo out of a built file into a folder.
 * StoredItems flattens the payload tables into one list with labels and fallback names. ExtractAll
 * then checks each item's range against the file length, picks a free name, creates the file
 * exclusively, copies the bytes and prints one line per file. Input faults are rethrown as
 * TessError with the item's label; output faults become OutputError.
 */
#include "tools/tessinfo/extraction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <unordered_set>

#include "common/error_report.h"
#include "common/records.h"
#include "player/payload/byte_copy.h"
#include "player/payload/file_io.h"
#include "player/payload/stored_range.h"
#include "tools/tessinfo/safe_name.h"

namespace tess::info {

namespace {

struct Item {
    std::string label;     // "slide 3", for messages
    std::string stored;    // the stored name or path
    std::string fallback;  // the name when the stored one gives none
    std::string size;
    std::string offset;
};

std::vector<Item> StoredItems(const PayloadTables& tables) {
    std::vector<Item> items;
    // n counts blank slides too, so each label matches the slide's position: after a blank first
    // slide, the next one is "slide 2".
    int n = 0;
    for (const SlideRow& slide : tables.SlideTable) {
        ++n;
        // Blank slides store no bytes, so they get no item.
        if (slide[kSlideName] == kBlankName && slide[kSlideFolder] == kBlankFolder)
            continue;
        items.push_back({"slide " + std::to_string(n), slide[kSlideName],
                         "slide-" + std::to_string(n), slide[kSlideSizeValue],
                         slide[kSlideOffset]});
    }
    n = 0;
    for (const SongRow& song : tables.MusicTable) {
        ++n;
        items.push_back({"song " + std::to_string(n), song[kSongName], "song-" + std::to_string(n),
                         song[kSongSizeValue], song[kSongOffset]});
    }
    n = 0;
    for (const BackRow& row : tables.BackTable) {
        ++n;
        items.push_back({"background picture " + std::to_string(n), row[kBackPath],
                         "background-" + std::to_string(n), row[kBackSize], row[kBackOffset]});
    }
    if (tables.HasLogo())
        items.push_back(
            {"logo", tables.Logo->Path, "logo", tables.Logo->Size, tables.Logo->Offset});
    return items;
}

OutputError OutputFailure(const std::string& path, int error) {
    return OutputError{path + ": " + std::strerror(error)};
}

// A new file only: an existing name (even a dangling link) counts as taken, never overwritten.
int CreateNew(const std::string& path) {
    // O_EXCL with O_CREAT fails if the name exists in any form, and O_NOFOLLOW refuses a link as
    // the last component; errno then tells why.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

}  // namespace

void ExtractAll(const std::string& builtFile, const PayloadTables& tables,
                const std::string& folder, std::ostream& out) {
    // An existing folder is accepted; if the name is something other than a folder, the file
    // creation below fails instead.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        throw OutputFailure(folder, errno);
    UniqueFd source = OpenForReading(builtFile);
    const std::int64_t length = FileLength(source.Get());
    std::unordered_set<std::string> written;
    // A name counts as taken when it was written in this run or when lstat finds anything there, a
    // dangling link included.
    FreeNames freeNames([&](const std::string& candidate) {
        struct stat info {};
        return written.count(candidate) > 0 ||
               ::lstat((folder + "/" + candidate).c_str(), &info) == 0;
    });

    for (const Item& item : StoredItems(tables)) {
        StoredRange range;
        try {
            // Checked before a name is chosen, so a bad size or offset stops the run without
            // creating a file for that item.
            range = CheckedStoredRange(item.size, item.offset, length);
        } catch (const TessError& e) {
            throw TessError(e.Number(), item.label + ": " + e.Description());
        }
        std::string name = freeNames.Next(SafeBaseName(item.stored, item.fallback));
        const std::string path = folder + "/" + name;
        UniqueFd target(CreateNew(path));
        if (!target.Valid())
            throw OutputFailure(path, errno);
        // Recorded before copying, and kept taken even if the copy fails and the file is unlinked.
        written.insert(name);
        try {
            CopyRange(source.Get(), range.Offset, range.Size, target.Get());
            target.Close();
        } catch (const TessError& e) {
            // The target is closed before the partial file is removed; files written for earlier
            // items stay.
            target.Reset();
            ::unlink(path.c_str());
            // A read fault is the input's; a write fault is the output's.
            if (e.Number() == errInputPastEnd)
                throw TessError(e.Number(), item.label + ": " + e.Description());
            throw OutputError{path + ": " + e.Description()};
        }
        out << item.label << " -> " << path << " (" << range.Size << " bytes)\n";
    }
}

}  // namespace tess::info
