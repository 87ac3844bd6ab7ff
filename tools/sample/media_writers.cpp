/*
 * Encodes in-memory pictures, palette frames and PCM samples into complete BMP, PNG, animated GIF
 * and WAV byte images, and writes a byte image to disk. BMP, GIF and WAV headers use the
 * little-endian helpers. PNG uses the big-endian helper, the CRC and the stored-block zlib
 * wrapper. The GIF path feeds fixed five-bit literal codes through BitPacker, so no LZW dictionary
 * is kept. Each encoder builds and returns a fresh vector; the only state shared between calls is
 * the CRC table, built once on first use.
 */
#include "tools/sample/media_writers.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace tess::sample {

namespace {

// Little-endian, low byte first: Put16(out, 0x1234) appends 34 then 12, and any bits above 16 are
// dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
// Low half then high half gives little-endian order: 0x12345678 becomes 78 56 34 12.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Most significant byte first, as PNG lengths, sizes and checksums need.
void Put32BigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

// Table-driven CRC-32 as PNG chunks require: the low byte of the running value, mixed with each
// data byte, indexes the 256-entry table; the start value and final inversion follow the standard.
uint32_t Crc32(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutPngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32BigEndian(out, uint32_t(data.size()));
    // The CRC covers the chunk type and data but not the length, so its start is taken after the
    // length is written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32BigEndian(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) blocks: valid for every inflater, and simple.
std::vector<uint8_t> ZlibStored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t pos = 0;
    // A do-while, so even empty input gives one final zero-length block, which keeps an empty
    // stream valid. Blocks hold at most 65535 bytes: the 461120 raw bytes of the 480x320 lake
    // become seven full blocks and a last one of 2375.
    do {
        size_t len = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + len == raw.size();
        out.push_back(last ? 1 : 0);
        Put16(out, uint32_t(len));
        // The one's complement of the length, which inflaters check against it.
        Put16(out, uint32_t(~len & 0xFFFF));
        out.insert(out.end(), raw.begin() + long(pos), raw.begin() + long(pos + len));
        pos += len;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed data, appended big-endian; for empty input a stays 1 and b
    // stays 0, giving 00 00 00 01.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    Put32BigEndian(out, (b << 16) | a);
    return out;
}

// Packs variable-width codes least significant bit first, as GIF wants them.
class BitPacker {
  public:
    // Ors the code in above the pending bits and emits whole bytes, low first. Fewer than 8 bits
    // stay pending between calls, so a code up to 24 bits wide fits the 32-bit buffer.
    void Put(unsigned code, int width) {
        buffer_ |= uint32_t(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            bytes_.push_back(uint8_t(buffer_));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }
    // Flushes the partial byte with zero high bits. It does not reset the packer, so each packer
    // is finished once.
    std::vector<uint8_t> Finish() {
        if (bits_ > 0)
            bytes_.push_back(uint8_t(buffer_));
        return bytes_;
    }

  private:
    uint32_t buffer_ = 0;
    int bits_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace

std::vector<uint8_t> EncodeBmp(const Picture& picture) {
    // Each BMP row is padded to a multiple of four bytes: a width of 5 needs 15 bytes, which
    // rounds to 16.
    const uint32_t rowBytes = (uint32_t(picture.width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * uint32_t(picture.height);
    std::vector<uint8_t> out = {'B', 'M'};
    // The 14-byte file header plus the 40-byte info header make the 54 bytes before the pixels;
    // the next fields give 54 as the pixel offset and 40 as the header size.
    Put32(out, 54 + imageBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, uint32_t(picture.width));
    // A positive height means bottom-up rows, which is why the loop below runs from the last row.
    Put32(out, uint32_t(picture.height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, imageBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = picture.height - 1; y >= 0; --y) {  // bottom-up rows
        size_t rowStart = out.size();
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& p = picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)];
            out.insert(out.end(), {p.b, p.g, p.r});
        }
        out.resize(rowStart + rowBytes, 0);
    }
    return out;
}

std::vector<uint8_t> EncodePng(const Picture& picture) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32BigEndian(header, uint32_t(picture.width));
    Put32BigEndian(header, uint32_t(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    PutPngChunk(out, "IHDR", header);
    std::vector<uint8_t> raw;
    // Each row is one filter byte plus three bytes per pixel.
    raw.reserve(size_t(picture.height) * (size_t(picture.width) * 3 + 1));
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& p = picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)];
            raw.insert(raw.end(), {p.r, p.g, p.b});
        }
    }
    PutPngChunk(out, "IDAT", ZlibStored(raw));
    PutPngChunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> EncodeAnimatedGif(int width, int height, const std::vector<Rgb>& palette,
                                       const std::vector<IndexedFrame>& frames,
                                       int delayCentiseconds) {
    // The header always declares a 16-entry global table, so a larger palette cannot be stored; a
    // smaller one is padded with black.
    if (palette.size() > 16)
        throw std::invalid_argument("at most 16 colours");
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(out, uint32_t(width));
    Put16(out, uint32_t(height));
    out.insert(out.end(), {0xF3, 0, 0});  // global table of 16 entries
    for (size_t i = 0; i < 16; ++i) {
        Rgb c = i < palette.size() ? palette[i] : Rgb{0, 0, 0};
        out.insert(out.end(), {c.r, c.g, c.b});
    }
    // Loop for ever.
    const uint8_t loop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P',
                            'E',  '2',  '.',  '0', 3,   1,   0,   0,   0};
    out.insert(out.end(), std::begin(loop), std::end(loop));
    // A minimum code size of 4 covers 16 palette indices: clear is 16, end is 17, and the first
    // code width is five bits.
    constexpr int kMinCodeSize = 4;
    constexpr unsigned kClear = 1u << kMinCodeSize, kEnd = kClear + 1;
    for (const IndexedFrame& frame : frames) {
        out.insert(out.end(), {0x21, 0xF9, 4, 0x04});
        Put16(out, uint32_t(delayCentiseconds));
        out.insert(out.end(), {0, 0});
        out.push_back(0x2C);
        Put32(out, 0);
        Put16(out, uint32_t(width));
        Put16(out, uint32_t(height));
        out.push_back(0);
        out.push_back(kMinCodeSize);
        // Literal codes only, with a clear code often enough that the code width never
        // grows past five bits: no string table is needed.
        BitPacker bits;
        for (size_t i = 0; i < frame.indices.size(); ++i) {
            // After a clear the decoder's next free code is 18, and each literal after the first
            // adds one entry. Twelve literals therefore take it only to 29, below the 32 at which
            // it would widen to six bits.
            if (i % 12 == 0)
                bits.Put(kClear, kMinCodeSize + 1);
            // Masking keeps the index within 0..15; any higher bits of an index are discarded.
            bits.Put(frame.indices[i] & 0x0F, kMinCodeSize + 1);
        }
        bits.Put(kEnd, kMinCodeSize + 1);
        std::vector<uint8_t> data = bits.Finish();
        // Sub-blocks hold at most 255 bytes, each preceded by its length. A 96x96 spinner frame is
        // 9216 literals, 768 clears and one end code: 49925 bits, or 6241 bytes, which makes 24
        // full sub-blocks and one of 121.
        for (size_t pos = 0; pos < data.size(); pos += 255) {
            size_t len = std::min<size_t>(255, data.size() - pos);
            out.push_back(uint8_t(len));
            out.insert(out.end(), data.begin() + long(pos), data.begin() + long(pos + len));
        }
        out.push_back(0);
    }
    out.push_back(0x3B);
    return out;
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate) {
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    // Two bytes per mono sample: the chime's 22048 samples give 44096 data bytes and a RIFF size
    // of 44132.
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, uint32_t(sampleRate));
    // The byte rate and block align follow from one channel of two-byte samples.
    Put32(out, uint32_t(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (int16_t s : samples)
        Put16(out, uint16_t(s));
    return out;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open also leaves the stream failed, so both open and write faults reach this check;
    // an existing file at the path is truncated and replaced.
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace tess::sample
