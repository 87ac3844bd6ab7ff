/*
 * Probes whether the video decoder can run, then builds a slide area's hosts once and routes every
 * load through them. The constructor tries the Flash host first, so that its success feeds
 * CreateComponents, whose lines become FailedControls. It then adopts the hosts in try order. Load
 * and LoadPicture stop every host before trying. current_ names the host that loaded last, and
 * only that host's clip end reaches ClipFinished.
 */
#include "player/render/hosts/host_set.h"

#include <QFileInfo>
#include <QWidget>

#include "common/records.h"
#include "common/trace_log.h"
#include "player/render/hosts/flash_host_maker.h"
#include "player/render/hosts/gif_host.h"
#include "player/render/hosts/picture_host.h"
#include "player/render/hosts/real_player_host.h"
#include "player/render/hosts/video_host.h"

namespace tess::render {

ComponentAvailability ProbeComponents() {
    ComponentAvailability availability;
    const QFileInfo decoder(DecoderProgram());
    // A directory or a file without execute permission counts as missing, just like an absent
    // file.
    availability.videoDecoder = decoder.isFile() && decoder.isExecutable();
    if (!availability.videoDecoder)
        availability.decoderProblem =
            "the video decoder " + decoder.filePath().toStdString() + " is missing";
    return availability;
}

HostSet::HostSet(QWidget* slideArea, const ComponentChoice& choice,
                 const ComponentAvailability& availability)
    : flashVariant_(choice.flashVariant) {
    // A copy, because the Flash flag is known only after the host is tried; the caller's
    // availability stays as passed.
    ComponentAvailability available = availability;
    MediaHost* flash = nullptr;
    if ((choice.loadFlash || choice.flashVariant) && RegisteredFlashHostMaker()) {
        std::string problem;
        // A Flash host that stops working later is reported as not installed after all.
        flash = RegisteredFlashHostMaker()(
            slideArea,
            [this, choice, availability] {
                // Replaces the whole text with a fresh report built from the caller's availability
                // (whose Flash flag ProbeComponents leaves false), so the decoder lines are
                // produced again alongside the Flash line.
                failedControls_ = CreateComponents(choice, availability).failedControls;
            },
            &problem);
        // Reported as not installed, as a missing component is; the reason goes to the trace.
        if (!flash)
            TraceCaughtError("HostSet", "Flash is not installed: " + problem);
        available.flash = flash != nullptr;
    }
    // Runs after the Flash attempt so that a Flash line appears only when the host could not be
    // made.
    const ComponentCreation created = CreateComponents(choice, available);
    failedControls_ = created.failedControls;
    // Matches HostTryOrder, which skips the GIF kind in the Flash variant.
    if (!flashVariant_)
        Adopt(new GifHost(slideArea));
    Adopt(new PictureHost(slideArea));
    if (created.mediaPlayer)
        Adopt(new VideoHost(slideArea, kindMediaPlayer, "MediaPlayer"));
    if (flash)
        Adopt(flash);
    if (created.realPlayer)
        Adopt(new RealPlayerHost(slideArea));
}

HostSet::~HostSet() = default;

void HostSet::Adopt(MediaHost* host) {
    // Only the current host's clip end is passed on; after StopAll clears current_, a late end
    // from a stopped host is dropped.
    host->ClipFinished = [this, host] {
        if (host == current_ && ClipFinished)
            ClipFinished();
    };
    hosts_.push_back(host);
}

MediaHost* HostSet::HostOf(int kind) const {
    for (MediaHost* host : hosts_) {
        if (host->Kind() == kind)
            return host;
    }
    return nullptr;
}

MediaHost* HostSet::FirstHostFor(int mask) const {
    for (int kind : HostTryOrder(mask, flashVariant_))
        if (MediaHost* host = HostOf(kind))
            return host;
    return nullptr;
}

HostChoice HostSet::Load(int mask, const HostRequest& request) {
    // Runs first so that current_ stays null when every host fails.
    StopAll();
    HostChoice choice;
    for (int kind : HostTryOrder(mask, flashVariant_)) {
        MediaHost* host = HostOf(kind);
        if (!host)
            continue;  // not created: the next host may show the file
        choice.tried.push_back(kind);
        if (host->Load(request)) {
            current_ = host;
            choice.host = host;
            choice.error.clear();
            return choice;
        }
        choice.error = host->LastError();
        // Only a GIF failure falls through. For a GIF|picture mask whose GIF fails, the picture
        // host is tried, tried holds both kinds, and the error is the picture's on failure.
        if (kind != kindGIF)
            break;
    }
    return choice;
}

HostChoice HostSet::LoadPicture(const HostRequest& request) {
    StopAll();
    HostChoice choice;
    // The constructor always adopts a PictureHost of kindPicture, so this lookup finds one.
    MediaHost* host = HostOf(kindPicture);
    choice.tried.push_back(kindPicture);
    if (host->Load(request)) {
        current_ = host;
        choice.host = host;
    } else {
        choice.error = host->LastError();
    }
    return choice;
}

int HostSet::CurrentHostKind() const {
    // Hosts load hidden and the slide area shows them, so a loaded but still hidden host counts as
    // none.
    return current_ && !current_->Widget()->isHidden() ? current_->Kind() : kindNone;
}

void HostSet::StopAll() {
    current_ = nullptr;
    for (MediaHost* host : hosts_)
        host->Stop();
}

}  // namespace tess::render
