#include "player/app/empty_movie.h"

#include <fstream>

#include "common/trace_log.h"

namespace tess {

// "FWS" version 6, 28 bytes long, a 550 x 400 pixel stage, 12 frames a second, one frame; a
// black background tag and the end tag.
const std::array<unsigned char, 28> kEmptyMovie = {
    0x46, 0x57, 0x53, 0x06, 0x1C, 0x00, 0x00, 0x00, 0x78, 0x00, 0x05, 0x5F, 0x00, 0x00,
    0x0F, 0xA0, 0x00, 0x00, 0x0C, 0x01, 0x00, 0x43, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};

std::string WriteEmptyMovie(TempFiles& tempFiles, const std::string& tempFolder) {
    std::string path;
    try {
        path = tempFiles.MakeTempFile(tempFolder, "swf");
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(kEmptyMovie.data()), kEmptyMovie.size());
    } catch (...) {
        // The movie only decorates idle hosts; a run goes on without it.
        TraceCaughtError("WriteEmptyMovie");
    }
    return path;
}

}  // namespace tess
