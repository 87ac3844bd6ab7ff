// Reading one line of the options block of a built file into SaverOptions and the logo record.
#pragma once

#include <string_view>

#include "player/payload/payload_tables.h"

namespace tess {

inline constexpr std::string_view kLogoLinePrefix = "LogoFileName:";

// The key is the text before the first ":" in lower case, the value the rest. Lines without
// ":" and unknown keys change nothing but OptionEntries. A logo line with fewer than three
// ";"-separated parts throws TessError.
void ApplyOptionLine(std::string_view line, PayloadTables& tables);

}  // namespace tess
