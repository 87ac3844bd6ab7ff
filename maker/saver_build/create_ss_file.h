// CreateSSFile: appends one list's media to a build's output and collects its index lines. One
// BuildListWriter serves the three passes of a build (slides, songs, background pictures), so
// that the running count and the missing-file question's state carry from one pass to the next.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/project_model.h"
#include "maker/saver_build/build_progress.h"
#include "maker/saver_build/build_questions.h"
#include "player/payload/payload_text.h"
#include "player/payload/payload_writer.h"

namespace tess {

enum class ListPass { Slides, Songs, BackPictures };

// "Auto-Convert Large Bitmaps to JPEG": the conversion of a large bitmap to JPEG, a converted
// copy's path or nothing. The maker's JPEG copies fill it; without one the option is not
// applied (see BuildContext).
using JpegConverter = std::function<std::optional<std::string>(const std::string& picturePath)>;

struct ListPassResult {
    bool cancelled = false;  // the user stopped the build
    std::string missing;     // one MissingLine per item left out
};

struct StoredCounts {
    int slides = 0;  // slide lines written, blank slides included
    int songs = 0;
    int backPictures = 0;
};

class BuildListWriter {
  public:
    // `totalItems` is the item count of both lists, for progress. Converted copies are used only
    // when `autoConvert` is on and `convert` is given: a copy is trusted only where the maker
    // can make them.
    BuildListWriter(PayloadWriter& writer, PayloadIndexLines& index, BuildQuestions& questions,
                    BuildProgress& progress, long long totalItems, bool autoConvert,
                    JpegConverter convert);

    // Writes every item of the list in order: its index line, and its bytes appended to the
    // output. An item whose file does not exist is left out and listed; unless the user ticked
    // the box earlier in this build, a question asks whether to go on (No cancels). The slide
    // pass also sets TempName (field 28) of slides whose converted copy it stores, the
    // background pass ExtraValue1 (field 31). A slide line carries TempName only when the bytes
    // stored for it are that copy: the player shows such a slide with the picture host, which
    // must never happen to the original media.
    ListPassResult CreateSSFile(std::vector<Record>& list, ListPass pass);

    const StoredCounts& Stored() const { return stored_; }

  private:
    struct Source {
        std::string path;
        bool convertedCopy = false;  // a copy made by the conversion, not the media itself
    };
    std::optional<Source> SourceOf(Record& item, ListPass pass);
    bool StopRequested();
    void ReportProgress(size_t position, size_t listSize);

    PayloadWriter& writer_;
    PayloadIndexLines& index_;
    BuildQuestions& questions_;
    BuildProgress& progress_;
    long long totalItems_;
    bool autoConvert_;
    JpegConverter convert_;
    long long runningCount_ = 0;
    bool askAboutMissing_ = true;
    StoredCounts stored_;
};

}  // namespace tess
