// The player program: Main's start-up steps and run modes, then the event loop until the last
// window has closed.
#pragma once

namespace tess {

// The whole life of tessplay (flashVariant false) and tessflash (true).
int RunPlayer(int argc, char** argv, bool flashVariant);

}  // namespace tess
