/*
 * Builds the maker's file-dialog filter strings from a fixed table of media kinds and tests
 * dropped files against an extension list. BuildSlideFilter walks kKindFilters in order and keeps
 * each entry whose kind bit is set in the mask from LoadedFileTypes. It puts the merged,
 * de-duplicated extensions in front as "All supported files". FileDialogFilters later turns any
 * such "Description|patterns" string into dialog entries.
 */
#include "maker/core/add_file_filters.h"

#include <algorithm>
#include <cctype>

#include "common/maker_settings.h"
#include "common/record_text.h"
#include "common/records.h"

namespace tess::maker {

namespace {

// One media kind. `kind` is its bit in the fileType mask. `entry` begins with "|", so it can be
// appended right after an earlier pair. `extensions` repeats the pattern list with each item
// ending in ";".
struct KindFilter {
    int kind;
    std::string_view entry;
    std::string_view extensions;
};

// In the order the dialog lists them.
constexpr KindFilter kKindFilters[] = {
    {kindQuickTime, "|Apple Quicktime (*.mov;*.qt)|*.mov;*.qt", "*.mov;*.qt;"},
    {kindVector, "|Adobe SVG Files (*.svg;*.svgx)|*.svg;*.svgx", "*.svg;*.svgx;"},
    {kindPicture,
     "|Images (*.bmp;*.jpg;*.jpeg;*.gif;*.dib; *.ico;*.wmf;*.emf;*.cur)"
     "|*.bmp;*.jpg;*.jpeg;*.gif;*.dib; *.ico;*.wmf;*.emf;*.cur",
     "*.bmp;*.jpg;*.jpeg;*.gif;*.dib; *.ico;*.wmf;*.emf;*.cur;"},
    {kindWebPage,
     "|Internet Explorer (*.url;*.htm;*.html;*.art;*.xbm;*.png;*.aif;*.au;*.jpg;*.jpeg;*.gif)"
     "|*.url;*.htm;*.html;*.art;*.xbm;*.png;*.aif;*.au;*.jpg;*.jpeg;*.gif",
     "*.url;*.htm;*.html;*.art;*.xbm;*.png;*.aif;*.au;*.jpg;*.jpeg;*.gif;"},
    {kindImaging,
     "|Kodak Images (*.bmp;*.jpg;*.jpeg;*.jpe;*.gif;*.tif;*.tiff;*.jfx;*.xif;*.pcx;*.dcx;*.wif)"
     "|*.bmp;*.jpg;*.jpeg;*.jpe;*.gif;*.tif;*.tiff;*.jfx;*.xif;*.pcx;*.dcx;*.wif",
     "*.bmp;*.jpg;*.jpeg;*.jpe;*.gif;*.tif;*.tiff;*.jfx;*.xif;*.pcx;*.dcx;*.wif;"},
    {kindFlash, "|Macromedia Flash (*.swf)|*.swf", "*.swf;"},
    {kindRealPlayer,
     "|Real Player (*.rp;*.rt;*.ra;*.rm;*.rmj;*.rms;*.smi;*.smil;*.mpv;*.pls;*.xpl;*.ram;*.rmn;"
     "*.svg;*.svgx;*.swf;*.wma;*.avi;*.mp2;*.mpa;*.mpg;*.mpeg;*.asf;*.*.aif;*.au;*.png;*.gif)"
     "|*.rp;*.rt;*.ra;*.rm;*.rmj;*.rms;*.smi;*.smil;*.mpv;*.pls;*.xpl;*.ram;*.rmn;*.svg;*.svgx;"
     "*.swf;*.wav;*.wma;*.avi;*.mp2;*.mpa;*.mpg;*.mpeg;*.asf;*.aif;*.au;*.png;*.gif",
     "*.rp;*.rt;*.ra;*.rm;*.rmj;*.rms;*.smi;*.smil;*.mpv;*.pls;*.xpl;*.ram;*.rmn;*.svg;*.svgx;"
     "*.swf;*.wma;*.avi;*.mp2;*.mpa;*.mpg;*.mpeg;*.asf;*.aif;*.au;*.png;*.gif;"},
    {kindMediaPlayer,
     "|Windows Media Player (*.snd;*.aifc;*.aiff;*.rmi;*.wmv;*.wm;*.wma;*.avi;*.mp2;*.mpa;*.mpg;"
     "*.mpeg;*.asf;*.mov;*.qt;*.aif;*.au)"
     "|*.snd;*.aifc;*.aiff;*.rmi;*.wmv;*.wm;*.wma;*.avi;*.mp2;*.mpa;*.mpg;*.mpeg;*.asf;*.mov;*.qt;"
     "*.aif;*.au",
     "*.snd;*.aifc;*.aiff;*.rmi;*.wmv;*.wm;*.wma;*.avi;*.mp2;*.mpa;*.mpg;*.mpeg;*.asf;*.mov;*.qt;"
     "*.aif;*.au;"},
};

// Always yields at least one part: empty text gives one empty string, and a separator at the end
// gives a trailing empty part, so "a;b;" gives "a", "b" and "". For the last part `end` is npos,
// which substr takes as "to the end".
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// Each byte goes through unsigned char before std::tolower, since passing a negative char value to
// it is undefined.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Strips only the blank ' ', not tabs; a text of blanks alone becomes empty.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// Keeps the first occurrence of each item in its original order and compares case-sensitively, so
// "*.jpg;*.gif;*.jpg;" gives "*.jpg;*.gif;". An item keeps any blank it carries, so " *.ico" and
// "*.ico" count as different items.
std::string WithoutDuplicateExtensions(std::string_view extensions) {
    std::vector<std::string> kept;
    for (std::string& item : Split(extensions, ';')) {
        if (!item.empty() && std::find(kept.begin(), kept.end(), item) == kept.end())
            kept.push_back(std::move(item));
    }
    std::string joined;
    for (const std::string& item : kept)
        joined += item + ";";
    return joined;
}

int LoadedFileTypes(const SettingsStore& store) {
    // Pictures and Flash are in every mask; only the stored value "1" leaves a kind out.
    int fileType = kindPicture | kindFlash;
    if (store.Read(kMakerSettingsApp, kMainWindowSection, "LoadControls1") != "1")
        fileType |= kindRealPlayer;
    if (store.Read(kMakerSettingsApp, kMainWindowSection, "LoadControls2") != "1")
        fileType |= kindMediaPlayer;
    return fileType;
}

SlideFilter BuildSlideFilter(int fileType) {
    std::string entries;
    std::string extensions;
    // The order of kKindFilters, not the order of the bits, decides the order of the dialog
    // entries.
    for (const KindFilter& filter : kKindFilters) {
        if (fileType & filter.kind) {
            entries += filter.entry;
            extensions += filter.extensions;
        }
    }
    SlideFilter result;
    result.defaultExt = WithoutDuplicateExtensions(extensions);
    // With kindPicture | kindFlash the result is "All files (*.*)|*.*|All supported files
    // (<pictures>*.swf;)|<pictures>*.swf;|Images (...)|...|Macromedia Flash (*.swf)|*.swf".
    result.fileExtension = "All files (*.*)|*.*|All supported files (" + result.defaultExt + ")|" +
                           result.defaultExt + entries;
    return result;
}

std::string MusicFilter() {
    return "Music File (" + std::string(kDefaultMusicExt) + ")|" + std::string(kDefaultMusicExt);
}

bool IsSupportedExtension(std::string_view fileName, std::string_view extensionList) {
    const std::string extension = ExtensionOf(fileName);
    // Only the list is lower-cased here; the extension is used as ExtensionOf returns it. The test
    // is a plain substring search that does not split the list at ";".
    return !extension.empty() && Lower(extensionList).find(extension) != std::string::npos;
}

std::vector<std::string> FileDialogFilters(std::string_view filter) {
    const std::vector<std::string> parts = Split(filter, '|');
    std::vector<std::string> entries;
    // Walks the parts as description/patterns pairs; an odd last part has no patterns and is
    // dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description = parts[i];
        // "Macromedia Flash (*.swf)" becomes "Macromedia Flash", so the patterns are not shown
        // twice.
        if (const auto open = description.find(" ("); open != std::string::npos)
            description.resize(open);
        std::string patterns;
        for (const std::string& item : Split(parts[i + 1], ';')) {
            // Trimming fixes items such as " *.ico", and empty items from a trailing ";" are
            // skipped. "All files (*.*)|*.*" thus ends as "All files (*)".
            std::string pattern = Trimmed(item);
            if (pattern.empty())
                continue;
            if (pattern == "*.*")
                pattern = "*";
            patterns += (patterns.empty() ? "" : " ") + pattern;
        }
        entries.push_back(description + " (" + patterns + ")");
    }
    return entries;
}

}  // namespace tess::maker
