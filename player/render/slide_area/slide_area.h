// The slide area `picPreview` of the player window and of the editor's preview, at any size:
// it paints the slide's background and its caption behind the slide, holds the media hosts and
// the caption in front (opaque, or shaped to its letters), sizes and places the loaded host,
// shows the not-available label, runs the transition from the old slide's picture and scrolls
// the caption. The owner calls it in the engine's order: HideAllHosts, SetupProperties,
// LoadHost, PlayTransition, then ScrollCaption on each tick.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "player/payload/payload_tables.h"
#include "player/render/geometry/background_plan.h"
#include "player/render/geometry/caption_scroll.h"
#include "player/render/geometry/caption_style.h"
#include "player/render/geometry/host_sizing.h"
#include "player/render/hosts/host_set.h"
#include "player/render/paint/transition_player.h"

class QLabel;
class QTimer;

namespace tess::render {

class CaptionBox;
class TransitionOverlay;

struct SlideAreaOptions {
    ComponentChoice components;
    bool previewMode = false;  // the display settings' small window
    QSize screen;              // the real screen in pixels (preview scaling, "whole window")
    QString companyLine = "Tessavue";
    UniformRandom random;    // random places, directions and effects; the clock's when empty
    MonotonicSeconds clock;  // times the transitions; the steady clock when empty
};

// Pixels and twips: the slide area works at 15 twips a pixel.
inline constexpr double kTwipsPerPixel = 15.0;

class SlideArea : public QWidget {
  public:
    // Made as a child of `window`, hidden, covering it.
    SlideArea(QWidget* window, SlideAreaOptions options);
    ~SlideArea() override;

    HostSet& Hosts() { return *hosts_; }
    const std::string& FailedControls() const { return hosts_->FailedControls(); }

    // Keeps a picture of what is on screen for the transition, hides the area and its
    // elements, stops and hides every host. With `stopAll` the picture is dropped too.
    void HideAllHosts(bool stopAll);
    void SetupProperties(const SlideRow& slide, const std::string& backPictureFile);
    // False when nothing could show the file: the not-available label is shown instead.
    // `muted` silences a clip; `playOnce` plays it once, for a slide that ends with its clip.
    bool LoadHost(const SlideRow& slide, const std::string& mediaFile, bool muted, bool playOnce);
    int CurrentHostKind() const { return hosts_->CurrentHostKind(); }
    // Runs the slide's transition (its `ExtraValue0`) from the old slide's picture; shows the
    // area at once with `skip`. `keepAbove` (the command bar) stays above the covers.
    void PlayTransition(bool skip, QWidget* keepAbove = nullptr);
    bool TransitionRunning() const;
    // Ends a running transition at its end step.
    void FinishTransition();
    void ScrollCaption();

    // Called when the shown host's clip played to its end.
    std::function<void()> ClipFinished;

    // For tests and the window: the old slide's picture and the front caption element.
    const QImage& OldSlide() const { return oldSlide_; }
    QWidget* FrontCaption() const;
    QLabel* NotAvailableLabel() const { return lblPreview_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PaintBackgroundImage();
    void ApplyCaption();
    void PlaceHost(MediaHost& host, const SlideRow& slide);
    void ShowNotAvailable(const QString& reason);
    void OnTransitionTick();
    std::optional<PreviewScale> Preview() const;

    SlideAreaOptions options_;
    std::unique_ptr<HostSet> hosts_;
    QLabel* lblPreview_;
    CaptionBox* frontCaption_;
    TransitionOverlay* overlay_;
    QTimer* transitionTimer_;
    std::unique_ptr<TransitionPlayer> transition_;
    QWidget* keepAbove_ = nullptr;

    QImage plainBackground_;  // the background alone
    QImage background_;       // with the caption behind
    QImage captionPicture_;   // the caption behind, for scrolling
    QImage backPicture_;
    BackgroundPlan plan_;
    BackgroundMemory memory_;
    CaptionStyle caption_;
    QRect behindCaption_;  // pixels
    SlideRow slide_{};
    std::map<int, HostState> hostStates_;  // per kind, twips
    RandomScrollMemory scrollMemory_;
    QImage oldSlide_;
};

}  // namespace tess::render
