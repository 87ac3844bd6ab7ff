/*
 * Turns a SWF movie into an uncompressed copy with a stop action placed before its last ShowFrame
 * tag. Unpacked gives the FWS bytes, inflating CWS with zlib. StopOnLastFrame then walks the tags
 * after the header and remembers where the last ShowFrame starts. It inserts the DoAction there
 * and rewrites the file length in the header. A short, malformed, oversized, unsupported or
 * frameless movie gives empty text.
 */
#include "player/render/flash/flash_movie_stop.h"

#include <zlib.h>

#include <cstdint>

namespace tess::render {

namespace {

constexpr std::uint16_t kShowFrame = 1;
constexpr std::uint16_t kFileAttributes = 69;
constexpr std::size_t kHeaderBytes = 8;
// Larger movies are not unpacked: they are held by the frame count.
constexpr std::uint32_t kLargestUnpacked = 64u * 1024 * 1024;

// Little-endian: the bytes 10 00 00 00 read as 16. The caller keeps at + 3 inside the text.
std::uint32_t Read32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::uint16_t Read16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The whole movie uncompressed, or empty text.
std::string Unpacked(const std::string& swf) {
    // Shorter input cannot hold the header and the start of the stage rectangle that
    // StopOnLastFrame reads.
    if (swf.size() < kHeaderBytes + 5)
        return {};
    const std::uint32_t length = Read32(swf, 4);
    if (swf.compare(0, 3, "FWS") == 0)
        return swf;
    // The length field counts the whole uncompressed file, header included; below 8, the body size
    // computed next would wrap.
    if (swf.compare(0, 3, "CWS") != 0 || length > kLargestUnpacked || length < kHeaderBytes)
        return {};
    // Only the signature changes from CWS to FWS; the version and length bytes are kept.
    std::string out = "FWS" + swf.substr(3, 5);
    out.resize(length);
    uLongf size = length - kHeaderBytes;
    const int result = uncompress(reinterpret_cast<Bytef*>(&out[kHeaderBytes]), &size,
                                  reinterpret_cast<const Bytef*>(swf.data() + kHeaderBytes),
                                  static_cast<uLong>(swf.size() - kHeaderBytes));
    // Z_BUF_ERROR is accepted too: whatever was inflated is kept, and the copy is cut to the
    // header plus the bytes produced.
    if ((result != Z_OK && result != Z_BUF_ERROR) || size == 0)
        return {};
    out.resize(kHeaderBytes + size);
    return out;
}

}  // namespace

std::string StopOnLastFrame(const std::string& swf) {
    std::string movie = Unpacked(swf);
    if (movie.empty())
        return {};
    // The stage rectangle: 5 bits of field size, then four fields.
    const unsigned bits = static_cast<unsigned char>(movie[kHeaderBytes]) >> 3;
    // After the rectangle come 4 bytes of frame rate and frame count. With 15-bit fields the
    // rectangle takes (5 + 60 + 7) / 8 = 9 bytes, so the tags start at 8 + 9 + 4 = 21.
    std::size_t at = kHeaderBytes + (5 + 4 * bits + 7) / 8 + 4;
    std::size_t lastShowFrame = std::string::npos;
    while (at + 2 <= movie.size()) {
        const std::uint16_t head = Read16(movie, at);
        // The low 6 bits of a tag header hold its length and the rest its code: 0x0040 gives code
        // 1 and length 0.
        const std::uint16_t code = head >> 6;
        std::size_t length = head & 0x3F;
        std::size_t body = at + 2;
        // 0x3F marks the long form, whose 32-bit length follows the header.
        if (length == 0x3F) {
            if (body + 4 > movie.size())
                return {};
            length = Read32(movie, body);
            body += 4;
        }
        if (body + length > movie.size())
            return {};
        // ActionScript 3 movies run no frame actions.
        if (code == kFileAttributes && length >= 1 && (movie[body] & 0x08) != 0)
            return {};
        // The tag's start is recorded, not its body, so the stop goes in front of the ShowFrame
        // header.
        if (code == kShowFrame)
            lastShowFrame = at;
        if (code == 0)
            break;
        at = body + length;
    }
    if (lastShowFrame == std::string::npos)
        return {};
    // DoAction (12) holding ActionStop and ActionEnd.
    const std::string stop = {static_cast<char>((12 << 6 | 2) & 0xFF),
                              static_cast<char>((12 << 6 | 2) >> 8), 0x07, 0x00};
    movie.insert(lastShowFrame, stop);
    // The header's length must match the new size, which is 4 bytes larger than before.
    const auto length = static_cast<std::uint32_t>(movie.size());
    for (int i = 0; i < 4; ++i)
        movie[4 + static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return movie;
}

}  // namespace tess::render
