// The Flash host: Ruffle (the open-source Flash runtime, WebAssembly) in a Qt WebEngine view,
// inside the player's own process. The view loads one page once (the runtime's files from the
// runtime folder); every movie is handed to it as bytes, and the idle host holds the empty
// movie. The runtime tells a movie's size, frame rate and frame count but not the frame it
// shows, so the frame is counted from the time played (FlashPlayhead); a movie that plays once
// is held on its last frame, as the runtime would loop it. Linked by tessflash only.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "player/render/flash/flash_playhead.h"
#include "player/render/hosts/media_host.h"

class QTemporaryFile;
class QUrl;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

namespace tess::render {

class FlashHost : public QWidget, public MediaHost {
  public:
    // How long a shown movie may take to draw its first frame before it counts as shown anyway.
    static constexpr double kFirstFrameDeadlineSeconds = 1.0;
    // Movies shown in one page before a new page, in a new web process, takes its place: the
    // runtime keeps some 2.5 MB of every movie that has drawn, and its process more.
    static constexpr int kMoviesPerPage = 20;
    // `runtimeFolder` holds ruffle.js and its WebAssembly (FindFlashRuntime).
    FlashHost(QWidget* slideArea, const QString& runtimeFolder);
    ~FlashHost() override;

    int Kind() const override;
    QWidget* Widget() override { return this; }
    bool Load(const HostRequest& request) override;
    QSize NaturalPixels() const override { return natural_; }
    void Stop() override;
    QString LastError() const override { return error_; }
    // True once the runtime has put the movie's first frame on screen, which it does once the
    // host is shown, or kFirstFrameDeadlineSeconds after that: a movie that never draws does not
    // hold the show.
    bool FirstFrameShown() const override;
    // The first frame of a movie loaded ahead, taken while it was held below the slide area.
    QImage FirstFramePicture() const override { return firstFrame_; }
    void SetPaused(bool paused) override;
    double LengthSeconds() const override { return playhead_.PassSeconds(); }
    bool ClipAtEnd() override;

    // Loads `movie` (the bytes of the file `request.path` names, which need not exist yet)
    // ahead, below the slide area, at the size `sizeFor` gives for its stage, runs it to its
    // first frame and holds it there, hidden. A Load of the same bytes with the same flags then
    // shows it at once; a Stop or a Load of anything else drops it. A host playing a movie prepares
    // nothing.
    void Prepare(const HostRequest& request, const QByteArray& movie,
                 std::function<QSize(QSize)> sizeFor);
    // Load() when the request's movie is the one prepared and held on its first frame; false,
    // with nothing changed, otherwise.
    bool LoadPrepared(const HostRequest& request);
    // True while a prepared movie is held on its first frame, ready for Load.
    bool HoldsPrepared() const { return prepared_ && prepared_->primed; }

    // False once the web view could not start or its page died: Flash is then not installed.
    bool Working() const { return state_ != PageState::Failed; }
    QString Problem() const { return problem_; }
    // Called once when the web view fails.
    std::function<void()> Failed;

    // The frame the movie shows now (from 0) and its frame count: the Flash host's "FrameNum"
    // and "TotalFrames".
    int FrameNum() const;
    int TotalFrames() const { return playhead_.TotalFrames(); }
    QWebEngineView* View() const { return view_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class PageState { Loading, Ready, Failed };
    class Page;

    void OnReport(const QString& json);
    void Fail(const QString& why);
    bool WaitUntil(const std::function<bool()>& done, qint64 deadlineMs);
    double Now() const;
    // Runs or holds the movie and its frame count together: they run while the host is shown
    // and neither paused nor held on its last frame.
    void Follow(bool shown);
    void RunScript(const std::string& script);
    // Shows a new page of `home` in the view, in place of the page there.
    void OpenPage(const QUrl& home);
    void KeepBelowArea();
    // The movie's bytes from the file; none, and `why`, when it cannot be read.
    static std::optional<QByteArray> ReadMovie(const QString& path, QString& why);
    // Sends `movie` to the page as the movie of a new serial.
    void SendMovie(QByteArray movie, bool playOnce, std::uint32_t background);
    // Sets the loaded movie's stage size and its frame count, held until the host shows.
    void Settle(const HostRequest& request);
    void StartPrepared();
    void DropPrepared();
    void OnPreparedFacts();

    // A movie loaded ahead (Prepare).
    struct PreparedMovie {
        QByteArray bytes;  // as the file holds them
        bool playOnce = false;
        std::uint32_t background = 0;
        QSize screen;
        std::function<QSize(QSize)> sizeFor;
        int serial = 0;       // 0 until sent to the page
        bool primed = false;  // held on its first frame
        QImage firstFrame;
    };
    std::optional<PreparedMovie> prepared_;
    QImage firstFrame_;  // of the movie loaded ahead, until it shows

    QWebEngineProfile* profile_ = nullptr;
    Page* page_ = nullptr;
    QWebEngineView* view_ = nullptr;
    std::unique_ptr<QTemporaryFile> pageFile_;
    PageState state_ = PageState::Loading;
    QString problem_;
    QString error_;

    QElapsedTimer clock_;
    QTimer holdTimer_;
    QTimer idleTimer_;  // loads the empty movie once the host stays stopped
    FlashPlayhead playhead_;
    FlashMovieFacts facts_;
    bool haveFacts_ = false;
    bool drawn_ = false;        // the page reported the movie's first frame on screen
    int paintsSinceDrawn_ = 0;  // the view's paints since then
    double shownAt_ = -1;       // when the movie first ran, the host shown
    QString loadError_;
    int serial_ = 0;
    int moviesShown_ = 0;
    bool movieLoaded_ = false;  // a slide's movie, not the empty one
    bool paused_ = false;       // the editor's Pause
    bool playOnce_ = false;
    bool endTraced_ = false;
    bool heldAtEnd_ = false;
    bool stopsItself_ = false;  // a stop action was put on its last frame
    bool warm_ = false;         // the runtime has started a movie in this page before
    std::uint32_t background_ = 0x000000;
    QSize natural_;
};

}  // namespace tess::render
