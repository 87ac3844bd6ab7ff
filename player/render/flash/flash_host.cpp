#include "player/render/flash/flash_host.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>
#include <cstring>

#include "common/records.h"
#include "common/trace_log.h"
#include "player/app/empty_movie.h"
#include "player/render/flash/flash_movie_stop.h"
#include "player/render/flash/flash_page.h"
#include "player/render/flash/flash_web_profile.h"

namespace tess::render {

namespace {

// The size wait: rounds of 0.2 s while the movie has not told its size.
constexpr int kSizeWaitRounds = 10;
constexpr int kSizeWaitRoundMs = 200;
// Movies are handed to the page as text; larger files are refused rather than copied.
constexpr qint64 kLargestMovieBytes = 64ll * 1024 * 1024;
// A stage larger than this is shown fitted into the screen: a web view that large would need
// gigabytes for its picture.
constexpr int kLargestStagePixels = 8192;

constexpr qint64 kRuntimeStartMs = 30000;
// The page reports its first frame drawn as the picture leaves for the view; a grab holds it once
// the view has painted again.
constexpr int kPaintsAfterDrawn = 1;
// How long after the page held a movie loaded ahead on its first frame the view shows it.
constexpr int kHeldFrameDelayMs = 150;
// How long the host stays idle before it swaps the stopped movie for the empty one.
constexpr int kIdleMovieDelayMs = 500;
// The serial of the runtime's first movie, the empty one.
constexpr int kWarmUpSerial = -1;

// The size a movie's stage is shown at by default: its own, or fitted into the screen when huge.
QSize StageSize(const FlashMovieFacts& facts, QSize screen) {
    QSize natural(facts.width, facts.height);
    if (natural.width() > kLargestStagePixels || natural.height() > kLargestStagePixels) {
        const QSize fitted = screen.isEmpty() ? QSize(1920, 1080) : screen;
        natural = natural.scaled(fitted, Qt::KeepAspectRatio).expandedTo({1, 1});
    }
    return natural;
}

// A movie played once that would take longer than a slide may.
bool PassTooLong(const FlashMovieFacts& facts) {
    FlashPlayhead probe;
    probe.Start(facts, true, 0);
    return probe.PassSeconds() > kLongestFlashPassSeconds;
}

std::string EmptyMovieBase64() {
    return QByteArray(reinterpret_cast<const char*>(kEmptyMovie.data()),
                      static_cast<qsizetype>(kEmptyMovie.size()))
        .toBase64()
        .toStdString();
}

}  // namespace

class FlashHost::Page : public QWebEnginePage {
  public:
    Page(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}
    std::function<void(const QString&)> Report;
    QUrl home;  // the one page it shows
    std::string renderer;

  protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override {
        if (message.startsWith(kFlashReportPrefix) && Report)
            Report(message.mid(static_cast<int>(std::strlen(kFlashReportPrefix))));
        // Where the runtime had to fall back to drawing on a canvas (no WebGL), it would try
        // WebGL again for every movie: later movies go to the canvas at once.
        if (message.contains("Used renderer: canvas"))
            renderer = "canvas";
    }
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        // The page is loaded once; nothing navigates it elsewhere.
        return isMainFrame && url == home;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

FlashHost::FlashHost(QWidget* slideArea, const QString& runtimeFolder) : QWidget(slideArea) {
    setObjectName("Flash");
    hide();
    clock_.start();
    holdTimer_.setSingleShot(true);
    connect(&holdTimer_, &QTimer::timeout, this, [this] {
        // A movie that plays once stays on its last frame; the runtime would loop it.
        heldAtEnd_ = true;
        Follow(!isHidden());
    });

    idleTimer_.setSingleShot(true);
    idleTimer_.setInterval(kIdleMovieDelayMs);
    connect(&idleTimer_, &QTimer::timeout, this, [this] {
        if (!movieLoaded_ && !prepared_) {
            const int idle = 0;
            RunScript(FlashLoadScript(idle, EmptyMovieBase64(), background_, page_->renderer));
        }
    });

    PrepareChromiumSwitches();
    pageFile_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/tessflash-XXXXXX.html");
    if (!pageFile_->open()) {
        Fail("the Flash page could not be written");
        return;
    }
    const QString script =
        QUrl::fromLocalFile(QDir(runtimeFolder).absoluteFilePath("ruffle.js")).toString();
    pageFile_->write(QByteArray::fromStdString(FlashPageHtml(script.toStdString())));
    pageFile_->flush();
    const QString pagePath = QDir::cleanPath(QFileInfo(pageFile_->fileName()).absoluteFilePath());

    profile_ = MakeFlashProfile(runtimeFolder, pagePath, this);

    view_ = new QWebEngineView(this);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    OpenPage(QUrl::fromLocalFile(pagePath));
}

void FlashHost::OpenPage(const QUrl& home) {
    if (page_) {
        // The page shown so far goes, and its web process ends with it, which is no failure.
        // It goes once the events that may still refer to it are done.
        page_->disconnect(this);
        page_->Report = nullptr;
        page_->deleteLater();
    }
    auto* page = new Page(profile_, view_);
    page->renderer = page_ ? page_->renderer : std::string();
    page->setBackgroundColor(Qt::black);
    page->Report = [this](const QString& json) { OnReport(json); };
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!ok)
            Fail("the Flash page did not load");
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus, int code) {
                Fail("the Flash runtime's web process ended (" + QString::number(code) + ")");
            });
    view_->setPage(page);
    page_ = page;
    state_ = PageState::Loading;
    warm_ = false;
    page_->home = home;
    page_->load(page_->home);
    KeepBelowArea();
}

