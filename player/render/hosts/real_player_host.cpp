/*
 * Chooses, for each load, one of two child hosts by the file's extension: the picture host for
 * still extensions and the clip host for all others. For ".ram" and ".pls" it makes the same
 * choice for the first local play-list entry that loads. Both children are built once and kept.
 * Stop empties both and forgets which one is shown, and the header's accessors forward to the
 * shown one (shown_), giving defaults when none is shown. clipTried_ records whether any attempt
 * of the last load went to the clip host, which is what LoadMayRetry reports.
 */
#include "player/render/hosts/real_player_host.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include "common/record_text.h"
#include "player/render/hosts/picture_host.h"
#include "player/render/hosts/playlist.h"
#include "player/render/hosts/video_host.h"

namespace tess::render {

namespace {

bool IsStill(const std::string& extension) {
    return extension == "png" || extension == "gif" || extension == "jpg" || extension == "jpeg" ||
           extension == "svg" || extension == "svgx";
}

}  // namespace

RealPlayerHost::RealPlayerHost(QWidget* slideArea)
    : QWidget(slideArea),
      still_(new PictureHost(this, kindRealPlayer, true)),
      clip_(new VideoHost(this, kindRealPlayer, "RealPlayerClip")) {
    setObjectName("RealPlayer");
    setMouseTracking(true);
    still_->SetDrawing(HostDrawing::Scaled);
    // The clip host's end is passed on through this host's own ClipFinished, read when the clip
    // ends, so a handler set after construction still receives it.
    clip_->ClipFinished = [this] {
        if (ClipFinished)
            ClipFinished();
    };
    hide();
}

bool RealPlayerHost::Load(const HostRequest& request) {
    // Stops first so the child shown by the previous load is hidden and stopped before another is
    // chosen.
    Stop();
    clipTried_ = false;
    const std::string extension = ExtensionOf(request.path.toStdString());
    if (extension == "ram" || extension == "pls")
        return LoadPlaylist(request, extension == "pls");
    return LoadOne(request);
}

bool RealPlayerHost::LoadOne(const HostRequest& request) {
    MediaHost* host = IsStill(ExtensionOf(request.path.toStdString()))
                          ? static_cast<MediaHost*>(still_)
                          : static_cast<MediaHost*>(clip_);
    // This stays true across the entries of one play list: one clip attempt is enough for
    // LoadMayRetry to answer true.
    clipTried_ = clipTried_ || host == clip_;
    // On failure shown_ stays null, since Load began with Stop, and the child's error becomes this
    // host's.
    if (!host->Load(request)) {
        error_ = host->LastError();
        return false;
    }
    shown_ = host;
    // The chosen child fills this widget; resizeEvent keeps both children at this size afterwards.
    host->Widget()->setGeometry(rect());
    host->Widget()->show();
    return true;
}

bool RealPlayerHost::LoadPlaylist(const HostRequest& request, bool pls) {
    QFile file(request.path);
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = "the play list cannot be opened";
        return false;
    }
    // At most kMaxPlaylistBytes (1 MiB) are read; entries past that are never seen.
    const QByteArray text = file.read(kMaxPlaylistBytes);
    const std::string folder = QFileInfo(request.path).absolutePath().toStdString();
    // All entries together get the time of one load.
    QDeadlineTimer deadline(static_cast<qint64>(kHostLoadSeconds * 1000));
    // This is set before the loop, so an empty list, or one whose entries are all skipped, reports
    // it. A failing entry's LoadOne overwrites it with that host's error, and the last failure
    // wins.
    error_ = "the play list holds no entry that can be played";
    for (const std::string& entry : PlaylistEntries(
             std::string_view(text.constData(), static_cast<std::size_t>(text.size())), pls)) {
        // The deadline is checked only between entries: an entry already loading keeps its own
        // full load time.
        if (deadline.hasExpired())
            break;
        // Relative entries resolve from the play list's own folder; entries naming another
        // computer give nullopt and are skipped.
        const std::optional<std::string> path = LocalEntryPath(entry, folder);
        const std::string extension = path ? ExtensionOf(*path) : std::string();
        // A play list inside a play list is not followed: it could name itself.
        if (!path || extension == "ram" || extension == "pls" ||
            !QFileInfo::exists(QString::fromStdString(*path)))
            continue;
        // The copy keeps the caller's muting, play-once and waiting settings for each entry; only
        // the path changes.
        HostRequest one = request;
        one.path = QString::fromStdString(*path);
        if (LoadOne(one))
            return true;
    }
    return false;
}

QSize RealPlayerHost::NaturalPixels() const {
    return shown_ ? shown_->NaturalPixels() : QSize();
}

void RealPlayerHost::Stop() {
    hide();
    still_->Stop();
    clip_->Stop();
    shown_ = nullptr;
}

// Both children follow this widget's size, whether shown or not.
void RealPlayerHost::resizeEvent(QResizeEvent*) {
    still_->setGeometry(rect());
    clip_->setGeometry(rect());
}

}  // namespace tess::render
