// The project as plain data: the slide and song lists, the project options and the state of the
// project being edited. The maker's list views mirror these lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tess {

// One slide (kSlideFieldCount fields) or song (kSongFieldCount fields); field 0 is the "#" text.
using Record = std::vector<std::string>;

Record MakeSlideRecord();  // every field empty
Record MakeSongRecord();

// A slide without media: only background and caption.
bool IsBlankSlide(const Record& slide);

struct Project {
    std::vector<Record> slides;
    std::vector<Record> songs;
};

struct ProjectOptions {
    std::string Name;
    std::string BusinessName;
    std::string WebSite;
    std::string Email;
    std::string Phone;
    std::string Address;         // real CR LF pairs
    std::string AdditionalInfo;  // real CR LF pairs
    int16_t AllowScrolling = 0;
    int16_t AllowScrollingMusic = 0;
    int16_t ShuffleSlides = 0;
    int16_t ShuffleMusic = 0;
    std::string Logo;
    // True = the player loads the component.
    bool LoadFlash = true;
    bool LoadRealPlayer = true;
    bool LoadMediaPlayer = true;
    int16_t FileType =
        -1;  // 0 screensaver, 1 slideshow, -1 not built since the project was cleared
    // Empty: the project has no options of its own and the stored defaults stand in for them.
    std::string OptionsOwner;
};

// The project being edited, with where it was last saved to or loaded from.
struct ProjectDocument {
    Project project;
    ProjectOptions options;
    std::string fileSavedName;  // empty for a new project
    bool saved = true;          // nothing changed since the last load or save
};

// New project: both lists and the file name emptied, options reset. The component flags stay:
// they follow what the maker loaded at start-up, not the project.
void ClearForm(ProjectDocument& document);

}  // namespace tess
