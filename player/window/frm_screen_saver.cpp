/*
 * Runs one show in a top-level window: it builds the engine from the process's tables, media,
 * music, clock, settings and a seeded random source, then LoadAndShow creates the slide area and
 * optional command bar, places the window or embeds it in the host window, loads the engine and
 * starts the 100 ms tick. Keys, mouse and bar buttons go to the engine, and the engine calls back
 * through the SlideshowView methods to drive the slide area, bar and cursor. barPlace_ remembers
 * where the bar belongs while it is parked off screen. Unload tears everything down once, whether
 * the engine or a close event asks.
 */
#include "player/window/frm_screen_saver.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "common/records.h"
#include "common/trace_log.h"
#include "platform/mci/gstreamer_mci.h"
#include "platform/message_box.h"
#include "platform/x11_window.h"
#include "player/configure/frm_configure.h"
#include "player/payload/failure_report.h"
#include "player/payload/payload_reader.h"
#include "player/render/slide_area/slide_area.h"
#include "player/window/command_bar_widget.h"
#include "player/window/frm_shutdown.h"
#include "player/window/window_font.h"

namespace tess {

namespace {

constexpr int kTickMs = 100;
// A hidden bar is moved this many pixels past the window's bottom-right corner, so its x is never
// below the width.
constexpr int kBarOffScreen = 10;

// The show's key codes; every other key is just activity.
int ShowKeyCode(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Escape:
            return keyEscape;
        case Qt::Key_Left:
            return keyLeft;
        case Qt::Key_Up:
            return keyUp;
        case Qt::Key_Right:
            return keyRight;
        case Qt::Key_Down:
            return keyDown;
        default:
            // Other keys below 0x100 pass through unchanged; Qt's special keys have larger codes
            // and become 0.
            return qtKey < 0x100 ? qtKey : 0;
    }
}

std::uint32_t TimerSeed(const Clock& clock) {
    // Now() scaled by 1000 and truncated to 32 bits, so an injected clock gives a repeatable seed.
    return static_cast<std::uint32_t>(clock.Now() * 1000.0);
}

}  // namespace

// Only the full-screen window stays on top; an embedded preview does not.
frmScreenSaver::frmScreenSaver(PlayerProcess& process, bool slideshow, std::uint32_t smallPreview,
                               const Clock* clock)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint |
                           (smallPreview == 0 ? Qt::WindowStaysOnTopHint : Qt::WindowFlags())),
      process_(process),
      slideshow_(slideshow),
      smallPreview_(smallPreview),
      clock_(clock ? *clock : systemClock_),
      random_(TimerSeed(clock_)) {
    setObjectName("frmScreenSaver");
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    // A music player already on the process is kept; only a missing one is created.
    if (!process_.Music)
        process_.Music = std::make_unique<GstreamerMci>();
    media_ = std::make_unique<ExtractedMedia>(*process_.Extractor, *process_.Temp);

    ShowMode mode;
    mode.Slideshow = slideshow_;
    mode.PreviewMode = process_.PreviewMode;
    // Only music asks; a show without songs need not start the sound system to answer.
    mode.NoSoundDevice = process_.Tables->HasMusic() && NoSoundDevice(process_);
    const ShuffleFlags shuffle =
        ReadShuffleFlags(process_.Tables->Options, *process_.Settings, process_.AppName);
    mode.ShuffleSlidesOn = shuffle.ShuffleSlidesOn;
    mode.ShuffleMusicOn = shuffle.ShuffleMusicOn;
    mode.SettingsApp = process_.AppName;
    // media_ and random_ are declared before engine_, so they exist when the engine takes them by
    // reference and are destroyed after it.
    engine_ = std::make_unique<SlideshowEngine>(
        EngineParts{*process_.Tables, *this, *media_, *process_.Music, clock_, *process_.Settings,
                    random_, [this] { return YieldToEvents(process_); }, process_.Stopping},
        mode);

    // Configured here but started only at the end of LoadAndShow.
    tmr_.setInterval(kTickMs);
    connect(&tmr_, &QTimer::timeout, this, &frmScreenSaver::OnTimer);
}

