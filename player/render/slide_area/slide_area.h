// The slide area `picPreview` of the player window and of the editor's preview, at any size:
// it paints the slide's background and its caption behind the slide, holds the media hosts and
// the caption in front (opaque, or shaped to its letters), sizes and places the loaded host,
// shows the not-available label, keeps the old slide's picture on the window while the next
// is prepared, runs the transition from it and scrolls the caption. The owner calls it in the
// engine's order: HideAllHosts, SetupProperties, LoadHost, PlayTransition, then ScrollCaption
// on each tick. Sizes and places are twips at the screen's logical resolution.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "player/engine/slideshow_view.h"
#include "player/payload/payload_tables.h"
#include "player/render/geometry/background_plan.h"
#include "player/render/geometry/caption_scroll.h"
#include "player/render/geometry/caption_style.h"
#include "player/render/geometry/host_sizing.h"
#include "player/render/geometry/transition_effects.h"
#include "player/render/hosts/host_set.h"
#include "player/render/paint/transition_player.h"

class QLabel;
class QTimer;

namespace tess::render {

class CaptionBox;
class StillCover;
class TransitionOverlay;

struct SlideAreaOptions {
    ComponentChoice components;
    bool previewMode = false;  // the display settings' small window
    QSize screen;              // the real screen in pixels (preview scaling, "whole window")
    QString companyLine = "Tessavue";
    UniformRandom random;    // random places, directions and effects; the clock's when empty
    MonotonicSeconds clock;  // times the transitions; the steady clock when empty
};

// A clip host's first frame is waited for this long before a transition pictures the new
// slide; a clip still without one is pictured with the background in its place.
inline constexpr int kFirstFrameWaitMs = 300;

class SlideArea : public QWidget {
  public:
    // Made as a child of `window`, hidden, covering it.
    SlideArea(QWidget* window, SlideAreaOptions options);
    ~SlideArea() override;

    HostSet& Hosts() { return *hosts_; }
    // The real screen changed size (the editor's display size); the owner resizes the area.
    void SetScreen(QSize screen) { options_.screen = screen; }
    const std::string& FailedControls() const { return hosts_->FailedControls(); }
    // The current host's polled end test (Flash): its clip shows its last frame.
    bool CurrentClipAtEnd() const { return hosts_->Current() && hosts_->Current()->ClipAtEnd(); }

    // Keeps a picture of what is on screen on the window and for the transition, hides the area
    // and its elements, stops and hides every host. With `stopAll` the picture is dropped too.
    void HideAllHosts(bool stopAll);
    // Hides the area, keeping its hosts as they are and its picture on the window (the same
    // slide is shown again).
    void HideSlideArea();
    void SetupProperties(const SlideRow& slide, const std::string& backPictureFile);
    // Failed when nothing can show the file: the not-available label is shown instead.
    // NotShown when the host that should play it failed this time. StillPicture tells the
    // caller that the slide has no clip to finish. `muted` silences a clip; `playOnce` plays it
    // once, for a slide that ends with its clip. `kinds` are the host kinds to try (the editor
    // tries its hosts one by one); 0 for the file's own kinds.
    HostLoad LoadHost(const SlideRow& slide, const std::string& mediaFile, bool muted,
                      bool playOnce, int kinds = 0);
    // Loads the media of the slide that comes next ahead, where its host can (Flash), so that
    // its LoadHost shows it at once. `readMedia` gives the media's bytes and is called only
    // then; the flags are LoadHost's.
    void PrepareHost(const SlideRow& slide, const std::function<QByteArray()>& readMedia,
                     bool muted, bool playOnce);
    int CurrentHostKind() const { return hosts_->CurrentHostKind(); }
    // Run between the slices of a clip host's wait for its decoder (see HostRequest); the
    // editor keeps its window alive with it, the player leaves it empty.
    void SetLoadWait(std::function<void()> wait) { loadWait_ = std::move(wait); }
    // Runs the slide's transition (its `ExtraValue0`) from the old slide's picture; shows the
    // area at once with `skip`. `keepAbove` (the command bar) stays above the covers. A call
    // while a transition runs starts nothing: with `skip` it ends the running one.
    void PlayTransition(bool skip, QWidget* keepAbove = nullptr);
    bool TransitionRunning() const;
    // Ends a running transition at its end step.
    void FinishTransition();
    void ScrollCaption();

    // Called when the shown host's clip played to its end.
    std::function<void()> ClipFinished;

    // Twips a pixel at the area's screen: 1440 / its logical dots per inch.
    double TwipsPerPixel() const;

    // For tests: the old slide's picture, the front caption element, the running transition.
    const QImage& OldSlide() const { return oldSlide_; }
    QWidget* FrontCaption() const;
    QLabel* NotAvailableLabel() const { return lblPreview_; }
    // Where the caption stands (in front or behind), pixels; empty without a caption.
    QRect CaptionRect() const;
    const TransitionPlayer* RunningTransition() const { return transition_.get(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PaintBackgroundImage();
    void ApplyCaption();
    void PlaceHost(MediaHost& host, const SlideRow& slide);
    // The state of `host`'s kind before it is placed for a slide.
    HostState StateBeforePlacing(MediaHost& host);
    // What the slide's fields make of the host's size and place from `state`; none when they ask
    // for nothing.
    std::optional<HostLayout> LayoutFor(int kind, const SlideRow& slide, const HostState& state,
                                        QSize naturalPixels, const UniformRandom& random) const;
    void ShowNotAvailable(const QString& reason);
    void OnTransitionTick();
    std::optional<PreviewScale> Preview() const;
    void KeepOldSlide();
    QImage NewSlidePicture();
    Rect ToTwips(const QRect& rect) const;
    QRect ToPixels(const Rect& rect) const;
    Size TwipsOf(QSize size) const;

    SlideAreaOptions options_;
    std::unique_ptr<HostSet> hosts_;
    QLabel* lblPreview_;
    CaptionBox* frontCaption_;
    TransitionOverlay* overlay_;
    StillCover* stillCover_;
    QTimer* transitionTimer_;
    std::unique_ptr<TransitionPlayer> transition_;
    TransitionGate gate_;
    QWidget* keepAbove_ = nullptr;

    QImage plainBackground_;  // the background alone
    QImage background_;       // with the caption behind
    QImage captionPicture_;   // the caption behind, for scrolling
    QImage backPicture_;
    BackgroundPlan plan_;
    BackgroundPlan painted_;  // the last plan that painted, for painting again at a new size
    BackgroundMemory memory_;
    CaptionStyle caption_;
    QRect behindCaption_;  // pixels
    Point captionTwips_;   // the scrolling caption's place; pixels are rounded from it
    SlideRow slide_{};
    std::map<int, HostState> hostStates_;          // per kind, twips
    std::map<int, const QWidget*> placedWidgets_;  // per kind, the widget placed last
    RandomScrollMemory scrollMemory_;
    QImage oldSlide_;
    std::function<void()> loadWait_;
};

}  // namespace tess::render
