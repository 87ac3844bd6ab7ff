// Writes a built file: the player template, the media items one after another, the text
// section and the trailer. The bytes go to a hidden file beside the output, which takes the
// output's name only when Finish succeeds; an abandoned or failed build leaves nothing behind
// and an older file of the same name untouched.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/payload/file_io.h"

namespace tess {

struct StoredItem {
    std::int32_t Offset = 0;
    std::int32_t Size = 0;
};

class PayloadWriter {
  public:
    // `stopRequested` (optional) runs between chunks of long copies; when it returns true the
    // copy ends and AppendFile returns nullopt.
    explicit PayloadWriter(std::string outputPath, std::function<bool()> stopRequested = {});
    ~PayloadWriter();
    PayloadWriter(const PayloadWriter&) = delete;
    PayloadWriter& operator=(const PayloadWriter&) = delete;

    // False when stopped (see AppendFile).
    bool WriteTemplateFile(const std::string& templatePath);
    void WriteTemplateBytes(std::string_view bytes);

    // Appends a file's bytes; the offset is the number of bytes written before them.
    std::optional<StoredItem> AppendFile(const std::string& path);
    StoredItem AppendBytes(std::string_view bytes);

    std::int64_t BytesWritten() const { return written_; }

    // Appends the index text (see ComposeIndexText), the end line and the trailer, with the text
    // start = the bytes written before the text, and moves the file to the output path.
    void Finish(std::string_view indexText);

    // Removes what was written. Also done by the destructor of an unfinished writer.
    void Abandon();

    const std::string& OutputPath() const { return outputPath_; }

  private:
    std::int32_t CurrentOffset() const;

    std::string outputPath_;
    std::string partialPath_;
    std::function<bool()> stopRequested_;
    UniqueFd file_;
    std::int64_t written_ = 0;
};

}  // namespace tess