frmScreenSaver::~frmScreenSaver() {
    // The slide area outlives the engine by a little (children go last).
    if (picPreview_)
        picPreview_->ClipFinished = nullptr;
    if (cursorHidden_)
        QApplication::restoreOverrideCursor();
}

bool frmScreenSaver::LoadAndShow() {
    ApplyWindowFont(*this);
    setWindowTitle(QString::fromStdString(process_.Titles.AppTitle));
    // The slide area must exist before PlaceWindow, which sizes it to the window.
    CreateHosts();
    if (FullScreenScreensaver())
        ParkCursor();
    PlaceWindow();
    // Embedding into the host window failed: the stop is traced and the caller gets false.
    if (smallPreview_ != 0 && !embedded_) {
        Trace(TraceEvent::Stop, {{"cause", "host"}});
        return false;
    }
    if (slideshow_)
        PlaceCommandBar();
    engine_->Load();
    tmr_.start();
    // The first tick shows the first slide; it need not wait for the timer.
    QTimer::singleShot(0, this, &frmScreenSaver::OnTimer);
    return true;
}

bool frmScreenSaver::FullScreenScreensaver() const {
    return smallPreview_ == 0 && !slideshow_;
}

QWidget* frmScreenSaver::SlideArea() const {
    return picPreview_;
}

void frmScreenSaver::CreateHosts() {
    const SaverOptions& options = process_.Tables->Options;
    render::SlideAreaOptions areaOptions;
    areaOptions.components.loadMediaPlayer = options.LoadMediaPlayer;
    areaOptions.components.loadFlash = options.LoadFlash;
    areaOptions.components.loadRealPlayer = options.LoadRealPlayer;
    areaOptions.components.flashVariant = process_.FlashVariant;
    areaOptions.previewMode = process_.PreviewMode;
    // The preview scales to the share of the real screen, not of the small window.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        areaOptions.screen = screen->geometry().size();
    // The slide area draws from the same seeded source as the engine.
    areaOptions.random = [this] { return random_.NextUnit(); };
    picPreview_ = new render::SlideArea(this, std::move(areaOptions));
    picPreview_->ClipFinished = [this] { engine_->NoteClipFinished(); };
    // Moves over the hosts and captions reach the window, which tells the engine of activity.
    for (QWidget* element : picPreview_->findChildren<QWidget*>())
        element->setMouseTracking(true);

    if (slideshow_) {
        picCMD_ = new CommandBarWidget(this);
        connect(picCMD_, &CommandBarWidget::PlayPressed, this, [this] { engine_->PressPlay(); });
        connect(picCMD_, &CommandBarWidget::PausePressed, this, [this] { engine_->PressPause(); });
        connect(picCMD_, &CommandBarWidget::PreviousPressed, this,
                [this] { engine_->PressPrevious(); });
        connect(picCMD_, &CommandBarWidget::NextPressed, this, [this] { engine_->PressNext(); });
        connect(picCMD_, &CommandBarWidget::NavigationReleased, this,
                [this] { engine_->ReleaseNavigation(); });
        connect(picCMD_, &CommandBarWidget::AboutPressed, this, [this] { engine_->PressAbout(); });
        connect(picCMD_, &CommandBarWidget::ClosePressed, this, [this] { engine_->PressClose(); });
        connect(picCMD_, &CommandBarWidget::Moved, this, [this](QPoint place) {
            // The new place is kept so that hiding and showing the bar restores it, and a drag
            // counts as activity.
            barPlace_ = place;
            engine_->NoteActivity(Activity::Command);
        });
    }
}

void frmScreenSaver::ParkCursor() {
    SetCursorVisible(false);
    // Saved so that Unload can put the cursor back.
    cursorBeforeShow_ = QCursor::pos();
    // The display clamps the place to its bottom-right corner; the engine reads the result.
    QCursor::setPos(100000, 100000);
}

void frmScreenSaver::PlaceWindow() {
    if (smallPreview_ != 0) {
        // embedded_ records whether embedding worked; LoadAndShow and OnTimer both read it.
        embedded_ = EmbedIntoForeignWindow(*this, smallPreview_);
    } else {
        QScreen* screen = QGuiApplication::primaryScreen();
        // Without a window manager (Xvfb) full screen alone keeps the window's own size.
        if (screen)
            setGeometry(screen->geometry());
        showFullScreen();
    }
    picPreview_->setGeometry(rect());
    activateWindow();
    setFocus();
}

