#include "common/project_model.h"

#include "common/records.h"

namespace tess {

// Builds empty records of each list's width, tells blank slides by their name and folder, and
// resets a document for a new project.
Record MakeSlideRecord() {
    return Record(kSlideFieldCount);
}

Record MakeSongRecord() {
    return Record(kSongFieldCount);
}

bool IsBlankSlide(const Record& slide) {
    // The size check comes first, so a short record never reads past its end.
    return slide.size() > kSlideFolder && slide[kSlideName] == kBlankName &&
           slide[kSlideFolder] == kBlankFolder;
}

void ClearForm(ProjectDocument& document) {
    document.project.slides.clear();
    document.project.songs.clear();
    document.fileSavedName.clear();

    ProjectOptions cleared;
    cleared.LoadFlash = document.options.LoadFlash;
    cleared.LoadRealPlayer = document.options.LoadRealPlayer;
    cleared.LoadMediaPlayer = document.options.LoadMediaPlayer;
    document.options = std::move(cleared);
}

}  // namespace tess
