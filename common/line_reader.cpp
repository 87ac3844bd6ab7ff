/*
 * Splits in-memory text into lines: NextRaw returns views into the text and steps past each line
 * end, Next decodes that view, and AppendLine writes lines ending in CR LF.
 */
#include "common/line_reader.h"

#include "common/records.h"
#include "common/text.h"

namespace tess {

std::optional<std::string_view> LineReader::NextRaw() {
    if (AtEnd())
        return std::nullopt;
    size_t end = text_.find_first_of("\r\n", position_);
    std::string_view line;
    if (end == std::string_view::npos) {
        line = text_.substr(position_);
        position_ = text_.size();
    } else {
        line = text_.substr(position_, end - position_);
        position_ = end + 1;
        // A CR directly followed by LF is one line end, so "a\r\nb" gives "a" then "b", not an
        // empty line between them.
        if (text_[end] == '\r' && position_ < text_.size() && text_[position_] == '\n')
            ++position_;
    }
    return line;
}

std::optional<std::string> LineReader::Next() {
    std::optional<std::string_view> raw = NextRaw();
    if (!raw)
        return std::nullopt;
    return DecodeLine(*raw);
}

void AppendLine(std::string& out, std::string_view text) {
    out += text;
    out += kCrLf;
}

}  // namespace tess
