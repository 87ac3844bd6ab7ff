// The recent-projects list of the maker's File menu: settings keys "FileList1" to "FileList19".
#pragma once

#include <string>

#include "common/settings_store.h"

namespace tess {

inline constexpr int kRecentProjectSlots = 19;

// Puts the path at the head of the list, drops its older copy (compared ignoring case) and closes
// a single gap; with all slots full the oldest entry falls off.
void AddRecentProject(SettingsStore& store, const std::string& path);

}  // namespace tess
