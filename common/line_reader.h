// Reads text held in memory line by line. A line ends at CR LF, LF alone or CR alone, so files
// written on Windows, on Linux and by old Mac editors read the same; a last line without a line
// end still counts. Record fields never hold a line break (they are escaped), so a lone CR is
// always a line end.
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
