// The resources the maker carries: the two player templates and the empty Flash movie, by the
// type and id that the build asks for.
#pragma once

#include <string_view>

namespace tess {

inline constexpr std::string_view kScreenSaverTemplateType = "SCREENSAVERTEMPLATE";
inline constexpr int kScreenSaverTemplateId = 102;
inline constexpr std::string_view kFlashScreenSaverType = "FLASHSCREENSAVER";
inline constexpr int kFlashScreenSaverId = 106;
inline constexpr std::string_view kEmptyMovieType = "EMPTY.SWF";
inline constexpr int kEmptyMovieId = 101;

}  // namespace tess
