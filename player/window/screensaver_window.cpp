/*
 * Hosts a slideshow engine in a frameless widget that is either full screen or embedded into a
 * foreign X11 window for the small preview. The constructor builds the engine from the services
 * and options. LoadAndShow then creates the slide area and command bar, places the window, loads
 * the engine and starts a 100 ms timer whose ticks drive the engine. Input events are turned into
 * engine calls, and the SlideshowView methods hand the engine's requests on to the slide area and
 * the command bar. Unload runs once, whether the engine asks for it or the window is closed from
 * outside, and ends with Unloaded and close().
 */
#include "player/window/screensaver_window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "common/records.h"
#include "common/trace_log.h"
#include "platform/message_box.h"
#include "platform/window_font.h"
#include "platform/x11_window.h"
#include "platform/yield_to_events.h"
#include "player/payload/failure_report.h"
#include "player/payload/payload_reader.h"
#include "player/render/slide_area/slide_area.h"
#include "player/window/command_bar_widget.h"

namespace tess {

namespace {

constexpr int kTickMs = 100;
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
            // Codes below 0x100 pass through unchanged; any other unlisted key becomes 0, which
            // the engine still receives as a key event.
            return qtKey < 0x100 ? qtKey : 0;
    }
}

std::uint32_t TimerSeed(const Clock& clock) {
    // The seed is the clock's reading times 1000, truncated to 32 bits: a reading of 12.3456 gives
    // 12345.
    return static_cast<std::uint32_t>(clock.Now() * 1000.0);
}

}  // namespace

// `random_` is seeded from `services_.Time`, so `services_` must stay declared before `random_` in
// the class; members are initialised in declaration order.
ScreensaverWindow::ScreensaverWindow(ShowServices services, ShowWindowOptions options)
    : QWidget(nullptr,
              Qt::Window | Qt::FramelessWindowHint |
                  (options.SmallPreview == 0 ? Qt::WindowStaysOnTopHint : Qt::WindowFlags())),
      services_(std::move(services)),
      options_(std::move(options)),
      random_(TimerSeed(services_.Time)) {
    setObjectName("frmScreenSaver");
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    const PayloadTables& tables = services_.Tables;
    const ShuffleFlags shuffle =
        ReadShuffleFlags(tables.Options, services_.Settings, services_.SettingsApp);
    // Only music asks; a show without songs need not start the sound system to answer.
    const bool noSoundDevice =
        tables.HasMusic() && services_.NoSoundDevice && services_.NoSoundDevice();
    engine_ = std::make_unique<SlideshowEngine>(
        EngineParts{services_.Tables, *this, services_.Media, services_.Music, services_.Time,
                    services_.Settings, random_,
                    [this] { return YieldToEvents(services_.Stopping); }, services_.Stopping},
        ShowMode{.Slideshow = options_.Slideshow,
                 .PreviewMode = options_.PreviewMode,
                 .TestRun = options_.TestRun,
                 .NoSoundDevice = noSoundDevice,
                 .ShuffleSlidesOn = shuffle.ShuffleSlidesOn,
                 .ShuffleMusicOn = shuffle.ShuffleMusicOn,
                 .SettingsApp = services_.SettingsApp});

    tickTimer_.setInterval(kTickMs);
    connect(&tickTimer_, &QTimer::timeout, this, &ScreensaverWindow::OnTimer);
}

// Members are destroyed before the QWidget base deletes its children, so engine_ is gone while the
// slide area still exists; clearing the callback keeps a late clip end from reaching the freed
// engine.
ScreensaverWindow::~ScreensaverWindow() {
    // The slide area outlives the engine by a little (children go last).
    if (slideArea_)
        slideArea_->ClipFinished = nullptr;
}

