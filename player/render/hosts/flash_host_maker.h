// The Flash host lives in a library of its own, because it brings a web engine that only the
// Flash variant of the player carries. That program registers how to make the host; host sets
// made afterwards get one, and without a registration Flash is not installed.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace tess::render {

class MediaHost;

// Makes the Flash host on `slideArea`, or returns null and says why in `problem` (the runtime
// is not installed). `failed` is called if the host stops working later.
using FlashHostMaker = std::function<MediaHost*(QWidget* slideArea, std::function<void()> failed,
                                                std::string* problem)>;

void RegisterFlashHostMaker(FlashHostMaker maker);
const FlashHostMaker& RegisteredFlashHostMaker();

}  // namespace tess::render
