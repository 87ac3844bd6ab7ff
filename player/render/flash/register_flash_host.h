// Gives the program's slide areas a Flash host (tessflash, the maker's preview).
#pragma once

namespace tess::render {

// From now on host sets that want Flash make a FlashHost, when the runtime is installed.
void RegisterFlashHost();

}  // namespace tess::render
