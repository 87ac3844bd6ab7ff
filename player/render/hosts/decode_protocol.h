// The messages the video decoder process `tessdecode` sends its player over a pipe: the clip's
// natural size, BGRx frames, the end of the clip and errors. Each message is a four-letter tag,
// a little-endian 32-bit payload length and the payload. The reader checks every length, so a
// decoder that dies mid-message or writes nonsense is a failed clip, never a crash.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tess::render {

enum class DecodeMessageType {
    Size,    // payload: width, height (int32); 0 x 0 for a clip without pictures
    Frame,   // payload: width, height (int32), then width x height x 4 bytes of BGRx rows
    Length,  // payload: the clip's length in milliseconds (int64), when the decoder knows it
    End,     // the clip played to its end (only when it plays once)
    Error,   // payload: the decoder's error text
};

struct DecodeMessage {
    DecodeMessageType type = DecodeMessageType::Error;
    int width = 0;
    int height = 0;
    long long milliseconds = 0;  // the clip's length
    std::string text;            // the error text
    std::string pixels;          // the frame's BGRx bytes
};

// The largest frame side accepted; larger claims are a broken stream.
inline constexpr int kMaxDecodedSide = 16384;
inline constexpr std::uint32_t kMaxErrorText = 4096;

std::string EncodeSize(int width, int height);
// `pixels` holds height rows of width x 4 bytes without padding.
std::string EncodeFrameHeader(int width, int height);
std::string EncodeLength(long long milliseconds);
std::string EncodeEnd();
std::string EncodeError(std::string_view text);

class DecodeStreamReader {
  public:
    void Append(std::string_view bytes);
    // The next complete message, nullopt when more bytes are needed or the stream is broken.
    std::optional<DecodeMessage> Next();
    bool Broken() const { return broken_; }

  private:
    std::string buffer_;
    std::size_t start_ = 0;
    bool broken_ = false;
};

}  // namespace tess::render
