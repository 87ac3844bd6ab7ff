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

// The conversion of a large bitmap to JPEG: a converted copy's path, or nothing.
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
    // `totalItems` is the item count of both lists, for progress. `convert` is used only when
    // `autoConvert` is on; it may be empty.
    BuildListWriter(PayloadWriter& writer, PayloadIndexLines& index, BuildQuestions& questions,
                    BuildProgress& progress, long long totalItems, bool autoConvert,
                    JpegConverter convert);

    // Writes every item of the list in order: its index line, and its bytes appended to the
    // output. An item whose file does not exist is left out and listed; unless the user ticked
    // the box earlier in this build, a question asks whether to go on (No cancels). The slide
    // pass also sets TempName (field 28) of slides whose converted copy it stores, the
    // background pass ExtraValue1 (field 31).
    ListPassResult CreateSSFile(std::vector<Record>& list, ListPass pass);

    const StoredCounts& Stored() const { return stored_; }

  private:
    std::optional<std::string> SourcePath(Record& item, ListPass pass);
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
