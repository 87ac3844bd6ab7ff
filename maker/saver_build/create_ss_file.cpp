/*
 * Writes one project list into an open build output. For each item it finds the file to store,
 * appends the bytes through PayloadWriter and adds an index line with the stored offset and size.
 * SourceOf picks the media, or a converted copy when conversion applies, and records that copy in
 * the item. CreateSSFile walks the list and handles blank slides, missing files and stops.
 * ReportProgress drives the status bar from a count shared across passes.
 */
#include "maker/saver_build/create_ss_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "common/clean_path.h"
#include "common/error_report.h"
#include "common/records.h"
#include "maker/saver_build/build_texts.h"

namespace tess {

namespace {

constexpr std::string_view kOwner = "frmMain";

bool Exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

// Long lists report less often so that the status bar does not slow the build down.
size_t ReportStep(size_t listSize) {
    // Up to 99 items report every item, up to 299 every 11th, longer lists every 51st; in a
    // 150-item list, positions 11, 22, 33 and so on report.
    if (listSize <= 99)
        return 1;
    return listSize < 300 ? 11 : 51;
}

}  // namespace

BuildListWriter::BuildListWriter(PayloadWriter& writer, PayloadIndexLines& index,
                                 BuildQuestions& questions, BuildProgress& progress,
                                 long long totalItems, bool autoConvert, JpegConverter convert)
    : writer_(writer),
      index_(index),
      questions_(questions),
      progress_(progress),
      totalItems_(totalItems),
      autoConvert_(autoConvert),
      convert_(std::move(convert)) {}

// Songs always get a path. Slide paths contain '/', so only the background pass meets an empty
// path, and it skips that slide. With conversion on, an existing copy named in TempName or
// ExtraValue1 is reused; otherwise a new copy is written into that field for later builds. Blank
// slides are never converted.
std::optional<BuildListWriter::Source> BuildListWriter::SourceOf(Record& item, ListPass pass) {
    if (pass == ListPass::Songs)
        return Source{CleanPath(item[kSongFolder] + "/" + item[kSongName])};

    const bool background = pass == ListPass::BackPictures;
    std::string path =
        background ? item[kSlideBackPicture] : item[kSlideFolder] + "/" + item[kSlideName];
    if (path.empty())
        return std::nullopt;
    path = CleanPath(path);
    if (autoConvert_ && convert_ && (background || !IsBlankSlide(item))) {
        std::string& copy = item[background ? kSlideExtraValue1 : kSlideTempName];
        if (Exists(copy))
            return Source{CleanPath(copy), true};
        if (Exists(path)) {
            if (std::optional<std::string> converted = convert_(path)) {
                copy = *converted;
                return Source{CleanPath(copy), true};
            }
        }
    }
    return Source{path};
}

bool BuildListWriter::StopRequested() {
    return progress_.StopRequested();
}

void BuildListWriter::ReportProgress(size_t position, size_t listSize) {
    if (position % ReportStep(listSize) != 0)
        return;
    // Counts items across all passes and caps at 100, because the background pass walks the slides
    // again. With 30 slides and 10 songs, totalItems is 40, and item 50 would show 125 without the
    // cap.
    int percent =
        totalItems_ > 0
            ? static_cast<int>(std::min<long long>(runningCount_ * 100 / totalItems_, 100))
            : 100;
    progress_.SetStatusText(LoadingFilesStatus(runningCount_, percent));
    progress_.SetProgressValue(percent);
}

ListPassResult BuildListWriter::CreateSSFile(std::vector<Record>& list, ListPass pass) {
    ListPassResult result;
    try {
        const size_t fieldCount = pass == ListPass::Songs ? kSongFieldCount : kSlideFieldCount;
        for (size_t position = 0; position < list.size(); ++position) {
            Record& item = list[position];
            // Short records are padded so the fixed field indexes below can be read and copied.
            item.resize(std::max(item.size(), fieldCount));
            ++runningCount_;
            // The count rises before the stop check, so the item being stopped is still counted in
            // the progress.
            ReportProgress(position + 1, list.size());
            if (StopRequested()) {
                result.cancelled = true;
                return result;
            }

            std::optional<Source> source = SourceOf(item, pass);
            if (!source)
                continue;  // a slide without a background picture
            // A blank slide has no media: its line gets no offset and an empty TempName, and it
            // still counts as a stored slide.
            const bool blank = pass == ListPass::Slides && IsBlankSlide(item);
            if (blank) {
                Record fields(item.begin(), item.begin() + kSlideFieldCount);
                fields[kSlideTempName].clear();
                index_.SlideLines.push_back(SlideLine(fields, std::nullopt));
                ++stored_.slides;
                continue;
            }
            const std::string& path = source->path;
            if (!Exists(path)) {
                // The question defaults to Yes; No cancels the whole build, and the tick box
                // silences it for the rest of this writer's passes.
                result.missing += MissingLine(item[0], path, pass == ListPass::BackPictures);
                if (askAboutMissing_) {
                    BoxReply reply = questions_.Ask(
                        {BuildBox::MissingFile, MissingFileText(path), BoxButtons::YesNo,
                         BoxIcon::Exclamation, BoxAnswer::Yes, std::string(kMissingFileCheckText)});
                    if (reply.answer == BoxAnswer::No) {
                        result.cancelled = true;
                        return result;
                    }
                    if (reply.checked)
                        askAboutMissing_ = false;
                }
                continue;
            }

            // No stored item is treated as a stop by the user.
            std::optional<StoredItem> stored = writer_.AppendFile(path);
            if (!stored) {
                result.cancelled = true;
                return result;
            }
            switch (pass) {
                case ListPass::Slides: {
                    Record fields(item.begin(), item.begin() + kSlideFieldCount);
                    fields[kSlideSizeValue] = std::to_string(stored->Size);
                    // TempName reaches the line only when the stored bytes are the converted copy;
                    // otherwise the line's copy of it is cleared while the item keeps its value.
                    fields[kSlideTempName] = source->convertedCopy ? path : std::string();
                    index_.SlideLines.push_back(SlideLine(fields, stored->Offset));
                    ++stored_.slides;
                    break;
                }
                case ListPass::Songs: {
                    Record fields(item.begin(), item.begin() + kSongFieldCount);
                    fields[kSongSizeValue] = std::to_string(stored->Size);
                    index_.SongLines.push_back(SongLine(fields, stored->Offset));
                    ++stored_.songs;
                    break;
                }
                case ListPass::BackPictures:
                    index_.BackgroundLines.push_back(
                        BackgroundLine(item[0], path, stored->Size, stored->Offset));
                    ++stored_.backPictures;
                    break;
            }
        }
    } catch (...) {
        // Every exception from the loop passes through RethrowChained with this routine's name; a
        // stop is not an exception and returns normally.
        RethrowChained(kOwner, "CreateSSFile");
    }
    return result;
}

}  // namespace tess
