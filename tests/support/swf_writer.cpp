/*
 * Writes minimal uncompressed SWF movies for tests, in which each frame is one solid rectangle
 * covering the stage in a colour from SwfFrameColour. WriteSwfBytes turns an SwfMovie into tags
 * through PutTag, with shape definitions from DefineRectangle and RECT and shape records packed by
 * BitWriter. It then puts the header in front and patches in the file length. ColourFramesMovie
 * fills a movie with the standard colour sequence, and the action helpers supply byte code for a
 * movie's first frame.
 */
#include "tests/support/swf_writer.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace tess::testing {

namespace {

constexpr int kTwips = 20;
enum Tag : std::uint16_t {
    kEnd = 0,
    kShowFrame = 1,
    kDefineShape = 2,
    kSetBackgroundColor = 9,
    kDoAction = 12,
    kPlaceObject2 = 26,
    kRemoveObject2 = 28,
};

// Writes fields most significant bit first, as SWF's RECT and shape records are packed.
class BitWriter {
  public:
    // Bits go in from the most significant end, and each full byte is pushed at once; Put(5, 3)
    // adds the bits 101.
    void Put(std::uint32_t value, int bits) {
        for (int bit = bits - 1; bit >= 0; --bit) {
            current_ = static_cast<std::uint8_t>((current_ << 1) | ((value >> bit) & 1u));
            if (++used_ == 8)
                Flush();
        }
    }
    void PutSigned(std::int32_t value, int bits) { Put(static_cast<std::uint32_t>(value), bits); }
    SwfBytes Finish() {
        if (used_ > 0) {
            // A partial byte is shifted so its bits sit at the high end, with zero padding below.
            current_ = static_cast<std::uint8_t>(current_ << (8 - used_));
            Flush();
        }
        return bytes_;
    }