void frmScreenSaver::PlaceCommandBar() {
    // The bar starts in the window's top-right corner.
    barPlace_ = QPoint(width() - picCMD_->width(), 0);
    picCMD_->move(barPlace_);
    picCMD_->show();
    picCMD_->raise();
    // Focus is only given while the window is visible.
    if (isVisible())
        picCMD_->setFocus();
}

void frmScreenSaver::OnTimer() {
    // The window follows the host's size before the tick, so the engine's work is done at the
    // current size.
    if (embedded_)
        FollowHostWindow();
    engine_->Tick();
}

void frmScreenSaver::FollowHostWindow() {
    std::optional<QSize> size = ForeignWindowSize(smallPreview_);
    if (!size) {
        // The host closed its window: nothing is left to draw on.
        if (!process_.Stopping)
            Trace(TraceEvent::Stop, {{"cause", "host"}});
        process_.Stopping = true;
        return;
    }
    if (*size != this->size())
        resize(*size);
}

void frmScreenSaver::resizeEvent(QResizeEvent*) {
    // Resizes can arrive before CreateHosts has made the slide area.
    if (!picPreview_)
        return;
    picPreview_->setGeometry(rect());
    if (picCMD_) {
        // The stored place is clamped into the window; with an 800-pixel window and a 138-pixel
        // bar, x stays in 0..662, and max(0, ...) keeps the range valid when the bar is wider than
        // the window.
        barPlace_.setX(std::clamp(barPlace_.x(), 0, std::max(0, width() - picCMD_->width())));
        barPlace_.setY(std::clamp(barPlace_.y(), 0, std::max(0, height() - picCMD_->height())));
        // A hidden bar keeps its off-screen place; ShowCommandBar moves it to the clamped place
        // later.
        if (CommandBarOnScreen())
            picCMD_->move(barPlace_);
    }
}

void frmScreenSaver::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The window is opaque, so each paint covers it with black.
    painter.fillRect(rect(), Qt::black);
}

// --- SlideshowView ---

void frmScreenSaver::HideAllHosts(bool stopAll) {
    picPreview_->HideAllHosts(stopAll);
}

void frmScreenSaver::SetupProperties(const SlideRow& slide, const std::string& backPictureFile) {
    picPreview_->SetupProperties(slide, backPictureFile);
}

HostLoad frmScreenSaver::LoadHost(const SlideRow& slide, const std::string& mediaFile) {
    // The call also passes the engine's mute state and the number of slides.
    return picPreview_->LoadHost(slide, mediaFile, engine_->Muted(),
                                 static_cast<int>(process_.Tables->SlideTable.size()));
}

int frmScreenSaver::CurrentHostKind() const {
    return picPreview_->CurrentHostKind();
}

void frmScreenSaver::HideSlideArea() {
    picPreview_->HideSlideArea();
}

void frmScreenSaver::PlayTransition(bool skip) {
    // The transition starts from the old slide's picture that the slide area kept itself.
    picPreview_->PlayTransition(skip, CommandBarOnScreen() ? picCMD_ : nullptr);
}

void frmScreenSaver::ScrollCaption() {
    picPreview_->ScrollCaption();
}

void frmScreenSaver::ShowCommandBar() {
    if (!picCMD_)
        return;
    if (picCMD_->pos() != barPlace_)
        picCMD_->move(barPlace_);
    picCMD_->raise();
    // Focus is not taken while the configure dialog is open, nor given again when the bar has it
    // already.
    if (isVisible() && !configureOpen_ && !picCMD_->hasFocus())
        picCMD_->setFocus();
}

void frmScreenSaver::HideCommandBar() {
    if (!picCMD_)
        return;
    // The place is saved only from an on-screen bar, so hiding twice does not store the off-screen
    // spot.
    if (CommandBarOnScreen())
        barPlace_ = picCMD_->pos();
    picCMD_->move(width() + kBarOffScreen, height() + kBarOffScreen);
    picCMD_->Shrink();
}

