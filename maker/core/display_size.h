// The simulated screen of the preview pane: the five fixed sizes, the custom size typed by the
// user and the caption of the remembered custom item ("&6- 1152 x 864").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tess::maker {

struct DisplaySize {
    int width = 640;
    int height = 480;
    bool operator==(const DisplaySize&) const = default;
};

inline constexpr int kFixedDisplaySizes = 5;
inline constexpr int kCustomDisplayIndex = 6;  // the stored "ScreenSize" of the custom item
// The largest side the preview picture is made for; larger answers are clamped to it, so that a
// typing slip cannot ask for gigabytes.
inline constexpr int kLargestDisplaySide = 4096;

// Index 0 to 4: 640 x 480 ... 1600 x 1200.
DisplaySize FixedDisplaySize(int index);
// "&1- 640 x 480 (recommended)", "&2- 800 x 600", ...
std::string FixedDisplayCaption(int index);

// The user's answer split at the first "x" (any case), else the first ",", ";", ":" or "/".
// nullopt when there is no separator, a side is not a number, or a side is below 1; sides over
// kLargestDisplaySide are clamped to it.
std::optional<DisplaySize> ParseCustomDisplaySize(std::string_view answer);

std::string CustomDisplayCaption(const DisplaySize& size);  // "&6- W x H"
// The size read back from a stored caption; nullopt when it does not hold one.
std::optional<DisplaySize> SizeFromCustomCaption(std::string_view caption);

}  // namespace tess::maker