FlashHost::~FlashHost() {
    // The page goes before its profile.
    if (view_)
        delete view_;
}

void FlashHost::KeepBelowArea() {
    move(0, parentWidget() ? parentWidget()->height() : 0);
    show();
}

int FlashHost::Kind() const {
    return kindFlash;
}

double FlashHost::Now() const {
    return static_cast<double>(clock_.nsecsElapsed()) / 1e9;
}

void FlashHost::RunScript(const std::string& script) {
    if (page_ && state_ == PageState::Ready)
        page_->runJavaScript(QString::fromStdString(script));
}

void FlashHost::Fail(const QString& why) {
    if (state_ == PageState::Failed)
        return;
    state_ = PageState::Failed;
    problem_ = why;
    Trace(TraceEvent::Failed,
          {{"kind", "host"}, {"host", std::to_string(kindFlash)}, {"error", why.toStdString()}});
    if (Failed)
        Failed();
}

void FlashHost::OnReport(const QString& json) {
    const QJsonObject report = QJsonDocument::fromJson(json.toUtf8()).object();
    const QString kind = report.value("report").toString();
    if (kind == "ready") {
        if (state_ == PageState::Loading) {
            state_ = PageState::Ready;
            // The runtime starts with its first movie, which takes seconds: the empty movie
            // starts it now, while the show is busy with other slides.
            RunScript(
                FlashLoadScript(kWarmUpSerial, EmptyMovieBase64(), background_, page_->renderer));
        }
        return;
    }
    if (report.value("serial").toInt() == kWarmUpSerial) {
        warm_ = true;
        if (!movieLoaded_)
            hide();
        if (prepared_ && prepared_->serial == 0)
            StartPrepared();
        return;
    }
    // Reports of an earlier movie (or of the empty one) come too late to matter.
    if (report.value("serial").toInt() != serial_ || serial_ == 0)
        return;
    const bool preparing = prepared_ && prepared_->serial == serial_;
    if (kind == "drawn") {
        drawn_ = true;
        paintsSinceDrawn_ = 0;
    } else if (kind == "primed") {
        // The held frame reaches the view a little after the page drew it; then the host
        // takes its picture, and the movie is ready.
        if (preparing) {
            const int serial = serial_;
            QTimer::singleShot(kHeldFrameDelayMs, this, [this, serial] {
                if (!prepared_ || prepared_->serial != serial)
                    return;
                prepared_->firstFrame = view_->grab().toImage();
                prepared_->primed = true;
                drawn_ = true;
                // Hidden, the page no longer draws while it waits, and keeps what it drew.
                hide();
            });
        }
    } else if (kind == "metadata") {
        facts_.width = report.value("width").toInt();
        facts_.height = report.value("height").toInt();
        facts_.frameRate = report.value("frameRate").toDouble();
        facts_.frameCount = report.value("numFrames").toInt();
        haveFacts_ = facts_.width > 0 && facts_.height > 0;
        if (!haveFacts_)
            loadError_ = "the Flash movie has no stage";
        if (preparing)
            OnPreparedFacts();
    } else if (kind == "error") {
        loadError_ = "the Flash runtime could not play the movie: " +
                     report.value("message").toString().left(300);
        // The runtime reports some errors of its own after a movie started (an old instance's
        // frame callback), which do not stop the movie: only a movie without facts failed.
        if (preparing && !haveFacts_)
            DropPrepared();
    }
}

bool FlashHost::WaitUntil(const std::function<bool()>& done, qint64 deadlineMs) {
    const QDeadlineTimer deadline(deadlineMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(
            QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents,
            static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 1, 50)));
    return done();
}

