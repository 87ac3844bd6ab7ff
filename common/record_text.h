// Text rules of the slide and song records: escaping of captions and of multi-line option values,
// media kinds by extension, the size text of field 3, the slide time the player runs on, and the
// joining of fields into a record line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tess {

// Every CR LF pair, and every CR or LF standing alone, becomes kLineBreakToken, so that a value
// can never split the line it is written on. Text typed on Linux often has LF alone.
std::string EscapeLineBreaks(std::string_view text);
// kLineBreakToken back to CR LF.
std::string RestoreLineBreaks(std::string_view text);
// The shorter token kShortLineBreakToken back to CR LF (older built files carry it).
std::string RestoreShortLineBreaks(std::string_view text);

// A caption as the record stores it: ";" becomes kSemicolonToken, then line breaks the token.
std::string EscapeCaption(std::string_view text);
// The stored caption back to text with CR LF line breaks.
std::string UnescapeCaption(std::string_view stored);
// The stored caption for a label, where a single "&" would underline the next letter.
std::string CaptionLabelText(std::string_view stored);

// The text after the last "." of the trimmed name, lower-cased; empty when there is no dot, the
// name is one character long or ends with a dot.
std::string ExtensionOf(std::string_view fileName);
// The MediaKind bits of the hosts that can show the file, from its extension alone; 0 when none.
int MediaKindOf(std::string_view fileName);

// "Auto-Convert Large Bitmaps to JPEG" applies to a ".bmp" (any case) of more than 5000 bytes.
inline constexpr long long kLargeBitmapBytes = 5000;
bool IsLargeBitmap(std::string_view fileName, long long bytes);

// A byte count as the size text of field 3: "1024 Bytes", "2 KB", "1.50 MB", "1.00 GB".
std::string FormatSize(long long bytes);

// A record line without its line end: every field followed by ";". A field's own ";" and line
// breaks become the escape tokens, so the line always holds exactly one ";" per field.
std::string JoinRecord(const std::vector<std::string>& fields);
void AppendRecord(std::string& line, const std::vector<std::string>& fields);
void AppendRecordField(std::string& line, std::string_view field);
// A field read from a record line gets back what AppendRecord escaped (in place, since nearly
// every field has nothing to restore). Captions (slide field 14) stay escaped: the lists hold
// them that way.
void RestoreRecordField(std::string& field);

// The slide time as the player holds it: blank becomes kDefaultSlideTime, "-1" (finish the clip)
// becomes kFinishClipMarker; anything else stays as it is.
std::string PlayerSlideTime(std::string_view time);

}  // namespace tess
