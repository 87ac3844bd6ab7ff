// The slide and song records: field numbers, the enumerations stored in them, the marker lines
// of project files and payloads, and the escape tokens that keep ";" and line breaks out of
// free text. Maker, build, player and tools all read and write records through these names.
#pragma once

#include <array>
#include <string_view>

namespace tess {

enum SlideField : int {
    kSlideNumber = 0,  // "#"
    kSlideName = 1,
    kSlideFolder = 2,
    kSlideSize = 3,
    kSlideSizeValue = 4,
    kSlideModified = 5,
    kSlideType = 6,
    kSlideBackPicture = 7,
    kSlideBackColor = 8,
    kSlideBackColor2 = 9,
    kSlideShape = 10,
    kSlideResolution = 11,
    kSlideSound = 12,
    kSlideTime = 13,
    kSlideMessage = 14,
    kSlideMarquee = 15,
    kSlideWidth = 16,
    kSlideHeight = 17,
    kSlideX = 18,
    kSlideY = 19,
    kSlideSizeSetting = 20,
    kSlideCaptionPositionX = 21,
    kSlideCaptionPositionY = 22,
    kSlideFont = 23,
    kSlideFontSize = 24,
    kSlideFontColor = 25,
    kSlideFontColor2 = 26,
    kSlideFontEffects = 27,
    kSlideTempName = 28,
    kSlideBackPictureSize = 29,
    kSlideExtraValue0 = 30,
    kSlideExtraValue1 = 31,
    // 32 to 39: ExtraValue2 to ExtraValue9, reserved.
    kSlideOffset = 40,      // payload only: media offset in the built file
    kSlideFailedMark = 41,  // player memory only: "F" once the slide failed
};

enum SongField : int {
    kSongNumber = 0,
    kSongName = 1,
    kSongFolder = 2,
    kSongSize = 3,
    kSongSizeValue = 4,
    kSongModified = 5,
    kSongType = 6,
    kSongReserved = 7,
    kSongOffset = 8,      // payload only
    kSongFailedMark = 9,  // player memory only
};

inline constexpr int kSlideFieldCount = 40;         // in a project file
inline constexpr int kSongFieldCount = 8;           // in a project file
inline constexpr int kPayloadSlideFieldCount = 41;  // with the offset
inline constexpr int kPayloadSongFieldCount = 9;    // with the offset
inline constexpr int kBackgroundFieldCount = 4;     // number, path, size, offset
inline constexpr int kPlayerSlideFieldCount = 42;   // with the failure mark
inline constexpr int kPlayerSongFieldCount = 10;

// The maker's column headers, field 0 to 39.
extern const std::array<std::string_view, kSlideFieldCount> kSlideFieldNames;
extern const std::array<std::string_view, kSongFieldCount> kSongFieldNames;

inline constexpr std::string_view kListEndLine = "*";
inline constexpr std::string_view kMusicMarker = "Corvanel LLC - Pictavion - Music starts";
inline constexpr std::string_view kBackPictureMarker =
    "Corvanel LLC - Pictavion - BackPicture starts";
inline constexpr std::string_view kOptionsMarker = "Corvanel LLC - Pictavion - Options starts";
inline constexpr std::string_view kEndLinePrefix = "END OF Screensaver";

inline constexpr std::string_view kBlankName = "Blank";
inline constexpr std::string_view kBlankFolder = "N/A";
inline constexpr std::string_view kBlankMediaPath = "N/A/Blank";
inline constexpr std::string_view kFinishClipTime = "-1";
inline constexpr long long kFinishClipMarker = 1000000000;  // what the player holds for "-1"
inline constexpr std::string_view kDefaultSlideTime = "6";

// Escape tokens for free text.
inline constexpr std::string_view kSemicolonToken = "{[*VB-cHaRsEmI_COloN*ASC-59*]}";
inline constexpr std::string_view kLineBreakToken = "|*{!VBCRLF!}*ASC-13*|";
inline constexpr std::string_view kShortLineBreakToken = "|*{!VBCRLF!}*|";
inline constexpr std::string_view kCrLf = "\r\n";

// Position codes (X, Y and the caption's position fields).
enum PositionCode : long long {
    posCenter = 65536,
    posTop = 131072,
    posBottom = 262144,
    posLeft = 524288,
    posRight = 1048576,
    posRandom = 2097152,
    posKeep = 4194304,
};

// Size setting values (field 20).
enum SizeSetting : long long {
    sizeCustom = 0,
    sizeOriginal = 1,
    sizeTile = 2,
    sizeStretch = 8,
    sizeProportional = 4,
    sizeKeep = 32,
};

// Media kind bits.
enum MediaKind : int {
    kindNone = 0,
    kindPicture = 1,
    kindImaging = 2,
    kindMediaPlayer = 4,
    kindWebPage = 8,
    kindFlash = 16,
    kindRealPlayer = 32,
    kindGIF = 64,
    kindQuickTime = 128,
    kindVector = 256,
    kindBlank = 512,
};

// Gradient shapes (field 10), one shape value plus the mirror flag.
enum ShapeFlag : int {
    shapeVerticalLine = 1,
    shapeHorizontalLine = 2,
    shapeCircle = 4,
    shapeRectangle = 16,
    shapeCornerTopLeft = 128,
    shapeCornerTopRight = 256,
    shapeCornerBottomLeft = 512,
    shapeCornerBottomRight = 1024,
    shapeDiagonalUp = 2048,
    shapeDiagonalDown = 4096,
    shapeMirror = 65536,
};

// Caption font flags (field 27).
enum FontEffect : int {
    fontBold = 1,
    fontItalic = 2,
    fontStrikethrough = 4,
    fontUnderline = 8,
    fontOwnWindow = 16,
};

// Caption scrolling (field 15).
enum MarqueeCode : long long {
    marqueeLeft = 524288,
    marqueeRight = 1048576,
    marqueeUp = 131072,
    marqueeDown = 262144,
    marqueeRandom = 2097152,
};

// Transition effect names (field 30) in list order; compared without regard to case.
inline constexpr std::array<std::string_view, 24> kTransitionNames = {"None (default)",
                                                                      "Random",
                                                                      "Blinds - horizontal",
                                                                      "Blinds - vertical",
                                                                      "Blocks - random",
                                                                      "Blocks S-shape",
                                                                      "Blocks S-shape reversed",
                                                                      "Comb accross",
                                                                      "Comb down",
                                                                      "Shape Box",
                                                                      "Shape Plus",
                                                                      "Slide down",
                                                                      "Slide down left",
                                                                      "Slide down right",
                                                                      "Slide left",
                                                                      "Slide right",
                                                                      "Slide up",
                                                                      "Slide up left",
                                                                      "Slide up right",
                                                                      "Slideshow",
                                                                      "Wipe down",
                                                                      "Wipe left",
                                                                      "Wipe right",
                                                                      "Wipe up"};

inline constexpr std::array<std::string_view, 10> kMarqueeNames = {
    "None (default)", "Random",           "Scroll left",       "Scroll right",
    "Scroll down",    "Scroll down left", "Scroll down right", "Scroll up",
    "Scroll up left", "Scroll up right"};

}  // namespace tess