bool frmScreenSaver::CommandBarOnScreen() const {
    // On screen means x is left of the window's right edge; HideCommandBar puts it at width + 10.
    return picCMD_ && picCMD_->x() < width();
}

void frmScreenSaver::RaiseCommandBar() {
    if (picCMD_)
        picCMD_->raise();
}

void frmScreenSaver::FocusCommandBar() {
    if (picCMD_ && !picCMD_->hasFocus())
        picCMD_->setFocus();
}

void frmScreenSaver::ExpandCommandBar() {
    if (picCMD_)
        picCMD_->Expand();
}

void frmScreenSaver::SetCommandBarLine(int line, const std::string& text) {
    if (picCMD_)
        picCMD_->SetLine(line, QString::fromStdString(text));
}

CursorPoint frmScreenSaver::CursorPosition() const {
    const QPoint at = QCursor::pos();
    return {at.x(), at.y()};
}

void frmScreenSaver::SetCursorVisible(bool visible) {
    // Repeated calls with the same value return early, so each override cursor set here is matched
    // by one restore.
    if (visible == !cursorHidden_)
        return;
    if (visible)
        QApplication::restoreOverrideCursor();
    else
        QApplication::setOverrideCursor(Qt::BlankCursor);
    cursorHidden_ = !visible;
}

void frmScreenSaver::ShowConfigureDialog() {
    // The dialog stays on top of this top-most window itself: taking the window's top-most
    // flag away would make Qt re-create the full-screen window.
    frmConfigure dialog(process_, this, this);
    // exec runs the dialog modally; ticks still fire from its event loop.
    dialog.exec();
}

void frmScreenSaver::Unload() {
    // The guard makes Unload run once, including the closeEvent raised by its own close().
    if (unloaded_)
        return;
    unloaded_ = true;
    // The timer stops first so no tick runs during the teardown below.
    tmr_.stop();
    hide();
    engine_->Shutdown();
    // The report reads the slide area's failed controls and the engine's failure counts, after the
    // engine has shut down.
    ShowFailureReport();
    process_.Temp->DeleteUndeletedFiles();
    // Only the full-screen saver parked the cursor, so only it moves the cursor back.
    if (FullScreenScreensaver() && cursorBeforeShow_)
        QCursor::setPos(*cursorBeforeShow_);
    frmShutdown::Start(process_);
    close();
}

void frmScreenSaver::ShowFailureReport() {
    FailureReportInput input;
    input.DontDisplaySetting =
        process_.Settings->Read(process_.AppName, "frmConfigure", "DontDisplayFailedControls", "0");
    input.FailedControls = picPreview_->FailedControls();
    input.Counts = engine_->Failures();
    input.SlideCount = static_cast<int>(process_.Tables->SlideTable.size());
    input.SongCount = static_cast<int>(process_.Tables->MusicTable.size());
    // A message appears only when FailureReportText returns text.
    if (std::optional<std::string> text = FailureReportText(input))
        ShowMessage(nullptr, process_.Titles.TaskTitle, *text, MessageIcon::Exclamation);
}

// --- Input ---

void frmScreenSaver::keyPressEvent(QKeyEvent* event) {
    // Every key reaches the engine; keys without a show code arrive as 0 and still count as
    // activity.
    engine_->KeyDown(ShowKeyCode(event->key()));
    event->accept();
}

void frmScreenSaver::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its key-down only, as a navigation button held down does.
    if (event->isAutoRepeat())
        return;
    engine_->KeyUp(ShowKeyCode(event->key()));
    event->accept();
}

void frmScreenSaver::mousePressEvent(QMouseEvent*) {
    // Press and release both go to the engine, whatever the button.
    engine_->MouseButton();
}

void frmScreenSaver::mouseReleaseEvent(QMouseEvent*) {
    engine_->MouseButton();
}

void frmScreenSaver::mouseMoveEvent(QMouseEvent* event) {
    // Move positions are in window coordinates, while CursorPosition reports global ones.
    const QPoint at = event->position().toPoint();
    engine_->MouseMove({at.x(), at.y()});
}

void frmScreenSaver::closeEvent(QCloseEvent* event) {
    // Closed from outside (the window manager, the host): the same unload as any other end.
    if (!unloaded_)
        Unload();
    event->accept();
}

}  // namespace tess
