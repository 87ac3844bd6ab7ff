// Reads text held in memory line by line. A line ends at LF, with a CR before it dropped, so
// files with CR LF and with LF alone read the same; a last line without a line end still counts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tess {

class LineReader {
  public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return position_ >= text_.size(); }

    // The next line as stored, without its line end; nullopt at the end of the text.
    std::optional<std::string_view> NextRaw();
    // The next line decoded to UTF-8 (DecodeLine); nullopt at the end of the text.
    std::optional<std::string> Next();

  private:
    std::string_view text_;
    size_t position_ = 0;
};

// Appends the text and the CR LF that ends every line the system writes.
void AppendLine(std::string& out, std::string_view text);

}  // namespace tess
