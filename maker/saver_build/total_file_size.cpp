/*
 * Estimates a build's size: each slide contributes its converted copy's length, its file's length
 * on disk or its stored SizeValue, each song its SizeValue, plus the template estimate.
 * SizeEstimateText turns the total back into a package estimate.
 */
#include "maker/saver_build/total_file_size.h"

#include <sys/stat.h>

#include <optional>

#include "common/clean_path.h"
#include "common/record_text.h"
#include "common/records.h"
#include "common/text.h"

namespace tess {

namespace {

// The length of a regular file, or nothing.
std::optional<long long> LengthOnDisk(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return static_cast<long long>(info.st_size);
}

long long SlideSize(const Record& slide, bool recount, bool autoConvert) {
    if (autoConvert) {
        // A missing or unreadable copy falls through to the next source.
        if (std::optional<long long> copy = LengthOnDisk(slide[kSlideTempName]))
            return *copy;
    }
    if (recount)
        return LengthOnDisk(CleanPath(slide[kSlideFolder] + "/" + slide[kSlideName])).value_or(0);
    return LenientInteger(slide[kSlideSizeValue]);
}

}  // namespace

long long TotalFileSize(const Project& project, bool recount, bool autoConvert) {
    long long sum = 0;
    for (const Record& slide : project.slides) {
        // A record too short to hold TempName is left out, since SlideSize reads that field.
        if (slide.size() > kSlideTempName)
            sum += SlideSize(slide, recount, autoConvert);
    }
    for (const Record& song : project.songs) {
        if (song.size() > kSongSizeValue)
            sum += LenientInteger(song[kSongSizeValue]);
    }
    return sum + kTemplateSizeEstimate;
}

std::string SizeEstimateText(long long totalFileSize) {
    // Total 270000 gives media 0, so the package shows 1310000.
    long long media = totalFileSize - kTemplateSizeEstimate;
    return "SCR Size: " + FormatSize(totalFileSize) + std::string(11, ' ') +
           "[Package: " + FormatSize(media + kPackageSizeEstimate) + "]";
}

}  // namespace tess