std::optional<QByteArray> FlashHost::ReadMovie(const QString& path, QString& why) {
    QFile file(path);
    if (file.size() > kLargestMovieBytes) {
        why = "the Flash movie is larger than " + QString::number(kLargestMovieBytes) + " bytes";
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        why = "the Flash movie cannot be read";
        return std::nullopt;
    }
    return file.readAll();
}

void FlashHost::SendMovie(QByteArray movie, bool playOnce, std::uint32_t background) {
    // Played once, the movie stops on its last frame by itself where it can.
    stopsItself_ = false;
    if (playOnce) {
        const std::string stopping = StopOnLastFrame(movie.toStdString());
        if (!stopping.empty()) {
            movie = QByteArray::fromStdString(stopping);
            stopsItself_ = true;
        }
    }
    serial_ += 1;
    haveFacts_ = false;
    drawn_ = false;
    loadError_.clear();
    playOnce_ = playOnce;
    background_ = background & 0xFFFFFF;
    idleTimer_.stop();
    RunScript(
        FlashLoadScript(serial_, movie.toBase64().toStdString(), background_, page_->renderer));
}

bool FlashHost::Load(const HostRequest& request) {
    if (LoadPrepared(request))
        return true;
    Stop();
    error_.clear();
    std::optional<QByteArray> movie = ReadMovie(request.path, error_);
    if (!movie)
        return false;

    // The runtime's start belongs to the host's creation and has a time of its own: seconds on a
    // quiet machine, many more on a busy one. It happens once a run.
    WaitUntil(
        [this] { return state_ == PageState::Failed || (state_ == PageState::Ready && warm_); },
        kRuntimeStartMs);
    const QDeadlineTimer deadline(static_cast<qint64>(kHostLoadSeconds * 1000));
    if (state_ != PageState::Ready) {
        if (state_ != PageState::Failed)
            Fail("the Flash runtime did not start");
        error_ = "Flash is not installed: " + problem_;
        return false;
    }

    movieLoaded_ = true;
    // A hidden web view's page is hidden too, and the runtime starts no movie there: the host
    // waits shown below the visible area, where the idle Flash host is kept.
    const bool wasHidden = isHidden();
    if (wasHidden)
        KeepBelowArea();
    SendMovie(std::move(*movie), request.playOnce, request.background);

    // The size wait.
    auto answered = [this] {
        return haveFacts_ || !loadError_.isEmpty() || state_ != PageState::Ready;
    };
    for (int round = 0; round < kSizeWaitRounds && !answered(); ++round)
        WaitUntil(answered, std::min<qint64>(kSizeWaitRoundMs, deadline.remainingTime()));
    if (wasHidden)
        hide();
    if (!haveFacts_) {
        error_ = !loadError_.isEmpty()        ? loadError_
                 : state_ != PageState::Ready ? "Flash is not installed: " + problem_
                                              : "the file is not a Flash movie it can play";
        Stop();
        return false;
    }
    if (request.playOnce && PassTooLong(facts_)) {
        error_ = QString("the Flash movie claims %1 frames at %2 frames a second")
                     .arg(facts_.frameCount)
                     .arg(facts_.frameRate);
        Stop();
        return false;
    }
    Settle(request);
    return true;
}

bool FlashHost::LoadPrepared(const HostRequest& request) {
    if (!prepared_ || !prepared_->primed || state_ != PageState::Ready ||
        prepared_->playOnce != request.playOnce ||
        prepared_->background != (request.background & 0xFFFFFF))
        return false;
    QString unread;  // an unreadable file is Load's to report
    const std::optional<QByteArray> movie = ReadMovie(request.path, unread);
    if (!movie || *movie != prepared_->bytes)
        return false;
    firstFrame_ = std::move(prepared_->firstFrame);
    prepared_.reset();
    // Held, drawn, on its first frame until the slide area shows it in its place.
    hide();
    error_.clear();
    movieLoaded_ = true;
    drawn_ = true;
    paintsSinceDrawn_ = 0;
    Settle(request);
    return true;
}

void FlashHost::Settle(const HostRequest& request) {
    natural_ = StageSize(facts_, request.screen);
    // The movie waits, loaded, until the slide area shows the host; the frame count and the
    // runtime start together there (and hold together whenever the host is hidden).
    playhead_.Start(facts_, request.playOnce, Now());
    playhead_.Pause(Now());
    shownAt_ = -1;
    endTraced_ = false;
    heldAtEnd_ = false;
    if (!isHidden())
        Follow(true);
}