bool ScreensaverWindow::LoadAndShow() {
    ApplyWindowFont(*this);
    setWindowTitle(QString::fromStdString(options_.AppTitle));
    // CreateHosts must come first, because PlaceWindow sets the slide area's geometry through
    // slideArea_.
    CreateHosts();
    if (FullScreenScreensaver())
        ParkCursor();
    PlaceWindow();
    // A small preview that could not be embedded stops here, before the engine loads or the timer
    // starts.
    if (options_.SmallPreview != 0 && !embedded_) {
        Trace(TraceEvent::Stop, {{"cause", "host"}});
        return false;
    }
    if (options_.Slideshow)
        PlaceCommandBar();
    engine_->Load();
    tickTimer_.start();
    // The first tick shows the first slide; it need not wait for the timer.
    QTimer::singleShot(0, this, &ScreensaverWindow::OnTimer);
    return true;
}

bool ScreensaverWindow::FullScreenScreensaver() const {
    return options_.SmallPreview == 0 && !options_.Slideshow;
}

QWidget* ScreensaverWindow::SlideArea() const {
    return slideArea_;
}

void ScreensaverWindow::CreateHosts() {
    const SaverOptions& options = services_.Tables.Options;
    render::SlideAreaOptions areaOptions;
    areaOptions.components.loadMediaPlayer = options.LoadMediaPlayer;
    areaOptions.components.loadFlash = options.LoadFlash;
    areaOptions.components.loadRealPlayer = options.LoadRealPlayer;
    areaOptions.components.flashVariant = options_.FlashVariant;
    areaOptions.previewMode = options_.PreviewMode;
    // The preview scales to the share of the real screen, not of the small window.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        areaOptions.screen = screen->geometry().size();
    areaOptions.random = [this] { return random_.NextUnit(); };
    slideArea_ = new render::SlideArea(this, std::move(areaOptions));
    slideArea_->ClipFinished = [this] { engine_->NoteClipFinished(); };
    // Moves over the hosts and captions reach the window, which tells the engine of activity.
    for (QWidget* element : slideArea_->findChildren<QWidget*>())
        element->setMouseTracking(true);

    if (options_.Slideshow) {
        commandBar_ = new CommandBarWidget(this);
        connect(commandBar_, &CommandBarWidget::PlayPressed, this,
                [this] { engine_->PressPlay(); });
        connect(commandBar_, &CommandBarWidget::PausePressed, this,
                [this] { engine_->PressPause(); });
        connect(commandBar_, &CommandBarWidget::PreviousPressed, this,
                [this] { engine_->PressPrevious(); });
        connect(commandBar_, &CommandBarWidget::NextPressed, this,
                [this] { engine_->PressNext(); });
        connect(commandBar_, &CommandBarWidget::NavigationReleased, this,
                [this] { engine_->ReleaseNavigation(); });
        connect(commandBar_, &CommandBarWidget::AboutPressed, this,
                [this] { engine_->PressAbout(); });
        connect(commandBar_, &CommandBarWidget::ClosePressed, this,
                [this] { engine_->PressClose(); });
        connect(commandBar_, &CommandBarWidget::Moved, this, [this](QPoint place) {
            barPlace_ = place;
            engine_->NoteActivity(Activity::Command);
        });
    }
}

void ScreensaverWindow::ParkCursor() {
    SetCursorVisible(false);
    // The position is kept so that Unload can put the cursor back, which it does only for the
    // full-screen screensaver.
    cursorBeforeShow_ = QCursor::pos();
    // The display clamps the place to its bottom-right corner; the engine reads the result.
    QCursor::setPos(100000, 100000);
}

void ScreensaverWindow::PlaceWindow() {
    if (options_.SmallPreview != 0) {
        // embedded_ records whether embedding worked; LoadAndShow gives up on false, and OnTimer
        // follows the host only on true.
        embedded_ = EmbedIntoForeignWindow(*this, options_.SmallPreview);
    } else {
        QScreen* screen = QGuiApplication::primaryScreen();
        // Without a window manager (Xvfb) full screen alone keeps the window's own size.
        if (screen)
            setGeometry(screen->geometry());
        showFullScreen();
    }
    slideArea_->setGeometry(rect());
    activateWindow();
    setFocus();
}

void ScreensaverWindow::PlaceCommandBar() {
    // The bar starts at the top-right corner: a 1920-wide window and a 300-wide bar give (1620,
    // 0).
    barPlace_ = QPoint(width() - commandBar_->width(), 0);
    commandBar_->move(barPlace_);
    commandBar_->show();
    commandBar_->raise();
    if (isVisible())
        commandBar_->setFocus();
}

