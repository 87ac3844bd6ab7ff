// The editor preview's decisions without widgets: when the 100 ms timer loads the current row,
// which host is tried next for a file, which copies the preview makes, and the texts it shows
// (durations, dimensions, the blocks of hosts that could not show a slide, failures of the
// file itself).
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tess::maker {

// The timer loads the current row when it changed or a refresh is wanted, but never while a
// list navigation key is held: holding an arrow key previews only the row it stops on.
bool PreviewWanted(int currentRow, int lastPreviewed, bool refreshWanted, bool navigationKeyHeld);

// Durations as the Length label and the timing question write them: under 5 seconds with two
// decimals ("2.50 seconds"), under a minute whole seconds ("12 seconds"), otherwise minutes and
// seconds with the short words ("3 min 7 sec").
std::string FormatDuration(double seconds);
// The music panel's third line: elapsed + " / " + length, both "mm:ss".
std::string SongProgressText(double elapsedSeconds, double lengthSeconds);
// "640 x 480 pixels".
std::string DimensionsText(int width, int height);
inline constexpr std::string_view kDimensionsNotAvailable = "N/A";

// The hosts of the preview, in the order a file's kind bits choose them. Picture covers the
// animated GIF control too (a GIF with frames plays, one without is a still).
enum class PreviewHost { None, Picture, Imaging, MediaPlayer, Flash, RealPlayer };

// The next host for a file of kind bits `mask`, skipping the hosts that already failed for this
// slide; None when nothing is left.
PreviewHost ChoosePreviewHost(int mask, const std::set<PreviewHost>& failed);

// Why a component could not show the slide: it was tried at start-up and is not there, or the
// start-up setting kept it from loading.
enum class ComponentFailure { NotSupported, NotLoaded };
enum class PreviewComponent { MediaPlayer, Flash, RealPlayer, WebPage, Svg, Imaging };
struct FailedComponent {
    PreviewComponent component;
    ComponentFailure failure = ComponentFailure::NotSupported;
};
// The component of a host choice (None and Picture have none).
bool ComponentOf(PreviewHost host, PreviewComponent& component);

// The texts of the failed components in their fixed order (Media Player, Flash, RealPlayer, web
// page, SVG, Imaging), each block ending with a line of 25 hyphens; with none, "The file format
// is not supported." and "Preview is not available.". Lines end with CR LF.
std::string HostFailureText(const std::vector<FailedComponent>& failed);

// Failures of the file itself: "  File not found. ", "  Invalid File. " or the error's own
// description, then CR LF and " Preview not available ".
enum class FileFailure { NotFound, Invalid, Other };
std::string FileFailureText(FileFailure failure, std::string_view description = {});

// The question after a slide file was not found.
inline constexpr std::string_view kLocateQuestion =
    "File not found.\r\nDo you want to locate it yourself?";

// "Auto-Convert Large Bitmaps to JPEG": a ".bmp" of more than 5000 bytes gets a JPEG copy.
bool WantsJpegCopy(std::string_view extension, long long bytes, bool optionOn);
// Files of the imaging kinds that no picture reader takes by name (kind bit 2 without bit 1)
// are shown from a bitmap copy.
bool WantsImagingCopy(int mask);

}  // namespace tess::maker
