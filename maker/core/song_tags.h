// What the music information panel shows of a song: its tag, or what its file name tells when
// it has no tag or the tag has no title.
#pragma once

#include <string>
#include <string_view>

namespace tess::maker {

struct SongTags {
    std::string title = {};
    std::string artist = {};
    std::string album = {};
    std::string year = {};
    std::string comment = {};
    std::string genre = {};

    bool operator==(const SongTags&) const = default;
};

// Folder and extension removed, blanks trimmed, "_" made blanks; with one "-" the part before
// it is the artist and the part after it the title, else the whole name is the title.
SongTags TagsFromFileName(std::string_view path);

// The tag as read, or the file name's fields when there was none or its title is blank.
SongTags WithFileNameFallback(const SongTags* read, std::string_view path);

}  // namespace tess::maker
