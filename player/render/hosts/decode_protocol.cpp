/*
 * Writes and reads the decoder's framed messages. The Encode functions build a tag, a
 * little-endian length and a payload. DecodeStreamReader collects pipe bytes with Append and hands
 * out whole messages from Next. Next checks the tag and the declared length before it waits for
 * the payload. Any mismatch sets broken_, after which Append and Next do nothing. start_ marks the
 * first unread byte, and Append compacts the buffer before it adds bytes.
 */
#include "player/render/hosts/decode_protocol.h"

#include <algorithm>

#include <cstring>

namespace tess::render {

namespace {

constexpr std::size_t kHeaderBytes = 8;

void PutUint32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Starts at bytes[3] and shifts down to bytes[0], so bytes[0] is the lowest byte, the order
// PutUint32 writes.
std::uint32_t GetUint32(const char* bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

std::string Header(std::string_view tag, std::uint32_t length) {
    std::string out(tag);
    PutUint32(out, length);
    return out;
}

std::string SizePayload(int width, int height) {
    std::string out;
    PutUint32(out, static_cast<std::uint32_t>(width));
    PutUint32(out, static_cast<std::uint32_t>(height));
    return out;
}

bool ValidSide(std::uint32_t side) {
    return side <= static_cast<std::uint32_t>(kMaxDecodedSide);
}

}  // namespace

std::string EncodeSize(int width, int height) {
    return Header("SIZE", 8) + SizePayload(width, height);
}

std::string EncodeFrameHeader(int width, int height) {
    // A 2 x 2 frame gives 8 + 16 = 24 bytes. The product is computed in 64 bits.
    const std::uint64_t bytes = 8 + 4ULL * static_cast<std::uint64_t>(width) * height;
    return Header("FRAM", static_cast<std::uint32_t>(bytes)) + SizePayload(width, height);
}

std::string EncodeLength(long long milliseconds) {
    // Negative lengths are sent as 0. The value goes out least significant byte first, which Next
    // rebuilds from two 32-bit halves.
    const auto value = static_cast<std::uint64_t>(std::max(0LL, milliseconds));
    std::string payload;
    for (int shift = 0; shift < 64; shift += 8)
        payload += static_cast<char>((value >> shift) & 0xFF);
    return Header("LENG", 8) + payload;
}

std::string EncodeEnd() {
    return Header("ENDS", 0);
}

std::string EncodeError(std::string_view text) {
    // Longer texts are cut to kMaxErrorText, which keeps the written length within what the reader
    // accepts.
    text = text.substr(0, kMaxErrorText);
    return Header("FAIL", static_cast<std::uint32_t>(text.size())) + std::string(text);
}

void DecodeStreamReader::Append(std::string_view bytes) {
    if (broken_)
        return;
    // Drop what was read before, so the buffer holds at most one frame and a part.
    if (start_ > 0) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<DecodeMessage> DecodeStreamReader::Next() {
    // Fewer than 8 unread bytes means the header itself is not complete yet.
    if (broken_ || buffer_.size() - start_ < kHeaderBytes)
        return std::nullopt;
    const char* head = buffer_.data() + start_;
    const std::string_view tag(head, 4);
    const std::uint32_t length = GetUint32(head + 4);
    DecodeMessage message;
    // For Frame and Error, expected stays equal to length, because their payload sizes are checked
    // separately.
    std::uint64_t expected = length;
    if (tag == "SIZE") {
        message.type = DecodeMessageType::Size;
        expected = 8;
    } else if (tag == "FRAM") {
        message.type = DecodeMessageType::Frame;
        // The upper bound is 8 + 4 x 16384 x 16384 = 1073741832 bytes, which still fits in 32
        // bits.
        if (length < 8 || length > 8 + 4ULL * kMaxDecodedSide * kMaxDecodedSide) {
            broken_ = true;
            return std::nullopt;
        }
    } else if (tag == "LENG") {
        message.type = DecodeMessageType::Length;
        expected = 8;
    } else if (tag == "ENDS") {
        message.type = DecodeMessageType::End;
        expected = 0;
    } else if (tag == "FAIL") {
        message.type = DecodeMessageType::Error;
        if (length > kMaxErrorText) {
            broken_ = true;
            return std::nullopt;
        }
    } else {
        broken_ = true;
        return std::nullopt;
    }
    if (length != expected) {
        broken_ = true;
        return std::nullopt;
    }
    // Sizes are checked before the payload is awaited: a lying length must not make the reader
    // wait for (and buffer) gigabytes.
    if (message.type == DecodeMessageType::Frame || message.type == DecodeMessageType::Size) {
        // Only the 8 size bytes are awaited here, not the whole payload.
        if (buffer_.size() - start_ < kHeaderBytes + 8)
            return std::nullopt;
        const std::uint32_t width = GetUint32(head + 8);
        const std::uint32_t height = GetUint32(head + 12);
        if (!ValidSide(width) || !ValidSide(height) ||
            (message.type == DecodeMessageType::Frame &&
             (width == 0 || height == 0 || length != 8 + 4ULL * width * height))) {
            broken_ = true;
            return std::nullopt;
        }
        message.width = static_cast<int>(width);
        message.height = static_cast<int>(height);
    }
    if (buffer_.size() - start_ < kHeaderBytes + length)
        return std::nullopt;
    const char* payload = head + kHeaderBytes;
    if (message.type == DecodeMessageType::Frame)
        message.pixels.assign(payload + 8, length - 8);
    else if (message.type == DecodeMessageType::Error)
        message.text.assign(payload, length);
    else if (message.type == DecodeMessageType::Length)
        message.milliseconds = static_cast<long long>(std::min<std::uint64_t>(
            GetUint32(payload) | std::uint64_t{GetUint32(payload + 4)} << 32,
            std::uint64_t{1} << 62));
    // Only a complete message advances start_. A nullopt for missing bytes leaves start_ in place,
    // so the same header is parsed again after the next Append.
    start_ += kHeaderBytes + length;
    return message;
}

}  // namespace tess::render
