#include "common/project_lists.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/clean_path.h"
#include "common/error_report.h"
#include "common/record_text.h"
#include "common/records.h"
#include "common/text.h"

namespace tess {

namespace {

constexpr std::string_view kOwner = "frmMain";
constexpr std::string_view kInstallFolderMark = "app.path";

size_t FieldCountOf(ProjectList kind) {
    return kind == ProjectList::Slides ? kSlideFieldCount : kSongFieldCount;
}

int RoundedPercent(double value) {
    return static_cast<int>(std::nearbyint(std::clamp(value, 0.0, 100.0)));
}

// Long lists report less often so that the status bar does not slow the save down.
long long SaveReportStep(size_t listSize) {
    if (listSize <= 99)
        return 1;
    return listSize < 300 ? 11 : 51;
}

void ReportSaved(const SaveCount& count, ProjectProgress& progress) {
    int percent = count.total > 0 ? RoundedPercent(100.0 * count.written / count.total) : 100;
    progress.SetProgressValue(percent);
    progress.SetStatusText("Saving file " + std::to_string(count.written) + " (" +
                           std::to_string(percent) + "%)");
}

}  // namespace

void SaveList(const std::vector<Record>& list, ProjectList kind, std::string& text,
              SaveCount& count, ProjectProgress& progress) {
    try {
        const size_t fieldCount = FieldCountOf(kind);
        const long long step = SaveReportStep(list.size());
        for (size_t item = 0; item < list.size(); ++item) {
            const Record& record = list[item];
            for (size_t field = 0; field < fieldCount; ++field)
                AppendRecordField(text, field < record.size() ? record[field] : std::string());
            text += kCrLf;
            ++count.written;
            if (static_cast<long long>(item + 1) % step == 0)
                ReportSaved(count, progress);
        }
        ReportSaved(count, progress);
    } catch (...) {
        RethrowChained(kOwner, "SaveList");
    }
}

namespace {

// The next line decoded; valid UTF-8, by far the usual case, is used where it lies.
std::optional<std::string_view> NextLine(LineReader& lines, std::string& decoded) {
    std::optional<std::string_view> raw = lines.NextRaw();
    if (!raw || IsValidUtf8(*raw))
        return raw;
    decoded = DecodeLine(*raw);
    return decoded;
}

bool IsMarkerLine(std::string_view line) {
    return line == kMusicMarker || line == kOptionsMarker;
}

Record RecordFromLine(std::string_view line, ProjectList kind, const std::string& installFolder) {
    const size_t fieldCount = FieldCountOf(kind);
    Record record = SplitText(line, ";");
    if (record.size() < fieldCount)
        throw TessError(errSubscriptOutOfRange, "Subscript out of range");
    // Every field ends with ";", so the piece after the last one is empty. More fields mean
    // lines run together (line ends the reader did not see) or a damaged file: dropping the
    // rest would lose items without a word.
    if (record.size() > fieldCount + 1 ||
        (record.size() == fieldCount + 1 && !record.back().empty()))
        throw TessError(errSubscriptOutOfRange,
                        std::string(kind == ProjectList::Slides ? "A slide" : "A song") +
                            " line has " + std::to_string(record.size() - 1) +
                            " fields instead of " + std::to_string(fieldCount));
    record.resize(fieldCount);  // the empty piece after the last ";"
    for (size_t field = 0; field < fieldCount; ++field) {
        if (kind == ProjectList::Slides && field == kSlideMessage)
            continue;  // the lists hold captions escaped
        RestoreRecordField(record[field]);
    }
    std::string& folder = record[kSlideFolder];
    if (StartsWithNoCase(folder, kInstallFolderMark))
        folder = CleanPath(installFolder + folder.substr(kInstallFolderMark.size()));
    if (kind == ProjectList::Slides)
        record[kSlideTempName].clear();
    return record;
}

// The report falls on every step-th item; the percentage is a rough estimate from line lengths,
// since the file is read line by line and its byte position is not tracked.
void CountLoadedItem(size_t lineLength, long long& step, LoadCount& count,
                     ProjectProgress& progress) {
    ++count.read;
    if (count.read % step != 0)
        return;
    if (count.read > 99)
        step = 51;
    else
        count.bytesEstimate = std::nearbyint(count.bytesEstimate / 5);
    count.bytesEstimate += static_cast<double>(lineLength);
    count.percent = count.fileLength > 0
                        ? RoundedPercent(step * count.bytesEstimate / count.fileLength * 100)
                        : 100;
    progress.SetProgressValue(count.percent);
    progress.SetStatusText("Loading file " + std::to_string(count.read) + " (" +
                           std::to_string(count.percent) + "%)");
}

void SortByNumber(std::vector<Record>& list) {
    std::vector<double> keys(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        keys[i] = LenientNumber(list[i][0]);
    std::vector<size_t> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<Record> sorted;
    sorted.reserve(list.size());
    for (size_t index : order)
        sorted.push_back(std::move(list[index]));
    list = std::move(sorted);
}

}  // namespace

void LoadList(LineReader& lines, ProjectList kind, std::vector<Record>& list,
              const std::string& installFolder, LoadCount& count, ProjectProgress& progress) {
    try {
        list.clear();
        long long step = 11;
        std::string decoded;
        while (std::optional<std::string_view> line = NextLine(lines, decoded)) {
            if (*line == kListEndLine) {
                line = NextLine(lines, decoded);
                if (!line || IsMarkerLine(*line))
                    break;  // otherwise the stray "*" is dropped
            }
            list.push_back(RecordFromLine(*line, kind, installFolder));
            CountLoadedItem(line->size(), step, count, progress);
        }
        progress.SetStatusText("Total files " + std::to_string(count.read) + " (" +
                               std::to_string(count.percent) + "%)");
        SortByNumber(list);
    } catch (...) {
        RethrowChained(kOwner, "LoadList");
    }
}

}  // namespace tess
