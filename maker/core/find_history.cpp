/*
 * Keeps the find dialog's "Find what" history in the maker's settings. LoadFindHistory reads a
 * stored count and then that many numbered items, and SaveFindHistory writes them back the same
 * way. Between the two, PushFindHistory updates the list in memory.
 */
#include "maker/core/find_history.h"

#include <algorithm>

#include "common/maker_settings.h"
#include "common/text.h"

namespace tess::maker {

namespace {

const std::string kCountSection = "frmFindcboFind";
const std::string kCountKey = "Listcount";
const std::string kItemSection = "frmFindcboFindItem";

}  // namespace

std::vector<std::string> LoadFindHistory(const SettingsStore& store) {
    // The stored count is clamped to 0..kFindHistoryLength, so a negative count reads nothing and
    // a count of 25 reads only items 0 to 9.
    const long long count = std::clamp<long long>(
        LenientInteger(store.Read(kMakerSettingsApp, kCountSection, kCountKey)), 0,
        kFindHistoryLength);
    std::vector<std::string> history;
    for (long long i = 0; i < count; ++i) {
        const std::string text = store.Read(kMakerSettingsApp, kItemSection, std::to_string(i));
        const bool known = std::any_of(history.begin(), history.end(),
                                       [&](const auto& kept) { return EqualsNoCase(kept, text); });
        // Empty items and items equal to an earlier one without regard to case are skipped, with
        // the first spelling kept, so the loaded list can be shorter than the count.
        if (!text.empty() && !known)
            history.push_back(text);
    }
    return history;
}

void SaveFindHistory(SettingsStore& store, const std::vector<std::string>& history) {
    const std::size_t count = std::min(history.size(), kFindHistoryLength);
    // The item section is cleared first so that items beyond the new count, left by a longer
    // earlier save, do not stay behind.
    store.DeleteSection(kMakerSettingsApp, kItemSection);
    for (std::size_t i = 0; i < count; ++i)
        store.Write(kMakerSettingsApp, kItemSection, std::to_string(i), history[i]);
    store.Write(kMakerSettingsApp, kCountSection, kCountKey, std::to_string(count));
}

void PushFindHistory(std::vector<std::string>& history, std::string_view text) {
    const std::string trimmed(TrimBlanks(text));
    if (trimmed.empty())
        return;
    // Removing before inserting leaves one entry per text, and the entry keeps the spelling of
    // this push.
    std::erase_if(history, [&](const std::string& kept) { return EqualsNoCase(kept, trimmed); });
    history.insert(history.begin(), trimmed);
    if (history.size() > kFindHistoryLength)
        history.resize(kFindHistoryLength);
}

}  // namespace tess::maker
