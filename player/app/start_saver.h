// StartSaver: reads the payload of the shown file and opens the player window, or in configure
// mode only the options for the configure dialog.
#pragma once

#include <cstdint>
#include <string>

#include "player/engine/clock.h"
#include "player/process/player_process.h"
#include "player/window/show_services.h"

namespace tess {

// Reads the payload of `path` (the program's default saver path when empty) into
// process.Tables. With `configureOnly` it stops after the options. Otherwise it decides slideshow
// or screensaver behaviour and shows the player window, drawing inside X11 window
// `previewWindow` when that is not 0; when the window unloads, the shutdown routine ends the
// process. Returns true when a window is open afterwards. Errors of reading are passed on
// chained as "Decompiler::StartSaver".
bool StartSaver(PlayerProcess& process, const std::string& path, bool configureOnly,
                std::uint32_t previewWindow);

// The player window's services over the process: the payload's tables, the media extracted from
// them, the process's settings, music device (made when missing) and Stopping flag, and the
// configure dialog for "About...". `clock` is the system timer (a test may hand in another).
ShowServices PlayerShowServices(PlayerProcess& process, const Clock& clock);

// StartSaver's reading part: SaverPath, the tables and the extractor over them (and the first
// temporary files unless `configureOnly`). False when the file holds no payload.
bool ReadShow(PlayerProcess& process, const std::string& path, bool configureOnly);

}  // namespace tess
