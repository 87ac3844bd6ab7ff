/*
 * Extracts a slide's media, its background picture, a song or the logo from the saver file into
 * temporary files, keeping one current file per kind and deleting a kind's previous file before
 * making the next. Each stored size and offset is checked against the saver's length before
 * copying. The yield function is polled before and during copies, so a stop ends the load with
 * LoadOutcome::Stopped. heldSlide_ names the slide that the slide and background files belong to,
 * and HoldsSlide checks it against the files still on disk; ReadSlideMedia reads bytes into memory
 * and touches no temporary file.
 */
#include "player/payload/media_extractor.h"

#include <sys/stat.h>

#include "common/error_report.h"
#include "common/record_text.h"
#include "common/text.h"
#include "player/payload/byte_copy.h"
#include "player/payload/file_io.h"
#include "player/payload/stored_range.h"

namespace tess {

namespace {

// The extension of the last path component ("/" or a backslash). Stored names come from the built
// file, so only the last component counts: an extension may never carry a path into the name of
// a temporary file.
std::string TempExtensionOf(std::string_view name) {
    // Only the last component counts: "a/b\c.jpg" takes its extension from "c.jpg", and a name
    // with no separator is used whole.
    size_t separator = name.find_last_of("/\\");
    return ExtensionOf(separator == std::string_view::npos ? name : name.substr(separator + 1));
}

template <typename Table>
const auto& RowAt(const Table& table, int index) {
    // A bad index throws the subscript error instead of reading past the table.
    if (index < 0 || static_cast<size_t>(index) >= table.size())
        throw TessError(errSubscriptOutOfRange, "Subscript out of range");
    return table[static_cast<size_t>(index)];
}

bool FileExists(const std::string& path) {
    struct stat info {};
    // An empty path counts as missing without calling stat.
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

}  // namespace

MediaExtractor::MediaExtractor(const PayloadTables& tables, std::string saverPath,
                               TempFiles& tempFiles, std::string tempFolder, YieldFunction yield)
    : tables_(tables),
      saverPath_(std::move(saverPath)),
      tempFiles_(tempFiles),
      tempFolder_(std::move(tempFolder)),
      yield_(std::move(yield)) {}

// These are the first slide and music files; later loads delete them and make new ones with the
// stored item's extension.
void MediaExtractor::MakeStartTempFiles() {
    slideTempFile_ = tempFiles_.MakeTempFile(tempFolder_, "crv");
    musicTempFile_ = tempFiles_.MakeTempFile(tempFolder_, "mp3");
}

bool MediaExtractor::Stopping() const {
    // Without a yield function, loads never stop early.
    return yield_ && yield_();
}

void MediaExtractor::DeletePrevious(const std::string& tempFile) {
    if (!tempFile.empty())
        tempFiles_.DeleteOrRemember(tempFile);
}

LoadOutcome MediaExtractor::LoadFile(int index, bool song, bool logo) {
    try {
        // The logo is checked first and then the song flag, so a call with both flags set loads
        // the logo.
        if (logo)
            return LoadLogoMedia();
        if (song)
            return LoadSongMedia(index);
        return LoadSlideMedia(index);
    } catch (...) {
        RethrowChained("Decompiler", "LoadFile");
    }
}

LoadOutcome MediaExtractor::LoadSlideMedia(int index) {
    if (!tables_.HasSlides())
        return LoadOutcome::NothingToLoad;
    const SlideRow& slide = RowAt(tables_.SlideTable, index);
    // Cleared first, so a stop or a throw part way through leaves no slide held.
    heldSlide_ = -1;
    // A blank slide copies no media; it counts as held unless its background load was stopped.
    if (IsBlankSlide(slide)) {
        LoadOutcome background = LoadBackground(slide);
        if (background != LoadOutcome::Stopped)
            heldSlide_ = index;
        return background;
    }

    UniqueFd saver = OpenForReading(saverPath_);
    // The range is checked before the old file is deleted, so a bad range throws while the
    // previous slide's file still exists.
    StoredRange range =
        CheckedStoredRange(slide[kSlideSizeValue], slide[kSlideOffset], FileLength(saver.Get()));
    DeletePrevious(slideTempFile_);
    // Cleared so that a stop before the next file is made does not leave the name of a deleted
    // file behind.
    slideTempFile_.clear();
    if (Stopping())
        return LoadOutcome::Stopped;
    slideTempFile_ = tempFiles_.MakeTempFile(tempFolder_, TempExtensionOf(slide[kSlideName]));
    // A stopped copy leaves a partial file with heldSlide_ still at -1.
    if (!CopyInto(saver.Get(), range.Offset, range.Size, slideTempFile_))
        return LoadOutcome::Stopped;
    saver.Close();
    // A slide without a background (NothingToLoad) still counts as loaded here.
    if (LoadBackground(slide) == LoadOutcome::Stopped)
        return LoadOutcome::Stopped;
    heldSlide_ = index;
    return LoadOutcome::Loaded;
}

// The method is const, and any failure, a blank slide or a range larger than largest gives an
// empty string, so an empty result only means that the bytes were not read ahead.
std::string MediaExtractor::ReadSlideMedia(int index, std::int64_t largest) const {
    try {
        const SlideRow& slide = RowAt(tables_.SlideTable, index);
        if (IsBlankSlide(slide))
            return {};
        UniqueFd saver = OpenForReading(saverPath_);
        const StoredRange range = CheckedStoredRange(slide[kSlideSizeValue], slide[kSlideOffset],
                                                     FileLength(saver.Get()));
        return range.Size > largest ? std::string() : ReadAt(saver.Get(), range.Offset, range.Size);
    } catch (...) {
        // Read ahead only: the slide's own load reports what is wrong with it.
        return {};
    }
}

bool MediaExtractor::HoldsSlide(int index) const {
    if (heldSlide_ != index || index < 0 || static_cast<size_t>(index) >= tables_.SlideTable.size())
        return false;
    const bool blank = IsBlankSlide(tables_.SlideTable[static_cast<size_t>(index)]);
    // The media file (unless the slide is blank) and any background file must both still exist on
    // disk, not just have been extracted once.
    return (blank || FileExists(slideTempFile_)) &&
           (backTempFile_.empty() || FileExists(backTempFile_));
}

void MediaExtractor::DropBackground() {
    DeletePrevious(backTempFile_);
    backTempFile_.clear();
}

LoadOutcome MediaExtractor::LoadBackground(const SlideRow& slide) {
    // A slide without a stored background picture (none chosen, or the picture was missing when
    // the show was built) must not show the previous slide's: its file goes.
    const BackRow* match = nullptr;
    // "-1" means no background was chosen; otherwise the first BackTable row with the same slide
    // number is used.
    if (slide[kSlideBackPicture] != "-1") {
        for (const BackRow& row : tables_.BackTable) {
            if (row[kBackSlideNumber] == slide[kSlideNumber]) {
                match = &row;
                break;
            }
        }
    }
    if (!match) {
        DropBackground();
        return LoadOutcome::NothingToLoad;
    }
    // Stopping is checked only when a background is due.
    if (Stopping())
        return LoadOutcome::Stopped;
    UniqueFd saver = OpenForReading(saverPath_);
    StoredRange range =
        CheckedStoredRange((*match)[kBackSize], (*match)[kBackOffset], FileLength(saver.Get()));
    // The old background is dropped only once the new range has passed its check.
    DropBackground();
    backTempFile_ = tempFiles_.MakeTempFile(tempFolder_, TempExtensionOf((*match)[kBackPath]));
    if (!CopyInto(saver.Get(), range.Offset, range.Size, backTempFile_))
        return LoadOutcome::Stopped;
    saver.Close();
    return LoadOutcome::Loaded;
}

LoadOutcome MediaExtractor::LoadSongMedia(int index) {
    if (!tables_.HasMusic())
        return LoadOutcome::NothingToLoad;
    const SongRow& song = RowAt(tables_.MusicTable, index);
    UniqueFd saver = OpenForReading(saverPath_);
    StoredRange range =
        CheckedStoredRange(song[kSongSizeValue], song[kSongOffset], FileLength(saver.Get()));
    DeletePrevious(musicTempFile_);
    if (Stopping())
        return LoadOutcome::Stopped;
    musicTempFile_ = tempFiles_.MakeTempFile(tempFolder_, TempExtensionOf(song[kSongName]));
    if (Stopping())
        return LoadOutcome::Stopped;
    if (!CopyInto(saver.Get(), range.Offset, range.Size, musicTempFile_))
        return LoadOutcome::Stopped;
    saver.Close();
    return LoadOutcome::Loaded;
}

LoadOutcome MediaExtractor::LoadLogoMedia() {
    if (!tables_.HasLogo())
        return LoadOutcome::NothingToLoad;
    const LogoRecord& logo = *tables_.Logo;
    UniqueFd saver = OpenForReading(saverPath_);
    StoredRange range = CheckedStoredRange(logo.Size, logo.Offset, FileLength(saver.Get()));
    // The logo has a file of its own: the configure dialog opens over a running show, whose
    // slide file must stay as it is.
    DeletePrevious(logoTempFile_);
    logoTempFile_ = tempFiles_.MakeTempFile(tempFolder_, TempExtensionOf(logo.Path));
    if (!CopyInto(saver.Get(), range.Offset, range.Size, logoTempFile_))
        return LoadOutcome::Stopped;
    saver.Close();
    return LoadOutcome::Loaded;
}

bool MediaExtractor::CopyInto(int saverFd, std::int64_t offset, std::int64_t size,
                              const std::string& target) {
    // An empty item makes no copy and leaves the target as it is, which counts as done.
    if (size == 0)
        return true;
    if (Stopping())
        return false;
    // OpenForRewriting needs an existing file, so the target must have been made by MakeTempFile
    // before this call.
    UniqueFd out = OpenForRewriting(target);
    // The same yield check runs between chunks; a stopped copy leaves the target partly written.
    if (!CopyRange(saverFd, offset, size, out.Get(), [this] { return Stopping(); }))
        return false;
    // The explicit close makes a failing close throw instead of being lost in the destructor.
    out.Close();
    return true;
}

}  // namespace tess
