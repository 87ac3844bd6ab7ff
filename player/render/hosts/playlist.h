// The RealPlayer host's play lists: ".ram" (one address a line, "#" comments) and ".pls"
// ("FileN=" entries, taken by N). Only local files are opened: an entry naming another
// computer (http:, rtsp:, ...) is passed over, so a show cannot make the player reach out
// to the network.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess::render {

// The entries in play order, as written.
std::vector<std::string> PlaylistEntries(std::string_view text, bool pls);

// The local path of an entry ("file:" addresses decoded; relative paths from `folder`);
// nullopt for addresses of other computers.
std::optional<std::string> LocalEntryPath(std::string_view entry, std::string_view folder);

}  // namespace tess::render
