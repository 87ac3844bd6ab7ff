/*
 * Marks failed slides and songs in the payload tables and counts them, builds one line per media
 * component that could not be created, and assembles the closing report from those lines and the
 * counts. MarkFailed is the only code here that changes the counters; FailureReportText only reads
 * them together with the accumulated FailedControls text.
 */
#include "player/payload/failure_report.h"

#include "common/records.h"
#include "common/text.h"

namespace tess {

namespace {

constexpr std::string_view kFailedMark = "F";

// Returns false for an index outside the table or for a row that already holds the mark, so each
// row adds at most one to counter: failing slide 3 twice raises FailedSlides by one.
template <typename Table>
bool MarkRow(Table& table, int index, int markField, int& counter) {
    if (index < 0 || static_cast<size_t>(index) >= table.size())
        return false;
    std::string& mark = table[static_cast<size_t>(index)][markField];
    if (mark == kFailedMark)
        return false;
    mark = kFailedMark;
    ++counter;
    return true;
}

std::string ReinstallSentence(MediaComponent component) {
    return "Please re-install " + std::string(ComponentName(component)) + " (" +
           std::string(ComponentWebAddress(component)) + ")";
}

}  // namespace

bool MarkFailed(PayloadTables& tables, FailureCounts& counts, bool song, int index) {
    // The song flag chooses both the table and the counter that is raised.
    if (song)
        return MarkRow(tables.MusicTable, index, kSongFailedMark, counts.FailedSongs);
    return MarkRow(tables.SlideTable, index, kSlideFailedMark, counts.FailedSlides);
}

std::string_view ComponentName(MediaComponent component) {
    switch (component) {
        case MediaComponent::MediaPlayer:
            return "Windows Media Player";
        case MediaComponent::Flash:
            return "Macromedia Flash";
        case MediaComponent::RealPlayer:
            return "RealPlayer";
    }
    // Reached only for a value outside the enum's listed members.
    return "";
}

std::string_view ComponentWebAddress(MediaComponent component) {
    switch (component) {
        case MediaComponent::MediaPlayer:
            return "https://www.microsoft.com";
        case MediaComponent::Flash:
            return "https://www.adobe.com";  // Macromedia's products went to Adobe
        case MediaComponent::RealPlayer:
            return "https://www.real.com";
    }
    return "";
}

std::string FailedControlLine(MediaComponent component, int errorNumber,
                              std::string_view errorDescription) {
    std::string line;
    // The two known error numbers get fixed wording; any other number is shown with its
    // description, for example "Error description: X(5). " followed by the reinstall sentence.
    if (errorNumber == kErrClassNotRegistered) {
        line = ReinstallSentence(component);
    } else if (errorNumber == kErrLicenseMissing) {
        line =
            "Licensing information is missing." + std::string(kCrLf) + ReinstallSentence(component);
    } else {
        line = "Error description: " + std::string(errorDescription) + "(" +
               std::to_string(errorNumber) + "). " + ReinstallSentence(component);
    }
    return line + std::string(kCrLf);
}

std::optional<std::string> FailureReportText(const FailureReportInput& input) {
    // The setting is ignored in the maker's test run; otherwise a value that reads as the number 1
    // switches the report off.
    bool switchedOff = !input.MakerTestRun && LenientNumber(input.DontDisplaySetting) == 1.0;
    bool anyFailed = input.Counts.FailedSlides > 0 || input.Counts.FailedSongs > 0;
    // A report needs both at least one failed control line and at least one failed slide or song.
    if (switchedOff || input.FailedControls.empty() || !anyFailed)
        return std::nullopt;
    std::string crlf(kCrLf);
    // With counts 2 and 0, 10 slides and 4 songs, the text ends "As a result 2 out of 10 slide(s)
    // and 0 out of 4 song(s) could not be loaded."
    return "Could not load the following controls:" + crlf + crlf + input.FailedControls + crlf +
           "As a result " + std::to_string(input.Counts.FailedSlides) + " out of " +
           std::to_string(input.SlideCount) + " slide(s) and " +
           std::to_string(input.Counts.FailedSongs) + " out of " + std::to_string(input.SongCount) +
           " song(s) could not be loaded.";
}

}  // namespace tess
