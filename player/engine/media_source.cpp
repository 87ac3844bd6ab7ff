/*
 * Gives the maker's test run its media paths straight from the payload tables. Each lookup checks
 * the index against the slide or song table and gives an empty string when it is out of range. The
 * read-ahead of a slide's bytes builds on SlideMediaPath and gives up quietly on a missing, too
 * large or unreadable file.
 */
#include "player/engine/media_source.h"

#include <sys/stat.h>

#include "common/file_bytes.h"
#include "common/text.h"

namespace tess {

namespace {

template <typename Row>
const Row* RowAt(const std::vector<Row>& rows, int index) {
    // Negative and past-the-end indexes both give null, which the callers turn into an empty path.
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return nullptr;
    return &rows[index];
}

}  // namespace

std::string OwnPathMedia::SlideMediaPath(int index) const {
    const SlideRow* slide = RowAt(tables_.SlideTable, index);
    if (!slide)
        return {};
    if (!TrimBlanks((*slide)[kSlideTempName]).empty())
        return (*slide)[kSlideTempName];
    return (*slide)[kSlideFolder] + "/" + (*slide)[kSlideName];
}

std::string OwnPathMedia::SlideMediaBytes(int index, std::int64_t largest) const {
    const std::string path = SlideMediaPath(index);
    struct stat facts {};
    // stat runs first so that a file over `largest` bytes is never read; an empty path skips both.
    if (path.empty() || ::stat(path.c_str(), &facts) != 0 || facts.st_size > largest)
        return {};
    try {
        return ReadFileBytes(path);
    } catch (...) {
        return {};  // read ahead only: the slide's own load reports the problem
    }
}

std::string OwnPathMedia::BackPicturePath(int index) const {
    const SlideRow* slide = RowAt(tables_.SlideTable, index);
    return slide ? (*slide)[kSlideBackPicture] : std::string();
}

std::string OwnPathMedia::SongMediaPath(int index) const {
    const SongRow* song = RowAt(tables_.MusicTable, index);
    return song ? (*song)[kSongFolder] + "/" + (*song)[kSongName] : std::string();
}

}  // namespace tess
