// The "Find what" history of the find dialog: up to ten texts, most recent first, kept in the
// maker's settings between sessions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/settings_store.h"

namespace tess::maker {

inline constexpr std::size_t kFindHistoryLength = 10;

std::vector<std::string> LoadFindHistory(const SettingsStore& store);
void SaveFindHistory(SettingsStore& store, const std::vector<std::string>& history);

// The trimmed text goes to the top; an entry equal to it without regard to case is removed
// first, and the oldest beyond ten is dropped. An empty text changes nothing.
void PushFindHistory(std::vector<std::string>& history, std::string_view text);

}  // namespace tess::maker