void ScreensaverWindow::OnTimer() {
    // Following the host before the tick lets the engine see Stopping in the same tick in which
    // the host window vanished.
    if (embedded_)
        FollowHostWindow();
    engine_->Tick();
}

void ScreensaverWindow::FollowHostWindow() {
    std::optional<QSize> size = ForeignWindowSize(options_.SmallPreview);
    if (!size) {
        // The host closed its window: nothing is left to draw on.
        if (!services_.Stopping)
            Trace(TraceEvent::Stop, {{"cause", "host"}});
        services_.Stopping = true;
        return;
    }
    if (*size != this->size())
        resize(*size);
}

void ScreensaverWindow::resizeEvent(QResizeEvent*) {
    if (!slideArea_)
        return;
    slideArea_->setGeometry(rect());
    if (commandBar_) {
        // The std::max(0, …) keeps the upper bound from going negative when the window is narrower
        // than the bar: width 200 with a 300-wide bar clamps x to 0.
        barPlace_.setX(std::clamp(barPlace_.x(), 0, std::max(0, width() - commandBar_->width())));
        barPlace_.setY(std::clamp(barPlace_.y(), 0, std::max(0, height() - commandBar_->height())));
        // A hidden bar is parked beyond the right edge; it keeps that place and only its
        // remembered position is adjusted.
        if (CommandBarOnScreen())
            commandBar_->move(barPlace_);
    }
}

void ScreensaverWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

// --- SlideshowView ---

void ScreensaverWindow::HideAllHosts(bool stopAll) {
    slideArea_->HideAllHosts(stopAll);
}

void ScreensaverWindow::SetupProperties(const SlideRow& slide, const std::string& backPictureFile) {
    slideArea_->SetupProperties(slide, backPictureFile);
}

HostLoad ScreensaverWindow::LoadHost(const SlideRow& slide, const std::string& mediaFile,
                                     HostLoadFlags flags) {
    return slideArea_->LoadHost(slide, mediaFile, flags.Muted, flags.PlayOnce);
}

int ScreensaverWindow::CurrentHostKind() const {
    return slideArea_->CurrentHostKind();
}

void ScreensaverWindow::PrepareHost(const SlideRow& slide,
                                    const std::function<std::string()>& readMedia,
                                    HostLoadFlags flags) {
    slideArea_->PrepareHost(
        slide, [&] { return QByteArray::fromStdString(readMedia()); }, flags.Muted, flags.PlayOnce);
}

bool ScreensaverWindow::FlashClipEnded() {
    return slideArea_->CurrentClipAtEnd();
}

void ScreensaverWindow::HideSlideArea() {
    slideArea_->HideSlideArea();
}

void ScreensaverWindow::PlayTransition(bool skip) {
    // The transition starts from the old slide's picture that the slide area kept itself.
    slideArea_->PlayTransition(skip, CommandBarOnScreen() ? commandBar_ : nullptr);
}

void ScreensaverWindow::ScrollCaption() {
    slideArea_->ScrollCaption();
}

void ScreensaverWindow::ShowCommandBar() {
    if (!commandBar_)
        return;
    // The bar goes back to the place remembered when it was last hidden or moved by the user.
    if (commandBar_->pos() != barPlace_)
        commandBar_->move(barPlace_);
    commandBar_->raise();
    // Focus is not taken while the configure dialog is open, so keyboard input stays with the
    // dialog.
    if (isVisible() && !configureOpen_ && !commandBar_->hasFocus())
        commandBar_->setFocus();
}

void ScreensaverWindow::HideCommandBar() {
    if (!commandBar_)
        return;
    // The place is saved only while the bar is visible; a second hide would otherwise store the
    // off-screen position.
    if (CommandBarOnScreen())
        barPlace_ = commandBar_->pos();
    // Parking past width() is what CommandBarOnScreen tests: x of width() + 10 reads as hidden.
    commandBar_->move(width() + kBarOffScreen, height() + kBarOffScreen);
    commandBar_->Shrink();
}

