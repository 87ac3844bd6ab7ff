#include "player/render/hosts/gif_host.h"

#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QTimer>

#include "player/render/hosts/picture_reader.h"

namespace tess::render {

GifHost::GifHost(QWidget* slideArea) : QWidget(slideArea) {
    setObjectName("aniGIF");
    setMouseTracking(true);
    hide();
}

GifHost::~GifHost() = default;

bool GifHost::Load(const HostRequest& request) {
    Stop();
    QFile file(request.path);
    if (!file.open(QIODevice::ReadOnly) ||
        SniffPictureFormat(file.peek(16)) != PictureFormat::Gif) {
        error_ = "not a GIF file";
        return false;
    }
    bytes_ = file.readAll();
    file.close();
    // Checked with a reader of its own: a movie that has read its first frame starts at the
    // second, and its first pass would end one frame early.
    QBuffer probe(&bytes_);
    probe.open(QIODevice::ReadOnly);
    QImageReader reader(&probe, QByteArray("gif"));
    frames_ = reader.imageCount();
    const QImage first = frames_ > 0 ? reader.read() : QImage();
    if (first.isNull()) {
        error_ = "the GIF holds no frame that can be shown";
        frames_ = 0;
        bytes_.clear();
        return false;
    }
    natural_ = first.size();
    buffer_.setBuffer(&bytes_);
    buffer_.open(QIODevice::ReadOnly);
    movie_ = std::make_unique<QMovie>(&buffer_, QByteArray("gif"));
    movie_->setCacheMode(QMovie::CacheNone);
    connect(movie_.get(), &QMovie::frameChanged, this, &GifHost::OnFrame);
    connect(movie_.get(), &QMovie::finished, this, &GifHost::OnFinished);
    lastFrame_ = 0;
    movie_->start();
    return true;
}

void GifHost::Stop() {
    hide();
    if (movie_) {
        movie_->disconnect(this);
        movie_->stop();
        movie_.reset();
    }
    buffer_.close();
    bytes_.clear();
    natural_ = {};
    frames_ = 0;
    lastFrame_ = -1;
    passes_ = 0;
}

void GifHost::OnFrame(int frame) {
    // The wrap from the last frame back to the first ends one pass.
    const bool wrapped = frame == 0 && lastFrame_ > 0;
    lastFrame_ = frame;
    update();
    if (wrapped) {
        ++passes_;
        if (ClipFinished)
            ClipFinished();
    }
}

void GifHost::OnFinished() {
    ++passes_;
    if (ClipFinished)
        ClipFinished();
    // Still the current slide's host: it keeps moving until the slide ends. A single frame
    // has nothing to move. Started from the event loop: a movie that cannot start finishes
    // again inside start(), and restarting there would never return.
    if (movie_ && frames_ > 1)
        QTimer::singleShot(0, this, &GifHost::Restart);
}

void GifHost::Restart() {
    // Stopped or loaded afresh meanwhile: the queued restart is not for this movie.
    if (!movie_ || movie_->state() != QMovie::NotRunning)
        return;
    lastFrame_ = -1;
    movie_->start();
}

void GifHost::SetPaused(bool paused) {
    if (movie_ && movie_->state() != QMovie::NotRunning)
        movie_->setPaused(paused);
}

void GifHost::paintEvent(QPaintEvent*) {
    if (!movie_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), movie_->currentImage());
}

}  // namespace tess::render