void FlashHost::Prepare(const HostRequest& request, const QByteArray& movie,
                        std::function<QSize(QSize)> sizeFor) {
    if (movieLoaded_ || state_ == PageState::Failed || movie.size() > kLargestMovieBytes)
        return;
    prepared_.emplace();
    prepared_->bytes = movie;
    prepared_->playOnce = request.playOnce;
    prepared_->background = request.background & 0xFFFFFF;
    prepared_->screen = request.screen;
    prepared_->sizeFor = std::move(sizeFor);
    if (state_ == PageState::Ready && warm_)
        StartPrepared();
}

void FlashHost::StartPrepared() {
    // Below the slide area the page draws, and nothing of it shows.
    KeepBelowArea();
    SendMovie(prepared_->bytes, prepared_->playOnce, prepared_->background);
    prepared_->serial = serial_;
}

void FlashHost::DropPrepared() {
    prepared_.reset();
    idleTimer_.start();  // the empty movie replaces it
}

void FlashHost::OnPreparedFacts() {
    if (!haveFacts_ || (prepared_->playOnce && PassTooLong(facts_))) {
        // Load finds nothing prepared and tells what is wrong with the movie.
        DropPrepared();
        return;
    }
    // At the size the slide area will show it: a runtime that draws again at a new size would
    // lose the frame it holds.
    resize(prepared_->sizeFor(StageSize(facts_, prepared_->screen)));
    RunScript(FlashPrimeScript(serial_));
}

void FlashHost::Follow(bool shown) {
    if (!movieLoaded_ || !playhead_.Started())
        return;
    const bool playing = shown && !paused_ && !heldAtEnd_;
    RunScript(FlashHoldScript(!playing));
    holdTimer_.stop();
    if (!playing) {
        playhead_.Pause(Now());
        return;
    }
    playhead_.Resume(Now());
    if (shownAt_ < 0)
        shownAt_ = Now();
    if (playOnce_ && !stopsItself_) {
        // Half a frame after the last frame shows, so that the runtime has drawn it.
        const double seconds =
            playhead_.SecondsToLastFrame(Now()) + 0.5 / std::max(facts_.frameRate, 1.0);
        holdTimer_.start(static_cast<int>(std::min(seconds * 1000.0, 2e9)));
    }
}

void FlashHost::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The web view paints its page on a surface widget it makes when first shown; its paints
    // tell when a frame the page drew has reached the host.
    for (QWidget* surface : view_->findChildren<QWidget*>())
        surface->installEventFilter(this);
    Follow(true);
}

void FlashHost::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    Follow(false);
}

void FlashHost::SetPaused(bool paused) {
    if (!movieLoaded_ || paused == paused_)
        return;
    paused_ = paused;
    Follow(!isHidden());
}

bool FlashHost::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && drawn_)
        ++paintsSinceDrawn_;
    return QWidget::eventFilter(watched, event);
}

bool FlashHost::FirstFrameShown() const {
    return playhead_.Started() &&
           ((drawn_ && paintsSinceDrawn_ >= kPaintsAfterDrawn) ||
            (shownAt_ >= 0 && Now() - shownAt_ >= kFirstFrameDeadlineSeconds));
}

int FlashHost::FrameNum() const {
    return playhead_.FrameNum(Now());
}

bool FlashHost::ClipAtEnd() {
    if (state_ == PageState::Failed)
        return true;
    const double now = Now();
    if (!playhead_.AtEnd(now))
        return false;
    if (!endTraced_) {
        endTraced_ = true;
        Trace(TraceEvent::ClipEnd, {{"kind", std::to_string(kindFlash)},
                                    {"frame", std::to_string(playhead_.FrameNum(now))},
                                    {"frames", std::to_string(playhead_.TotalFrames())}});
    }
    return true;
}

void FlashHost::Stop() {
    // A hidden page does not run the runtime: while it starts, the host stays below the area.
    if (warm_)
        hide();
    else
        KeepBelowArea();
    holdTimer_.stop();
    playhead_.Clear();
    drawn_ = false;
    natural_ = {};
    paused_ = false;
    haveFacts_ = false;
    const bool dropsPrepared = prepared_.has_value();
    prepared_.reset();
    firstFrame_ = QImage();
    if (!movieLoaded_) {
        if (dropsPrepared)
            idleTimer_.start();
        return;
    }
    movieLoaded_ = false;
    // The runtime keeps some memory of every movie, and its web process keeps more of every
    // page: now and then a new page, in a new process, gives it all back.
    if (++moviesShown_ % kMoviesPerPage == 0 && state_ == PageState::Ready) {
        OpenPage(page_->home);
        return;
    }
    // The idle host holds the empty movie, not the slide's; the slide's is held (hidden) until
    // then. A slide change stops the host and loads the next movie at once, and that load
    // replaces the old movie anyway: the empty one follows only when the host stays idle.
    idleTimer_.start();
}

}  // namespace tess::render
