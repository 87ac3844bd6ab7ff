// What every tab of the slide panel shares: the one slide being edited, the writes of its
// fields through the edit path, apply-to-all as one step, and the screen's twips per pixel.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/project_model.h"

namespace tess::maker {

class ProjectContext;

class SlideEditor : public QObject {
    Q_OBJECT

  public:
    explicit SlideEditor(ProjectContext& context, QObject* parent = nullptr);

    ProjectContext& Context() { return context_; }
    // The edited slide, nullptr unless exactly one slide is selected.
    const Record* Row() const;

    using Fields = std::vector<std::pair<int, std::string>>;
    // Writes the fields whose text differs from the row's, as one undo step named `name`.
    // `typing` merges the write into the previous one until typing pauses.
    void Write(const Fields& fields, const std::string& name, bool typing = false);
    // Changes every slide at once: one undo step.
    void ChangeAll(const std::function<void(std::vector<Record>&)>& change,
                   const std::string& name);

    double TwipsPerPixel() const { return twipsPerPixel_; }
    void SetTwipsPerPixel(double twips) { twipsPerPixel_ = twips; }
    std::string PixelsToTwips(int pixels) const;
    int TwipsToPixels(long long twips) const;

    // How long typing may pause and still belong to the same undo step.
    static constexpr int kTypingPauseMs = 1000;

  private:
    ProjectContext& context_;
    double twipsPerPixel_;
    QTimer typingPause_;
    int typingSession_ = 0;
};

}  // namespace tess::maker
