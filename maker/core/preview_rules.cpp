/*
 * Makes the editor preview's decisions and message texts. It decides whether the timer should load
 * a row, which host to try next for a file's kind bits, and which component a host depends on. It
 * also builds the duration, clock, dimension and failure texts. Host failure messages are built
 * from the fixed kComponents table, with one block per failed component in table order, each block
 * ending with a hyphen rule and CR LF line breaks.
 */
#include "maker/core/preview_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/record_text.h"
#include "common/records.h"
#include "common/text.h"

namespace tess::maker {

namespace {

constexpr const char* kCrLf = "\r\n";
// The separator of 25 hyphens that ends each component block.
const std::string kRule(25, '-');

// One row per component: the names used in its message block, and the Options check box that can
// switch it on; a null option means the component has no start-up switch.
struct ComponentTexts {
    PreviewComponent component;
    const char* name;         // "Windows Media Player files are not supported."
    const char* supportName;  // "For Windows Media Player support"
    const char* reinstall;    // what to re-install
    const char* option;       // the Options dialog's check box; none for the outside ones
};

// In the order the blocks are shown.
constexpr ComponentTexts kComponents[] = {
    {PreviewComponent::MediaPlayer, "Windows Media Player", "Windows Media Player",
     "Windows Media Player", "Load Windows Media Player components at start-up"},
    {PreviewComponent::Flash, "Macromedia Flash", "Macromedia Flash", "Macromedia Flash",
     "Load Macromedia Flash components at start-up"},
    {PreviewComponent::RealPlayer, "RealPlayer", "RealPlayer", "RealPlayer",
     "Load Real Player components at start-up"},
    {PreviewComponent::WebPage, "Internet Explorer", "Internet Explorer", "Internet Explorer",
     nullptr},
    {PreviewComponent::Svg, "Adobe SVG", "AdobeSVG", "AdobeSVG", nullptr},
    {PreviewComponent::Imaging, "Imaging for Windows", "Imaging for Windows",
     "Imaging for Windows (from the accessories options in the Windows Components)", nullptr},
};

// A NotLoaded failure gets the step-by-step Options instructions only when the component has a
// check box; otherwise, and for NotSupported, the re-install text is used. RealPlayer NotLoaded
// gives five lines, the last being 3- Check the "Load Real Player components at start-up".
std::string Block(const ComponentTexts& texts, ComponentFailure failure) {
    std::string text;
    if (failure == ComponentFailure::NotLoaded && texts.option) {
        text += std::string(texts.name) + " Component not loaded." + kCrLf;
        text += std::string("For ") + texts.supportName + " support:" + kCrLf;
        text += std::string("1- Go to the Options Dialog") + kCrLf;
        text += std::string("2- Select the Components Tab") + kCrLf;
        text += std::string("3- Check the \"") + texts.option + "\"" + kCrLf;
    } else {
        text += std::string(texts.name) + " files are not supported." + kCrLf;
        text += std::string("For ") + texts.supportName + " support, please re-install " +
                texts.reinstall + ", then restart the application." + kCrLf;
    }
    return text + kRule + kCrLf;
}

}  // namespace

bool PreviewWanted(int currentRow, int lastPreviewed, bool refreshWanted, bool navigationKeyHeld) {
    // A held key wins even over a refresh request.
    if (navigationKeyHeld)
        return false;
    return currentRow != lastPreviewed || refreshWanted;
}

std::string FormatDuration(double seconds) {
    // NaN, infinities and negative values are shown as "0.00 seconds".
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    char text[64];
    if (seconds < 5) {
        std::snprintf(text, sizeof text, "%.2f seconds", seconds);
        return text;
    }
    // From 5 seconds on, fractions are dropped, not rounded: 59.9 gives "59 seconds" and 187.4
    // gives "3 min 7 sec".
    const long long whole = static_cast<long long>(std::floor(seconds));
    if (whole < 60) {
        std::snprintf(text, sizeof text, "%lld seconds", whole);
        return text;
    }
    std::snprintf(text, sizeof text, "%lld min %lld sec", whole / 60, whole % 60);
    return text;
}

namespace {

std::string ClockText(double seconds) {
    // Non-positive and non-finite values show 00:00; minutes do not wrap into hours, so 3725
    // seconds reads 62:05.
    const long long whole =
        std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    return text;
}

}  // namespace

std::string SongProgressText(double elapsedSeconds, double lengthSeconds) {
    return ClockText(elapsedSeconds) + " / " + ClockText(lengthSeconds);
}

std::string DimensionsText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

PreviewHost ChoosePreviewHost(int mask, const std::set<PreviewHost>& failed) {
    // Tried in this fixed order, so a file whose mask has both the picture and Flash bits goes to
    // Picture first, and to Flash only once Picture is in failed.
    const std::pair<int, PreviewHost> order[] = {
        {kindPicture, PreviewHost::Picture},         {kindImaging, PreviewHost::Imaging},
        {kindMediaPlayer, PreviewHost::MediaPlayer}, {kindFlash, PreviewHost::Flash},
        {kindRealPlayer, PreviewHost::RealPlayer},
    };
    for (const auto& [bit, host] : order) {
        if ((mask & bit) != 0 && !failed.contains(host))
            return host;
    }
    return PreviewHost::None;
}

// component is written only when the result is true; for None and Picture it is left untouched.
bool ComponentOf(PreviewHost host, PreviewComponent& component) {
    switch (host) {
        case PreviewHost::Imaging:
            component = PreviewComponent::Imaging;
            return true;
        case PreviewHost::MediaPlayer:
            component = PreviewComponent::MediaPlayer;
            return true;
        case PreviewHost::Flash:
            component = PreviewComponent::Flash;
            return true;
        case PreviewHost::RealPlayer:
            component = PreviewComponent::RealPlayer;
            return true;
        case PreviewHost::None:
        case PreviewHost::Picture:
            break;
    }
    return false;
}

std::string HostFailureText(const std::vector<FailedComponent>& failed) {
    std::string text;
    // Walking kComponents rather than failed fixes the block order and shows each component at
    // most once, using the first entry found for it.
    for (const ComponentTexts& texts : kComponents) {
        const auto found =
            std::find_if(failed.begin(), failed.end(),
                         [&](const FailedComponent& f) { return f.component == texts.component; });
        if (found != failed.end())
            text += Block(texts, found->failure);
    }
    // With no failed components the generic message is used; unlike the blocks, its last line has
    // no trailing CR LF.
    if (text.empty())
        text =
            std::string("The file format is not supported.") + kCrLf + "Preview is not available.";
    return text;
}

std::string FileFailureText(FileFailure failure, std::string_view description) {
    std::string text;
    switch (failure) {
        case FileFailure::NotFound:
            text = "  File not found. ";
            break;
        case FileFailure::Invalid:
            text = "  Invalid File. ";
            break;
        case FileFailure::Other:
            text = std::string(description);
            break;
    }
    // The description for Other is used exactly as given, without the leading blanks of the fixed
    // texts.
    return text + kCrLf + " Preview not available ";
}

bool WantsJpegCopy(std::string_view extension, long long bytes, bool optionOn) {
    // The extension arrives without its dot and IsLargeBitmap gets it with one, so "bmp" is
    // checked as ".bmp".
    return optionOn && IsLargeBitmap("." + std::string(extension), bytes);
}

bool WantsImagingCopy(int mask) {
    // A file that a picture reader also takes stays with the Picture host, so no bitmap copy is
    // made for it.
    return (mask & kindImaging) != 0 && (mask & kindPicture) == 0;
}

}  // namespace tess::maker