  private:
    void Flush() {
        bytes_.push_back(current_);
        current_ = 0;
        used_ = 0;
    }
    SwfBytes bytes_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// Bits a signed field needs to hold every value in `values`.
int SignedBits(std::initializer_list<std::int32_t> values) {
    // Counts the sign bit: 0 needs 1 bit, 20 needs 6 (the range -32 to 31) and 6400 needs 14.
    int bits = 1;
    for (std::int32_t value : values) {
        int needed = 1;
        while (value < -(1 << (needed - 1)) || value >= (1 << (needed - 1)))
            ++needed;
        bits = std::max(bits, needed);
    }
    return bits;
}

void Append(SwfBytes& to, const SwfBytes& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}
void PutU16(SwfBytes& to, std::uint32_t value) {
    to.push_back(static_cast<std::uint8_t>(value & 0xFF));
    to.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
void PutU32(SwfBytes& to, std::uint32_t value) {
    PutU16(to, value & 0xFFFF);
    PutU16(to, value >> 16);
}
void PutRgb(SwfBytes& to, std::uint32_t rgb) {
    to.push_back(static_cast<std::uint8_t>(rgb >> 16));
    to.push_back(static_cast<std::uint8_t>(rgb >> 8));
    to.push_back(static_cast<std::uint8_t>(rgb));
}

SwfBytes Rect(std::int32_t width, std::int32_t height) {
    BitWriter bits;
    const int n = SignedBits({0, width, height});
    // RECT layout: the bit count in 5 bits, then Xmin, Xmax, Ymin and Ymax, each written with that
    // count.
    bits.Put(static_cast<std::uint32_t>(n), 5);
    bits.PutSigned(0, n);
    bits.PutSigned(width, n);
    bits.PutSigned(0, n);
    bits.PutSigned(height, n);
    return bits.Finish();
}

void PutTag(SwfBytes& to, std::uint16_t code, const SwfBytes& body) {
    // Bodies under 63 bytes get a short header with the code in the top 10 bits and the length in
    // the low 6, so a 3-byte SetBackgroundColor tag starts with 0x0243. Otherwise a length of 0x3F
    // marks a following 32-bit length.
    if (body.size() < 63) {
        PutU16(to, static_cast<std::uint32_t>(code << 6) | static_cast<std::uint32_t>(body.size()));
    } else {
        PutU16(to, static_cast<std::uint32_t>(code << 6) | 0x3F);
        PutU32(to, static_cast<std::uint32_t>(body.size()));
    }
    Append(to, body);
}

// A solid rectangle from (0, 0) to (width, height) twips.
SwfBytes DefineRectangle(std::uint16_t id, std::int32_t width, std::int32_t height,
                         std::uint32_t rgb) {
    SwfBytes body;
    PutU16(body, id);
    Append(body, Rect(width, height));
    body.push_back(1);     // one fill style
    body.push_back(0x00);  // solid
    PutRgb(body, rgb);
    body.push_back(0);     // no line styles
    // The fill bit count goes in the high nibble and the line bit count in the low one.
    body.push_back(0x10);  // one fill bit, no line bits
    BitWriter records;
    // Style change: fill style 1, move to (0, 0).
    records.Put(0, 1);
    // The flags are new styles, line style, fill style 1, fill style 0 and move-to; 00101 sets
    // fill style 1 and move-to.
    records.Put(0b00101, 5);
    const int moveBits = SignedBits({0});
    records.Put(static_cast<std::uint32_t>(moveBits), 5);
    records.PutSigned(0, moveBits);
    records.PutSigned(0, moveBits);
    records.Put(1, 1);
    // Four straight edges: right, down, left, up.
    const int n = SignedBits({width, height, -width, -height});
    auto edge = [&](bool vertical, std::int32_t delta) {
        records.Put(1, 1);  // edge
        records.Put(1, 1);  // straight
        // The field holds the bit count minus 2, so n must be at least 2, which any nonzero width
        // or height gives.
        records.Put(static_cast<std::uint32_t>(n - 2), 4);
        records.Put(0, 1);  // not a general line
        // With the general-line flag clear, this bit chooses a vertical line instead of a
        // horizontal one.
        records.Put(vertical ? 1 : 0, 1);
        records.PutSigned(delta, n);
    };
    edge(false, width);
    edge(true, height);
    edge(false, -width);
    edge(true, -height);
    // A non-edge record with all five flags clear ends the shape.
    records.Put(0, 6);  // end of shape
    Append(body, records.Finish());
    return body;
}

}  // namespace

SwfBytes WriteSwfBytes(const SwfMovie& movie) {
    const std::int32_t width = movie.width * kTwips;
    const std::int32_t height = movie.height * kTwips;
    const int frames = static_cast<int>(movie.frameColours.size());

    SwfBytes tags;
    SwfBytes background;
    PutRgb(background, movie.background);
    PutTag(tags, kSetBackgroundColor, background);
    if (!movie.firstFrameActions.empty())
        PutTag(tags, kDoAction, movie.firstFrameActions);
    for (int frame = 0; frame < frames; ++frame) {
        // Shape ids start at 1, one per frame.
        const auto id = static_cast<std::uint16_t>(frame + 1);
        PutTag(tags, kDefineShape, DefineRectangle(id, width, height, movie.frameColours[frame]));
        // From the second frame on, the previous shape is removed from depth 1 before the next one
        // is placed there.
        if (frame > 0) {
            SwfBytes remove;
            PutU16(remove, 1);
            PutTag(tags, kRemoveObject2, remove);
        }
        SwfBytes place;
        place.push_back(0x02);  // has a character
        PutU16(place, 1);       // depth
        PutU16(place, id);
        PutTag(tags, kPlaceObject2, place);
        PutTag(tags, kShowFrame, {});
    }
    // A movie without frame colours still shows one frame.
    if (frames == 0)
        PutTag(tags, kShowFrame, {});
    PutTag(tags, kEnd, {});

    // Uncompressed signature and version 6, followed by four length bytes that are patched once
    // the size is known.
    SwfBytes header = {'F', 'W', 'S', 6, 0, 0, 0, 0};
    Append(header, Rect(width, height));
    // The rate is 8.8 fixed point, so 12 fps is stored as 3072.
    PutU16(header, movie.rate256);
    // claimedFrames overrides the frame count when it is not negative; otherwise the real count is
    // used, with a minimum of 1.
    PutU16(header, static_cast<std::uint32_t>(movie.claimedFrames >= 0 ? movie.claimedFrames
                                                                       : std::max(frames, 1)));
    SwfBytes file = header;
    Append(file, tags);
    const auto length = static_cast<std::uint32_t>(file.size());
    // The length covers the whole file, header included, stored little-endian.
    for (int i = 0; i < 4; ++i)
        file[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    return file;
}

bool SaveSwf(const std::string& path, const SwfBytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Returns false when opening or writing fails.
    return static_cast<bool>(file);
}

std::uint32_t SwfFrameColour(int frame) {
    static constexpr std::array<std::uint32_t, 10> kColours = {
        0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF,
        0xFF00FF, 0xFFFFFF, 0xFF8000, 0x8000FF, 0x008080};
    // Colours repeat every 10 frames, so frame 10 matches frame 0.
    return kColours[static_cast<std::size_t>(frame) % kColours.size()];
}

SwfMovie ColourFramesMovie(int frames, int fps, int width, int height) {
    SwfMovie movie;
    movie.width = width;
    movie.height = height;
    movie.rate256 = static_cast<std::uint16_t>(fps * 256);
    for (int frame = 0; frame < frames; ++frame)
        movie.frameColours.push_back(SwfFrameColour(frame));
    return movie;
}

SwfBytes EndlessLoopActions() {
    // ActionJump with an offset of -5: back to its own first byte.
    return {0x99, 0x02, 0x00, 0xFB, 0xFF, 0x00};
}

SwfBytes GetUrlActions(const std::string& url, const std::string& target) {
    SwfBytes actions = {0x83};
    // ActionGetURL's length counts both strings with their terminating zeros, so url "x" and
    // target "y" give 4.
    PutU16(actions, static_cast<std::uint32_t>(url.size() + 1 + target.size() + 1));
    actions.insert(actions.end(), url.begin(), url.end());
    actions.push_back(0);
    actions.insert(actions.end(), target.begin(), target.end());
    actions.push_back(0);
    actions.push_back(0x00);  // ActionEnd
    return actions;
}

}  // namespace tess::testing
