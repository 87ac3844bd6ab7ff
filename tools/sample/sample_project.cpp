/*
 * Builds the sample project document from the generated media and saves it as a project file.
 * WriteSampleProject writes the media under folder/media first, because SampleProject reads their
 * sizes to fill the slide and song records. MediaSlide sets what the three media slides share;
 * each slide then sets its own timing, caption, background and transition. The blank slide is
 * built by hand, and slides are numbered only after all are added.
 */
#include "tools/sample/sample_project.h"

#include <filesystem>

#include "common/project_file.h"
#include "common/record_text.h"
#include "common/records.h"
#include "common/text.h"
#include "tools/sample/sample_media.h"

namespace tess::sample {

namespace {

// Packs a colour with red lowest: (20, 20, 60) gives 20 + 5120 + 3932160 = 3937300.
std::string ColorValue(int r, int g, int b) {
    return std::to_string(r + g * 256 + b * 65536);
}

Record MediaSlide(const std::string& folder, const std::string& name) {
    Record slide = MakeSlideRecord();
    std::filesystem::path path = std::filesystem::path(folder) / name;
    // file_size throws std::filesystem::filesystem_error when the file is missing, so the media
    // must be written before the document is built.
    auto bytes = static_cast<long long>(std::filesystem::file_size(path));
    slide[kSlideName] = name;
    slide[kSlideFolder] = folder;
    slide[kSlideSize] = FormatSize(bytes);
    slide[kSlideSizeValue] = std::to_string(bytes);
    slide[kSlideModified] = "2026-12-13 09:00:00";
    // The type text is the upper-cased extension followed by " file", as in "BMP file".
    slide[kSlideType] = ToUpperAscii(ExtensionOf(name)) + " file";
    slide[kSlideSizeSetting] = std::to_string(sizeOriginal);
    slide[kSlideX] = std::to_string(posCenter);
    slide[kSlideY] = std::to_string(posCenter);
    slide[kSlideCaptionPositionX] = std::to_string(posCenter);
    slide[kSlideCaptionPositionY] = std::to_string(posBottom);
    slide[kSlideFont] = "DejaVu Sans";
    slide[kSlideFontSize] = "20";
    slide[kSlideFontColor] = ColorValue(255, 255, 255);
    slide[kSlideFontEffects] = std::to_string(fontBold | fontOwnWindow);
    return slide;
}

}  // namespace

ProjectDocument SampleProject(const std::string& mediaFolder) {
    SampleMediaNames names;
    ProjectDocument document;
    auto& slides = document.project.slides;

    Record sunrise = MediaSlide(mediaFolder, names.sunrise);
    sunrise[kSlideTime] = "5";
    sunrise[kSlideMessage] = EscapeCaption("Good morning");
    sunrise[kSlideBackColor] = ColorValue(20, 20, 60);
    sunrise[kSlideBackColor2] = ColorValue(200, 120, 40);
    sunrise[kSlideShape] = std::to_string(shapeCircle);
    sunrise[kSlideExtraValue0] = "Blinds - horizontal";
    slides.push_back(sunrise);

    Record lake = MediaSlide(mediaFolder, names.lake);
    lake[kSlideTime] = "5";
    // The caption passes through EscapeCaption with its line break written as CR LF.
    lake[kSlideMessage] = EscapeCaption("A lake; calm water\r\nand a second line");
    lake[kSlideMarquee] = std::to_string(marqueeLeft + 10);
    lake[kSlideBackPicture] = mediaFolder + "/" + names.backdrop;
    lake[kSlideBackPictureSize] = "2";
    // Replaces the size setting that MediaSlide gave.
    lake[kSlideSizeSetting] = std::to_string(sizeStretch + sizeProportional);
    lake[kSlideWidth] = "80";
    lake[kSlideExtraValue0] = "Wipe right";
    slides.push_back(lake);

    Record spinner = MediaSlide(mediaFolder, names.spinner);
    spinner[kSlideTime] = "4";
    spinner[kSlideMessage] = EscapeCaption("An animated GIF & its frames");
    spinner[kSlideBackColor] = ColorValue(0, 0, 0);
    spinner[kSlideBackColor2] = ColorValue(0, 90, 120);
    spinner[kSlideShape] = std::to_string(shapeVerticalLine | shapeMirror);
    spinner[kSlideExtraValue0] = "Random";
    slides.push_back(spinner);

    // Not built through MediaSlide, since there is no file to measure. tessinfo's extraction
    // recognises this name and folder pair as a blank slide and skips it.
    Record blank = MakeSlideRecord();
    blank[kSlideName] = std::string(kBlankName);
    blank[kSlideFolder] = std::string(kBlankFolder);
    blank[kSlideSize] = FormatSize(0);
    blank[kSlideSizeValue] = "0";
    blank[kSlideModified] = "2026-12-13 09:00:00";
    blank[kSlideType] = "Tessavue Blank";
    blank[kSlideTime] = "4";
    blank[kSlideMessage] = EscapeCaption("Made with Tessavue");
    blank[kSlideBackColor] = ColorValue(60, 0, 80);
    blank[kSlideBackColor2] = ColorValue(0, 0, 0);
    blank[kSlideShape] = std::to_string(shapeDiagonalUp);
    blank[kSlideCaptionPositionX] = std::to_string(posCenter);
    blank[kSlideCaptionPositionY] = std::to_string(posCenter);
    blank[kSlideFontSize] = "28";
    blank[kSlideFontColor] = ColorValue(255, 230, 120);
    blank[kSlideExtraValue0] = "Slide left";
    slides.push_back(blank);

    // Numbered from 1 in list order once every slide is in: sunrise 1, lake 2, spinner 3, blank 4.
    for (size_t i = 0; i < slides.size(); ++i)
        slides[i][kSlideNumber] = std::to_string(i + 1);

    Record song = MakeSongRecord();
    // Measured the same way as in MediaSlide, so this throws if the chime was not written.
    auto songBytes = static_cast<long long>(
        std::filesystem::file_size(std::filesystem::path(mediaFolder) / names.chime));
    song[kSongNumber] = "1";
    song[kSongName] = names.chime;
    song[kSongFolder] = mediaFolder;
    song[kSongSize] = FormatSize(songBytes);
    song[kSongSizeValue] = std::to_string(songBytes);
    song[kSongModified] = "2026-12-13 09:00:00";
    song[kSongType] = "WAV file";
    document.project.songs.push_back(song);

    ProjectOptions& options = document.options;
    options.Name = "Tessavue Sample";
    options.BusinessName = "Tessavue";
    options.WebSite = "https://tessavue.example.org";
    options.Email = "hello@tessavue.example.org";
    options.Address = "1 Sample Street\r\nSample Town";
    options.AdditionalInfo = "Made by scripts/run from media painted by code.";
    options.AllowScrolling = 1;
    options.AllowScrollingMusic = 1;
    options.ShuffleSlides = 1;
    options.ShuffleMusic = 1;
    options.OptionsOwner = "unknown";
    return document;
}

std::string WriteSampleProject(const std::string& folder) {
    namespace fs = std::filesystem;
    // Made absolute so the folder paths stored in the records do not depend on the working
    // directory. create_directories also makes the parent folder when it is missing.
    fs::path media = fs::absolute(fs::path(folder) / "media");
    fs::create_directories(media);
    WriteSampleMedia(media.string());
    ProjectDocument document = SampleProject(media.string());
    // The sample is written as the system would write it for a fresh user: nothing from the
    // user's own settings goes into it.
    auto store = MakeMemorySettingsStore();
    ProjectFileEnv env{*store, fs::absolute(folder).string(), nullptr};
    // The project file sits beside the media folder, not inside it; main prints the returned path.
    std::string path = (fs::absolute(folder) / "Sample.tvp").string();
    SaveFile(path, document, env);
    return path;
}

}  // namespace tess::sample