bool ScreensaverWindow::CommandBarOnScreen() const {
    return commandBar_ && commandBar_->x() < width();
}

void ScreensaverWindow::RaiseCommandBar() {
    if (commandBar_)
        commandBar_->raise();
}

void ScreensaverWindow::FocusCommandBar() {
    if (commandBar_ && !commandBar_->hasFocus())
        commandBar_->setFocus();
}

void ScreensaverWindow::ExpandCommandBar() {
    if (commandBar_)
        commandBar_->Expand();
}

void ScreensaverWindow::SetCommandBarLine(int line, const std::string& text) {
    if (commandBar_)
        commandBar_->SetLine(line, QString::fromStdString(text));
}

CursorPoint ScreensaverWindow::CursorPosition() const {
    const QPoint at = QCursor::pos();
    return {at.x(), at.y()};
}

void ScreensaverWindow::SetCursorVisible(bool visible) {
    // Returns early when nothing changes, so repeated calls do not reset the cursor each tick.
    if (visible == !cursorHidden_)
        return;
    // On this window only: the program hosting it (the maker) keeps its own cursors.
    if (visible)
        unsetCursor();
    else
        setCursor(Qt::BlankCursor);
    cursorHidden_ = !visible;
}

void ScreensaverWindow::ShowConfigureDialog() {
    // The dialog stays on top of this top-most window itself: taking the window's top-most
    // flag away would make Qt re-create the full-screen window.
    if (services_.OpenConfigure)
        services_.OpenConfigure(*this, *this);
}

void ScreensaverWindow::Unload() {
    // Unload ends with close(), which re-enters through closeEvent; the flag makes that second
    // call a no-op.
    if (unloaded_)
        return;
    unloaded_ = true;
    // The timer stops first, so no engine tick runs while the engine shuts down.
    tickTimer_.stop();
    hide();
    engine_->Shutdown();
    // The report is built after Shutdown, so it reflects the engine's final failure counts.
    ShowFailureReport();
    services_.Media.DeleteUndeletedFiles();
    SetCursorVisible(true);
    if (FullScreenScreensaver() && cursorBeforeShow_)
        QCursor::setPos(*cursorBeforeShow_);
    // Unloaded is emitted before close(), so the host can react while the window still exists.
    emit Unloaded();
    close();
}

void ScreensaverWindow::ShowFailureReport() {
    FailureReportInput input;
    input.DontDisplaySetting = services_.Settings.Read(services_.SettingsApp, "frmConfigure",
                                                       "DontDisplayFailedControls", "0");
    input.FailedControls = slideArea_->FailedControls();
    input.Counts = engine_->Failures();
    input.SlideCount = static_cast<int>(services_.Tables.SlideTable.size());
    input.SongCount = static_cast<int>(services_.Tables.MusicTable.size());
    // No dialog is shown when FailureReportText returns nothing.
    if (std::optional<std::string> text = FailureReportText(input))
        ShowMessage(nullptr, options_.TaskTitle, *text, MessageIcon::Exclamation);
}

// --- Input ---

void ScreensaverWindow::keyPressEvent(QKeyEvent* event) {
    engine_->KeyDown(ShowKeyCode(event->key()));
    event->accept();
}

void ScreensaverWindow::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its key-down only, as a navigation button held down does.
    if (event->isAutoRepeat())
        return;
    engine_->KeyUp(ShowKeyCode(event->key()));
    event->accept();
}

void ScreensaverWindow::mousePressEvent(QMouseEvent*) {
    // A press and a release each count as one mouse-button event for the engine.
    engine_->MouseButton();
}

void ScreensaverWindow::mouseReleaseEvent(QMouseEvent*) {
    engine_->MouseButton();
}

void ScreensaverWindow::mouseMoveEvent(QMouseEvent* event) {
    // The position is in this window's coordinates, not the screen's, unlike CursorPosition.
    const QPoint at = event->position().toPoint();
    engine_->MouseMove({at.x(), at.y()});
}

void ScreensaverWindow::closeEvent(QCloseEvent* event) {
    // Closed from outside (the window manager, the host): the same unload as any other end.
    if (!unloaded_)
        Unload();
    event->accept();
}

}  // namespace tess
