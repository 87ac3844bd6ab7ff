// Where the maker keeps its settings: application name and the sections that project files use.
#pragma once

#include <string>

namespace tess {

inline const std::string kMakerSettingsApp = "Tessmaker";
inline const std::string kMainWindowSection = "frmMain";
inline const std::string kDefaultOptionsSection = "frmOptions";
// The Tools option "Auto-Convert Large Bitmaps to JPEG", stored "True" or "False" in frmMain;
// the batch builder follows it as the editor's builds do.
inline const std::string kAutoConvertBitmapsKey = "mnuToolsBMPtoJPEG";

}  // namespace tess
