/*
 * Forwards every MediaHost call to the showing host and uses the spare only for Prepare and for a
 * Load that matches what it prepared, when the two swap roles. Both hosts get a Failed handler
 * through Watch. The pair is a QObject child of the first host's parent, so it goes with the slide
 * area.
 */
#include "player/render/flash/flash_host_pair.h"

#include <utility>

#include "common/records.h"
#include "player/render/flash/flash_host.h"

namespace tess::render {

FlashHostPair::FlashHostPair(FlashHost* first, std::function<FlashHost*()> makeSpare,
                             std::function<void()> failed)
    : QObject(first->parentWidget()),
      showing_(first),
      failed_(std::move(failed)),
      makeSpare_(std::move(makeSpare)) {
    Watch(first);
}

void FlashHostPair::Watch(FlashHost* host) {
    // showing_ is read when the failure comes, not when the handler is set. After a swap the
    // handler follows the host into its new role, and a failing spare is not reported.
    host->Failed = [this, host] {
        if (host == showing_ && failed_)
            failed_();
    };
}

int FlashHostPair::Kind() const {
    return kindFlash;
}

QWidget* FlashHostPair::Widget() {
    return showing_;
}

bool FlashHostPair::Load(const HostRequest& request) {
    // After the swap, the host that was showing is stopped and becomes the spare for the next
    // Prepare.
    if (spare_ && spare_->LoadPrepared(request)) {
        showing_->Stop();
        std::swap(showing_, spare_);
        return true;
    }
    // The show went elsewhere: the movie loaded ahead is not wanted.
    if (spare_)
        spare_->Stop();
    return showing_->Load(request);
}

QSize FlashHostPair::NaturalPixels() const {
    return showing_->NaturalPixels();
}

void FlashHostPair::Stop() {
    showing_->Stop();
}

QString FlashHostPair::LastError() const {
    return showing_->LastError();
}

bool FlashHostPair::FirstFrameShown() const {
    return showing_->FirstFrameShown();
}

QImage FlashHostPair::FirstFramePicture() const {
    return showing_->FirstFramePicture();
}

void FlashHostPair::SetPaused(bool paused) {
    showing_->SetPaused(paused);
}

double FlashHostPair::LengthSeconds() const {
    return showing_->LengthSeconds();
}

bool FlashHostPair::ClipAtEnd() {
    return showing_->ClipAtEnd();
}

void FlashHostPair::Prepare(const HostRequest& request, const QByteArray& media,
                            std::function<QSize(QSize)> sizeFor) {
    if (!spare_ && makeSpare_) {
        // Made once; a second page that cannot start leaves the show as it was.
        spare_ = makeSpare_();
        // Cleared so a spare is made only once, even when it turns out not to work.
        makeSpare_ = nullptr;
        Watch(spare_);
    }
    if (spare_ && spare_->Working())
        spare_->Prepare(request, media, std::move(sizeFor));
}

}  // namespace tess::render
