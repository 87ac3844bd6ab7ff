// Built shows made by the tests themselves: pictures painted with QImage, appended to a copy of
// the player with the payload writer, as a build does.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QBuffer>
#include <QColor>
#include <QImage>

#include "common/records.h"
#include "player/payload/payload_text.h"
#include "player/payload/payload_writer.h"

namespace tess::testing {

class Scratch {
  public:
    Scratch() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tess-player-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

inline std::string PictureBytes(const char* format, QColor colour, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

inline std::string PngBytes(QColor colour, int width = 64, int height = 48) {
    return PictureBytes("PNG", colour, width, height);
}

// Slides use JPEG: the picture host shows it in every variant (a PNG needs another host).
inline std::string JpegBytes(QColor colour, int width = 64, int height = 48) {
    return PictureBytes("JPEG", colour, width, height);
}

struct SlideContent {
    std::string Name;
    std::string Bytes;
    std::string Time = "6";
    // Stores an offset beyond the file's end: the slide's media cannot be extracted.
    bool BadOffset = false;
    std::map<int, std::string> Fields = {};  // further slide fields by number (background, caption)
};

struct SongContent {
    std::string Name;
    std::string Bytes;
};

// A mono 16-bit WAV file of `ms` milliseconds of silence.
inline std::string SilentWav(int ms, int rate = 8000) {
    const std::uint32_t data = static_cast<std::uint32_t>(rate) * ms / 1000 * 2;
    auto le = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    return "RIFF" + le(36 + data, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) +
           le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(data, 4) + std::string(data, '\0');
}

struct ShowContent {
    std::vector<SlideContent> Slides;
    std::vector<SongContent> Songs;
    std::vector<std::string> OptionLines;  // e.g. "FileType:0"
    // PNG stills are shown by the RealPlayer host, which a build loads unless told not to.
    std::vector<std::string> ComponentLines = {"LoadRealPlayer:0"};
    std::optional<std::string> LogoPng;
    // A raw line put among the slide lines as it is (for damaged payloads).
    std::optional<std::string> ExtraSlideLine;
};

inline std::vector<std::string> SlideRecord(int number, const SlideContent& slide) {
    std::vector<std::string> fields(kSlideFieldCount);
    fields[kSlideNumber] = std::to_string(number);
    fields[kSlideName] = slide.Name;
    fields[kSlideFolder] = "/home/ann/pictures";
    fields[kSlideSize] = std::to_string(slide.Bytes.size()) + " Bytes";
    fields[kSlideSizeValue] = std::to_string(slide.Bytes.size());
    fields[kSlideBackPicture] = "-1";
    fields[kSlideTime] = slide.Time;
    for (const auto& [field, value] : slide.Fields)
        fields[field] = value;
    return fields;
}

// A copy of `player` with the show's payload appended, at `output`.
inline void BuildShow(const std::string& player, const std::string& output,
                      const ShowContent& content) {
    PayloadWriter writer(output);
    writer.WriteTemplateFile(player);
    PayloadIndexLines index;
    int number = 1;
    for (const SlideContent& slide : content.Slides) {
        StoredItem item = writer.AppendBytes(slide.Bytes);
        if (slide.BadOffset)
            item.Offset += 1 << 30;
        index.SlideLines.push_back(SlideLine(SlideRecord(number++, slide), item.Offset));
    }
    for (const SongContent& song : content.Songs) {
        const StoredItem item = writer.AppendBytes(song.Bytes);
        std::vector<std::string> fields(kSongFieldCount);
        fields[kSongNumber] = std::to_string(index.SongLines.size() + 1);
        fields[kSongName] = song.Name;
        fields[kSongFolder] = "/home/ann/music";
        fields[kSongSize] = std::to_string(song.Bytes.size()) + " Bytes";
        fields[kSongSizeValue] = std::to_string(song.Bytes.size());
        index.SongLines.push_back(SongLine(fields, item.Offset));
    }
    if (content.ExtraSlideLine)
        index.SlideLines.push_back(*content.ExtraSlideLine);
    index.OptionsBlock = std::string(kOptionsMarker) + "\r\n";
    for (const std::string& line : content.OptionLines)
        index.OptionsBlock += line + "\r\n";
    for (const std::string& line : content.ComponentLines)
        index.OptionsBlock += line + "\r\n";
    if (content.LogoPng) {
        StoredItem logo = writer.AppendBytes(*content.LogoPng);
        index.OptionsBlock += LogoLine("/home/ann/logo.png", logo.Size, logo.Offset) + "\r\n";
    }
    writer.Finish(ComposeIndexText(index));
    std::filesystem::permissions(output, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

}  // namespace tess::testing
