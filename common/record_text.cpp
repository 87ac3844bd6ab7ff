/*
 * Implements the record text rules: escaping and restoring captions and line breaks, media kinds
 * by extension, size text, slide times and the joining of record fields. AppendRecordField calls
 * EscapeCaption only for fields that hold ";" or a line break, and RestoreRecordField reverses it
 * through UnescapeCaption. MediaKindOf and IsLargeBitmap both rest on ExtensionOf. FormatSize uses
 * the local TwoDecimals for its MB and GB forms.
 */
#include "common/record_text.h"

#include <array>

#include "common/records.h"
#include "common/text.h"

namespace tess {

// Indexed by SlideField number, so the order must match the enum from 0 to 39; the maker's column
// headers come from here.
const std::array<std::string_view, kSlideFieldCount> kSlideFieldNames = {"#",
                                                                         "Name",
                                                                         "Folder",
                                                                         "Size",
                                                                         "SizeValue",
                                                                         "Modified",
                                                                         "Type",
                                                                         "BackPicture",
                                                                         "BackColor",
                                                                         "BackColor2",
                                                                         "Shape",
                                                                         "Resolution",
                                                                         "Sound",
                                                                         "Time",
                                                                         "Message",
                                                                         "Marquee",
                                                                         "Width",
                                                                         "Height",
                                                                         "X",
                                                                         "Y",
                                                                         "SizeSetting",
                                                                         "CaptionPositionX",
                                                                         "CaptionPositionY",
                                                                         "Font",
                                                                         "FontSize",
                                                                         "FontColor",
                                                                         "FontColor2",
                                                                         "FontEffects",
                                                                         "TempName",
                                                                         "BackPictureSize",
                                                                         "ExtraValue0",
                                                                         "ExtraValue1",
                                                                         "ExtraValue2",
                                                                         "ExtraValue3",
                                                                         "ExtraValue4",
                                                                         "ExtraValue5",
                                                                         "ExtraValue6",
                                                                         "ExtraValue7",
                                                                         "ExtraValue8",
                                                                         "ExtraValue9"};

// The eighth song field is reserved and has no header.
const std::array<std::string_view, kSongFieldCount> kSongFieldNames = {
    "#", "Name", "Folder", "Size", "SizeValue", "Modified", "Type", ""};

std::string EscapeLineBreaks(std::string_view text) {
    // With no CR or LF the text comes back as a plain copy, and the character loop is skipped.
    if (text.find_first_of("\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out;
    // The room reserved for two tokens is only a starting size; the string grows as needed.
    out.reserve(text.size() + 2 * kLineBreakToken.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR directly followed by LF is one break: it gives one token, and i skips the LF. So
        // "a\r\nb\nc" becomes a, token, b, token, c, while "\n\r" gives two tokens.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += kLineBreakToken;
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            out += kLineBreakToken;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string RestoreLineBreaks(std::string_view text) {
    return ReplaceAll(text, kLineBreakToken, kCrLf);
}

std::string RestoreShortLineBreaks(std::string_view text) {
    return ReplaceAll(text, kShortLineBreakToken, kCrLf);
}

std::string EscapeCaption(std::string_view text) {
    // Semicolons are replaced first, then line breaks; UnescapeCaption undoes the two steps in the
    // reverse order.
    return EscapeLineBreaks(ReplaceAll(text, ";", kSemicolonToken));
}

std::string UnescapeCaption(std::string_view stored) {
    return RestoreLineBreaks(ReplaceAll(stored, kSemicolonToken, ";"));
}

std::string CaptionLabelText(std::string_view stored) {
    // Doubling "&" makes the label show a literal ampersand: a stored "A&B" becomes "A&&B" and
    // displays as "A&B".
    return ReplaceAll(UnescapeCaption(stored), "&", "&&");
}

std::string ExtensionOf(std::string_view fileName) {
    // Blanks are trimmed before the dot search, so "photo.JPG " gives "jpg" and ".bmp" gives
    // "bmp", while "a." and "x" give empty.
    std::string_view name = TrimBlanks(fileName);
    size_t dot = name.rfind('.');
    if (name.size() <= 1 || dot == std::string_view::npos || dot + 1 == name.size())
        return "";
    return ToLowerAscii(name.substr(dot + 1));
}

namespace {

struct KindRow {
    // Thirteen slots fit the longest row; shorter rows leave the rest as empty views.
    std::array<std::string_view, 13> extensions;
    int mask;
};

// Checked top to bottom; the first row holding the extension decides. The last two rows are
// the media of today's cameras and phones, which the player's picture reader and clip decoder
// read: TIFF joins the picture host.
constexpr std::array<KindRow, 17> kKindTable = {{
    {{"dib", "ico", "wmf", "emf", "cur"}, kindPicture},
    {{"tif", "tiff"}, kindPicture | kindImaging},
    {{"jpe", "jfx", "xif", "pcx", "dcx", "wif"}, kindImaging},
    {{"snd", "aifc", "aiff", "mid", "rmi", "midi", "asx", "wax", "wvx", "wmv", "wm"},
     kindMediaPlayer},
    {{"url", "htm", "html", "art", "xbm"}, kindWebPage},
    {{"rp", "rt", "ra", "rm", "rmj", "rms", "smi", "smil", "mpv", "pls", "xpl", "ram", "rmn"},
     kindRealPlayer},
    {{"swf"}, kindFlash | kindRealPlayer},
    {{"svg", "svgx"}, kindVector | kindRealPlayer},
    {{"bmp"}, kindPicture | kindImaging},
    {{"wav", "mp3", "wma", "avi", "mp2", "mpa", "mpg", "mpeg", "asf", "m3u"},
     kindMediaPlayer | kindRealPlayer},
    {{"png"}, kindWebPage | kindRealPlayer},
    {{"mov", "qt"}, kindQuickTime | kindMediaPlayer},
    {{"aif", "au"}, kindMediaPlayer | kindWebPage | kindRealPlayer},
    {{"jpg", "jpeg"}, kindPicture | kindImaging | kindWebPage | kindRealPlayer},
    {{"gif"}, kindPicture | kindImaging | kindWebPage | kindRealPlayer | kindGIF},
    {{"mp4", "m4v", "mkv", "webm", "ogv"}, kindMediaPlayer | kindRealPlayer},
    {{"webp"}, kindPicture},
}};

}  // namespace

int MediaKindOf(std::string_view fileName) {
    std::string extension = ExtensionOf(fileName);
    if (extension.empty())
        return kindNone;
    for (const KindRow& row : kKindTable)
        for (std::string_view known : row.extensions)
            if (!known.empty() && known == extension)
                return row.mask;
    return kindNone;
}

namespace {

// Rounded half up, as the system's "0" and "0.00" formats round.
std::string TwoDecimals(long long bytes, long long unit) {
    // Whole units times 100, plus the remainder in hundredths rounded by adding half a unit before
    // dividing: 1572864 bytes in MB gives 100 + (524288*200 + 1048576) / 2097152 = 100 + 50 = 150.
    long long hundredths = bytes / unit * 100 + (bytes % unit * 200 + unit) / (2 * unit);
    std::string cents = std::to_string(hundredths % 100);
    // Single-digit cents get a leading zero, so 105 hundredths becomes "1.05".
    return std::to_string(hundredths / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
}

}  // namespace

bool IsLargeBitmap(std::string_view fileName, long long bytes) {
    // Strictly more than kLargeBitmapBytes, so a bitmap of exactly 5000 bytes is not large.
    return ExtensionOf(fileName) == "bmp" && bytes > kLargeBitmapBytes;
}

std::string FormatSize(long long bytes) {
    constexpr long long kKilo = 1024, kMega = 1048576, kGiga = 1073741824;
    // The thresholds are strict: exactly 1024 bytes stays "1024 Bytes", and exactly 1048576 prints
    // "1024 KB".
    if (bytes > kGiga)
        return TwoDecimals(bytes, kGiga) + " GB";
    if (bytes > kMega)
        return TwoDecimals(bytes, kMega) + " MB";
    if (bytes > kKilo)
        return std::to_string((bytes + kKilo / 2) / kKilo) + " KB";
    return std::to_string(bytes) + " Bytes";
}

void AppendRecordField(std::string& line, std::string_view field) {
    // Fields without ";" or line breaks, nearly all of them, are appended as they are. Example:
    // {"a", "b;c"} becomes "a;b" + kSemicolonToken + "c;".
    if (field.find_first_of(";\r\n") == std::string_view::npos)
        line += field;
    else
        line += EscapeCaption(field);
    // The separator follows every field, the last one included, so an empty field list gives an
    // empty line.
    line += ';';
}

void AppendRecord(std::string& line, const std::vector<std::string>& fields) {
    for (const std::string& field : fields)
        AppendRecordField(line, field);
}

std::string JoinRecord(const std::vector<std::string>& fields) {
    std::string line;
    AppendRecord(line, fields);
    return line;
}

void RestoreRecordField(std::string& field) {
    // Looks for the opening of the line-break tokens and the opening of kSemicolonToken; a field
    // with neither is left untouched and not copied.
    if (field.find("|*{!") != std::string::npos || field.find("{[*") != std::string::npos)
        field = UnescapeCaption(field);
}

std::string PlayerSlideTime(std::string_view time) {
    std::string_view trimmed = TrimBlanks(time);
    // Blank is judged after trimming, so " " also becomes kDefaultSlideTime.
    if (trimmed.empty())
        return std::string(kDefaultSlideTime);
    if (trimmed == kFinishClipTime)
        return std::to_string(kFinishClipMarker);
    // Other values come back untrimmed: " 5 " stays " 5 ", while " -1 " becomes the marker.
    return std::string(time);
}

}  // namespace tess
