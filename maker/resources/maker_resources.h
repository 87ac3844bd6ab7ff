// The resources carried inside tessmaker: tessplay ("SCREENSAVERTEMPLATE" 102), tessflash
// ("FLASHSCREENSAVER" 106) and the empty Flash movie ("EMPTY.SWF" 101). They make one tessmaker
// file enough to build screensavers on a machine that has nothing else of ours.
#pragma once

#include <optional>
#include <string_view>

#include "maker/resources/maker_resource_ids.h"

namespace tess {

// The resource's bytes; nullopt for an unknown type (compared without regard to case) or id.
std::optional<std::string_view> FindMakerResource(std::string_view type, int id);

}  // namespace tess
