/*
 * Computes the order in which a file's hosts are tried for a media kind mask, and decides which
 * component hosts may be created from what the show asks for and what the computer has. It also
 * builds the FailedControls text, one line per component that cannot be made. The Media Player and
 * RealPlayer hosts both depend on the video decoder; the Flash host depends only on its own
 * availability.
 */
#include "player/render/hosts/host_order.h"

#include "common/records.h"
#include "player/payload/failure_report.h"

namespace tess::render {

namespace {

// Any creation error other than 711 and 732 carries its own number.
constexpr int kErrDecoderMissing = 53;  // "file not found"

}  // namespace

std::vector<int> HostTryOrder(int mask, bool flashVariant) {
    std::vector<int> order;
    for (int kind : {kindGIF, kindPicture, kindMediaPlayer, kindFlash, kindRealPlayer}) {
        // In the Flash variant the GIF bit is dropped even when set, so a GIF|picture mask yields
        // only the picture kind.
        if (kind == kindGIF && flashVariant)
            continue;
        if ((mask & kind) != 0)
            order.push_back(kind);
    }
    return order;
}

ComponentCreation CreateComponents(const ComponentChoice& choice,
                                   const ComponentAvailability& availability) {
    ComponentCreation created;
    // Each clip host asked for and refused adds its own line, so with the decoder missing both
    // clip hosts report the same problem.
    auto clipHost = [&](MediaComponent component) {
        if (availability.videoDecoder)
            return true;
        created.failedControls +=
            FailedControlLine(component, kErrDecoderMissing, availability.decoderProblem);
        return false;
    };
    if (choice.loadMediaPlayer)
        created.mediaPlayer = clipHost(MediaComponent::MediaPlayer);
    if (choice.loadFlash || choice.flashVariant) {
        created.flash = availability.flash;
        if (!created.flash)
            created.failedControls +=
                FailedControlLine(MediaComponent::Flash, kErrClassNotRegistered, "");
    }
    if (choice.loadRealPlayer)
        created.realPlayer = clipHost(MediaComponent::RealPlayer);
    return created;
}

}  // namespace tess::render
