/*
 * Derives song fields from a file name for use when the read tag has no usable title. Only title
 * and artist are ever filled from the name.
 */
#include "maker/core/song_tags.h"

#include <algorithm>

#include "common/text.h"

namespace tess::maker {

SongTags TagsFromFileName(std::string_view path) {
    // Only '/' counts as a folder separator, so a backslash path keeps its folders in the name.
    const std::size_t slash = path.find_last_of('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    const std::size_t dot = name.find_last_of('.');
    // dot > 0 keeps a name that merely starts with a dot, such as ".mp3", whole instead of
    // emptying it.
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    std::replace(name.begin(), name.end(), '_', ' ');
    name = std::string(TrimBlanks(name));
    SongTags tags;
    const std::size_t dash = name.find('-');
    // Splits only on exactly one dash: "Artist_-_Song.mp3" becomes artist "Artist" and title
    // "Song", while "A-B-C" stays whole as the title.
    if (dash != std::string::npos && name.find('-', dash + 1) == std::string::npos) {
        tags.artist = std::string(TrimBlanks(std::string_view(name).substr(0, dash)));
        tags.title = std::string(TrimBlanks(std::string_view(name).substr(dash + 1)));
    } else {
        tags.title = name;
    }
    return tags;
}

SongTags WithFileNameFallback(const SongTags* read, std::string_view path) {
    if (read && !TrimBlanks(read->title).empty())
        return *read;
    return TagsFromFileName(path);
}

}  // namespace tess::maker
