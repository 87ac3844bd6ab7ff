/*
 * Keeps one process-wide FlashHostMaker in a function-local static. Each registration replaces the
 * previous one, and until one is made the maker is an empty function.
 */
#include "player/render/hosts/flash_host_maker.h"

namespace tess::render {

namespace {

FlashHostMaker& Registered() {
    static FlashHostMaker maker;
    return maker;
}

}  // namespace

void RegisterFlashHostMaker(FlashHostMaker maker) {
    Registered() = std::move(maker);
}

const FlashHostMaker& RegisteredFlashHostMaker() {
    return Registered();
}

}  // namespace tess::render
