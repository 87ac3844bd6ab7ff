// Files and payloads made by the tests themselves: a scratch folder, whole-file helpers, and
// built files assembled byte by byte without the writer.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tess::testing {

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tess-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

  private:
    std::string path_;
};

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Distinct bytes for an item, so that a copy from a wrong offset shows.
inline std::string PatternBytes(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned state = seed * 2654435761u + 1;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 23);
    }
    return bytes;
}

// The 40 fields of a slide record with the ones the player reads; the rest empty.
inline std::vector<std::string> SlideFields(std::string number, std::string name, size_t size,
                                            std::string backPicture = "") {
    std::vector<std::string> fields(40);
    fields[0] = std::move(number);
    fields[1] = std::move(name);
    fields[2] = "/home/ann/pictures";
    fields[3] = std::to_string(size) + " Bytes";
    fields[4] = std::to_string(size);
    fields[7] = std::move(backPicture);
    fields[13] = "6";
    return fields;
}

inline std::vector<std::string> BlankSlideFields(std::string number, std::string backPicture) {
    std::vector<std::string> fields =
        SlideFields(std::move(number), "Blank", 0, std::move(backPicture));
    fields[2] = "N/A";
    return fields;
}

inline std::vector<std::string> SongFields(std::string number, std::string name, size_t size) {
    std::vector<std::string> fields(8);
    fields[0] = std::move(number);
    fields[1] = std::move(name);
    fields[2] = "/home/ann/music";
    fields[4] = std::to_string(size);
    return fields;
}

inline std::string JoinWithSemicolons(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields)
        line += field + ";";
    return line;
}

// A built file put together by hand: the template, the media and the text lines as given,
// then the end line and the trailer written out byte by byte.
struct HandMadePayload {
    std::string bytes;

    explicit HandMadePayload(std::string_view templateBytes) : bytes(templateBytes) {}

    // Appends media bytes and returns their offset.
    long long Append(std::string_view media) {
        long long offset = static_cast<long long>(bytes.size());
        bytes += media;
        return offset;
    }

    void Finish(const std::vector<std::string>& lines) {
        std::string start = std::to_string(bytes.size());
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        bytes += "END OF Screensaver;;" + start + ";\r\n";
        bytes += std::string("\x08\x00\x0b\x00", 4);
        bytes += start + std::string(10 - start.size(), ' ');
        bytes += std::string(1, '\0');
    }
};

}  // namespace tess::testing
