/*
 * Turns TagLib's tag of one file into SongTags, giving nullopt for a file that cannot be opened,
 * has no tag or an empty tag, or makes TagLib throw.
 */
#include "maker/ui/models/song_tag_reader.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include "common/trace_log.h"

namespace tess::maker {

namespace {

std::string Text(const TagLib::String& text) {
    // The true argument asks TagLib for UTF-8.
    return text.to8Bit(true);
}

}  // namespace

std::optional<SongTags> ReadSongTags(const std::string& path) {
    try {
        TagLib::FileRef file(path.c_str(), false);
        if (file.isNull() || !file.tag() || file.tag()->isEmpty())
            return std::nullopt;
        const TagLib::Tag& tag = *file.tag();
        return SongTags{
            .title = Text(tag.title()),
            .artist = Text(tag.artist()),
            .album = Text(tag.album()),
            .year = tag.year() ? std::to_string(tag.year()) : std::string(),
            .comment = Text(tag.comment()),
            .genre = Text(tag.genre()),
        };
    } catch (...) {
        // Any exception is logged and treated like a file without a tag.
        TraceCaughtError("ReadSongTags");
        return std::nullopt;
    }
}

}  // namespace tess::maker
