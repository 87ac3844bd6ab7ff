/*
 * Provides the edit path shared by the slide panel's tabs. Each write copies the edited slide's
 * row, overwrites the given fields, and turns the difference into one undo step applied through
 * the project context. A typing-session counter gives typed writes a shared merge key. A
 * single-shot timer and every non-typing edit advance that counter.
 */
#include "maker/ui/properties/slide_editor.h"

#include <algorithm>
#include <cmath>

#include "common/records.h"
#include "maker/core/project_edit.h"
#include "maker/ui/models/project_context.h"
#include "platform/screen_metrics.h"

namespace tess::maker {

SlideEditor::SlideEditor(ProjectContext& context, QObject* parent)
    : QObject(parent), context_(context), twipsPerPixel_(tess::TwipsPerPixel()) {
    typingPause_.setSingleShot(true);
    typingPause_.setInterval(kTypingPauseMs);
    // When the pause elapses the session number moves on, so the next typed write gets a new merge
    // key and starts its own undo step.
    connect(&typingPause_, &QTimer::timeout, this, [this] { ++typingSession_; });
}

const Record* SlideEditor::Row() const {
    const int row = context_.EditedSlide();
    const auto& slides = context_.Document().project.slides;
    // A negative row means no single slide is being edited. An index past the end of the list is
    // treated the same way.
    if (row < 0 || static_cast<std::size_t>(row) >= slides.size())
        return nullptr;
    return &slides[static_cast<std::size_t>(row)];
}

void SlideEditor::Write(const Fields& fields, const std::string& name, bool typing) {
    const Record* row = Row();
    if (!row)
        return;
    Record changed = *row;
    // Rows saved with fewer fields are padded to the slide field count, so any slide field index
    // can be written.
    changed.resize(std::max<std::size_t>(changed.size(), kSlideFieldCount));
    for (const auto& [field, text] : fields)
        changed[static_cast<std::size_t>(field)] = text;
    const auto& slides = context_.Document().project.slides;
    EditStep step = ChangeRowStep(slides, ProjectList::Slides,
                                  static_cast<std::size_t>(context_.EditedSlide()), changed, name);
    // With no splices, nothing differs from the row, so nothing is applied and the typing session
    // is left as it was.
    if (step.splices.empty())
        return;
    if (typing) {
        step.mergeKey = "typing#" + std::to_string(typingSession_);
        typingPause_.start();
    } else {
        // Any other edit ends the typing run, so the next key starts a new undo step.
        ++typingSession_;
    }
    context_.Apply(std::move(step));
}

void SlideEditor::ChangeAll(const std::function<void(std::vector<Record>&)>& change,
                            const std::string& name) {
    const auto& slides = context_.Document().project.slides;
    std::vector<Record> changed = slides;
    change(changed);
    ++typingSession_;
    context_.Apply(
        ReorderStep(slides, ProjectList::Slides, std::move(changed), EditKind::Property, name));
}

std::string SlideEditor::PixelsToTwips(int pixels) const {
    // The product is rounded to the nearest twip; for example, at 15 twips per pixel, 100 pixels
    // becomes "1500".
    return std::to_string(std::llround(pixels * twipsPerPixel_));
}

int SlideEditor::TwipsToPixels(long long twips) const {
    const double pixels = static_cast<double>(twips) / twipsPerPixel_;
    // The clamp to plus or minus a billion before the int cast keeps a huge stored twips value
    // from overflowing.
    return static_cast<int>(std::clamp(std::round(pixels), -1e9, 1e9));
}

}  // namespace tess::maker
