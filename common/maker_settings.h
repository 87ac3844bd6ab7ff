// Where the maker keeps its settings: application name and the sections that project files use.
#pragma once

#include <string>

namespace tess {

inline const std::string kMakerSettingsApp = "Tessmaker";
inline const std::string kMainWindowSection = "frmMain";
inline const std::string kDefaultOptionsSection = "frmOptions";

}  // namespace tess
