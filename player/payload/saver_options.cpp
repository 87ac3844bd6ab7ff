/*
 * Turns one "key:value" line of a built file's options block into a field of SaverOptions. Every
 * line with a colon is first recorded in OptionEntries, whether or not its key is known. The logo
 * line is parsed apart into the tables' logo record.
 */
#include "player/payload/saver_options.h"

#include <string>

#include "common/error_report.h"
#include "common/record_text.h"
#include "common/records.h"
#include "common/text.h"

namespace tess {

namespace {

// The component lines are inverted on disk: 1 means "do not load".
bool LoadFlag(std::string_view value) {
    // Only a value that reads as exactly 1 gives false; 0 and every other number leave loading on.
    return LenientNumber(value) != 1.0;
}

// Gets the whole line, prefix included, not just the value after the colon.
LogoRecord ReadLogoLine(std::string_view line) {
    std::vector<std::string> parts = SplitText(line, ";");
    if (parts.size() < 3)
        throw TessError(errSubscriptOutOfRange, "Subscript out of range (the logo line has " +
                                                    std::to_string(parts.size()) + " parts of 3)");
    std::string& first = parts[0];
    std::string lowered = ToLowerAscii(first);
    // The prefix is found case-insensitively, and only its first match is cut out of the path
    // part.
    size_t at = lowered.find(ToLowerAscii(kLogoLinePrefix));
    if (at != std::string::npos)
        first.erase(at, kLogoLinePrefix.size());
    RestoreRecordField(first);  // the build escapes the path like a record field
    // Parts beyond the third are ignored.
    return LogoRecord{first, parts[1], parts[2]};
}

}  // namespace

void ApplyOptionLine(std::string_view line, PayloadTables& tables) {
    size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return;
    // Only the key is lowered and nothing is trimmed, so " name:x" matches no key.
    std::string key = ToLowerAscii(line.substr(0, colon));
    std::string_view value = line.substr(colon + 1);
    // The raw value keeps its case and spaces, and it is recorded before any field is set.
    tables.OptionEntries.emplace_back(key, std::string(value));

    SaverOptions& options = tables.Options;
    if (key == "name")
        options.Name = value;
    else if (key == "businessname")
        options.BusinessName = value;
    else if (key == "website")
        options.WebSite = value;
    else if (key == "email")
        options.Email = value;
    else if (key == "phone")
        options.Phone = value;
    else if (key == "address")
        options.Address = RestoreShortLineBreaks(value);
    else if (key == "additionalinfo")
        options.AdditionalInfo = RestoreShortLineBreaks(value);
    else if (key == "allowscrolling")
        options.AllowScrolling = LenientInteger(value);
    else if (key == "allowscrollingmusic")
        options.AllowScrollingMusic = LenientInteger(value);
    else if (key == "shuffleslides")
        options.ShuffleSlides = LenientInteger(value);
    else if (key == "shufflemusic")
        options.ShuffleMusic = LenientInteger(value);
    else if (key == "logo")
        options.Logo = value;
    else if (key == "loadflash")
        options.LoadFlash = LoadFlag(value);
    else if (key == "loadmediaplayer")
        options.LoadMediaPlayer = LoadFlag(value);
    else if (key == "loadrealplayer")
        options.LoadRealPlayer = LoadFlag(value);
    else if (key == "filetype")
        options.FileType = LenientInteger(value);
    else if (key == "logofilename")
        tables.Logo = ReadLogoLine(line);
}

}  // namespace tess
