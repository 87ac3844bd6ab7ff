// The player window (objectName "frmScreenSaver"): black, borderless, full screen and top-most,
// or inside another program's X11 window. It owns the slideshow engine, forwards its 100 ms timer,
// keys, mouse and command-bar buttons to it, and carries out what the engine asks of the screen
// (SlideshowView): the slide area (hosts, background, caption, transition), the command bar and
// the cursor. Everything else comes in as ShowServices, so that the player program and the
// maker's test run host the same window; when the show ends it emits Unloaded and closes, and
// what happens to the process is the host's business.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "player/engine/random_source.h"
#include "player/engine/slideshow_engine.h"
#include "player/engine/slideshow_view.h"
#include "player/window/running_show.h"
#include "player/window/show_services.h"

namespace tess::render {
class SlideArea;
}

namespace tess {

class CommandBarWidget;

class ScreensaverWindow : public QWidget, public SlideshowView, public RunningShow {
    Q_OBJECT

  public:
    ScreensaverWindow(ShowServices services, ShowWindowOptions options);
    ~ScreensaverWindow() override;

    // The window load: hosts, cursor, placement, the command bar, the engine's load, then the
    // timer. False when the window could not be shown (the preview window is gone).
    bool LoadAndShow();

    SlideshowEngine& Engine() { return *engine_; }
    CommandBarWidget* CommandBar() const { return commandBar_; }
    QWidget* SlideArea() const;
    bool CursorHidden() const { return cursorHidden_; }

    // SlideshowView
    void HideAllHosts(bool stopAll) override;
    void SetupProperties(const SlideRow& slide, const std::string& backPictureFile) override;
    HostLoad LoadHost(const SlideRow& slide, const std::string& mediaFile,
                      HostLoadFlags flags) override;
    int CurrentHostKind() const override;
    bool FlashClipEnded() override;
    void PrepareHost(const SlideRow& slide, const std::function<std::string()>& readMedia,
                     HostLoadFlags flags) override;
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

  signals:
    // The show has ended and the window unloaded itself; it closes (and is deleted when
    // WA_DeleteOnClose is set) right after.
    void Unloaded();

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

    ShowServices services_;
    const ShowWindowOptions options_;
    bool embedded_ = false;

    SeededRandom random_;
    std::unique_ptr<SlideshowEngine> engine_;

    render::SlideArea* slideArea_ = nullptr;
    CommandBarWidget* commandBar_ = nullptr;
    QPoint barPlace_;
    QTimer tickTimer_;

    bool cursorHidden_ = false;
    std::optional<QPoint> cursorBeforeShow_;
    bool configureOpen_ = false;
    bool unloaded_ = false;
};

}  // namespace tess
