// Reads a song's tag with TagLib: ID3v1 and ID3v2 of MP3 files and the tags of the other
// formats TagLib knows (Ogg, FLAC, MP4, WMA, WAV, AIFF...). Audio properties are not read, so a
// large or damaged file costs only its tag.
#pragma once

#include <optional>
#include <string>

#include "maker/core/song_tags.h"

namespace tess::maker {

// nullopt when the file cannot be opened or has no tag.
std::optional<SongTags> ReadSongTags(const std::string& path);

}  // namespace tess::maker
