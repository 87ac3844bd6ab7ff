/*
 * Maps a list row to an icon key. Every song row gets one key, a slide named "Blank" with folder
 * "N/A" gets the logo, and any other slide is matched by the media kind bits of its Name field.
 */
#include "maker/core/row_icon.h"

#include "common/record_text.h"
#include "common/records.h"

namespace tess::maker {

std::string RowIconKey(ProjectList list, const Record& row) {
    if (list == ProjectList::Songs)
        return "music";
    if (row.size() > kSlideFolder && row[kSlideName] == "Blank" && row[kSlideFolder] == "N/A")
        return "logo";
    // A row too short to hold a name gets kind 0, which no rule matches, so it falls through to
    // "unknown".
    const int kind = row.size() > kSlideName ? MediaKindOf(row[kSlideName]) : 0;
    const std::pair<int, const char*> rules[] = {
        {kindPicture | kindImaging | kindGIF, "paint"},
        {kindMediaPlayer, "mediaplayer"},
        {kindWebPage, "ie"},
        {kindFlash, "flash"},
        {kindVector, "adobe"},
        {kindRealPlayer, "real"},
        {kindQuickTime, "quicktime"},
        {kindBlank, "logo"},
    };
    // Rules are tried in table order and the first rule sharing a bit wins, so a kind carrying
    // bits of several rules takes the earliest rule's key.
    for (const auto& [bits, key] : rules) {
        if (kind & bits)
            return key;
    }
    return "unknown";
}

}  // namespace tess::maker
