/*
 * Accepts the bytes only when they hold no NUL and kMusicMarker is followed later by
 * kOptionsMarker; the options search starts after the end of the music marker.
 */
#include "maker/core/project_check.h"

#include "common/records.h"

namespace tess::maker {

bool LooksLikeProjectText(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos)
        return false;
    const std::size_t music = bytes.find(kMusicMarker);
    if (music == std::string_view::npos)
        return false;
    return bytes.find(kOptionsMarker, music + kMusicMarker.size()) != std::string_view::npos;
}

}  // namespace tess::maker
