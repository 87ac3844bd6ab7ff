// The player window `frmScreenSaver`: black, borderless, full screen and top-most, or inside
// another program's X11 window. It owns the slideshow engine, forwards its 100 ms timer, keys,
// mouse and command-bar buttons to it, and carries out what the engine asks of the screen
// (SlideshowView): the slide area (hosts, background, caption, transition), the command bar
// and the cursor.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "player/app/player_process.h"
#include "player/configure/running_show.h"
#include "player/engine/clock.h"
#include "player/engine/media_source.h"
#include "player/engine/random_source.h"
#include "player/engine/slideshow_engine.h"
#include "player/engine/slideshow_view.h"

namespace tess::render {
class SlideArea;
}

namespace tess {

class CommandBarWidget;

class frmScreenSaver : public QWidget, public SlideshowView, public RunningShow {
    Q_OBJECT

  public:
    // `smallPreview` is the X11 window to draw in, 0 for the full screen. `clock` replaces the
    // system timer (for tests and benchmarks that must not wait for it).
    frmScreenSaver(PlayerProcess& process, bool slideshow, std::uint32_t smallPreview,
                   const Clock* clock = nullptr);
    ~frmScreenSaver() override;

    // The window load: hosts, cursor, placement, the command bar, the engine's load, then the
    // timer. False when the window could not be shown (the preview window is gone).
    bool LoadAndShow();

    SlideshowEngine& Engine() { return *engine_; }
    CommandBarWidget* CommandBar() const { return picCMD_; }
    QWidget* SlideArea() const;

    // SlideshowView
    void HideAllHosts(bool stopAll) override;
    void SetupProperties(const SlideRow& slide, const std::string& backPictureFile) override;
    HostLoad LoadHost(const SlideRow& slide, const std::string& mediaFile) override;
    int CurrentHostKind() const override;
    bool FlashClipEnded() override { return false; }
    void HideSlideArea() override;
    void PlayTransition(bool skip) override;
    void ScrollCaption() override;
    void ShowCommandBar() override;
    void HideCommandBar() override;
    bool CommandBarOnScreen() const override;
    void RaiseCommandBar() override;
    void FocusCommandBar() override;
    void ExpandCommandBar() override;
    void SetCommandBarLine(int line, const std::string& text) override;
    CursorPoint CursorPosition() const override;
    void SetCursorVisible(bool visible) override;
    void ShowConfigureDialog() override;
    void Unload() override;

    // RunningShow
    void SetConfigureOpen(bool open) override { configureOpen_ = open; }
    void SetMuted(bool muted) override { engine_->SetMuted(muted); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void CreateHosts();
    void PlaceWindow();
    void ParkCursor();
    void PlaceCommandBar();
    void OnTimer();
    void FollowHostWindow();
    void ShowFailureReport();
    bool FullScreenScreensaver() const;

    PlayerProcess& process_;
    const bool slideshow_;
    const std::uint32_t smallPreview_;
    bool embedded_ = false;

    SystemClock systemClock_;
    const Clock& clock_;
    SeededRandom random_;
    std::unique_ptr<ExtractedMedia> media_;
    std::unique_ptr<SlideshowEngine> engine_;

    render::SlideArea* picPreview_ = nullptr;
    CommandBarWidget* picCMD_ = nullptr;
    QPoint barPlace_;
    QTimer tmr_;

    bool cursorHidden_ = false;
    std::optional<QPoint> cursorBeforeShow_;
    bool configureOpen_ = false;
    bool unloaded_ = false;
};

}  // namespace tess
