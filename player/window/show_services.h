// What the player window needs from whoever hosts it. The player program hands it the payload's
// tables and the media extracted from them; the maker's test run hands it tables collected from
// its lists and media read from their own paths, and keeps running after the window closes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/mci.h"
#include "common/settings_store.h"
#include "player/engine/clock.h"
#include "player/engine/media_source.h"
#include "player/payload/payload_tables.h"

class QWidget;

namespace tess {

class RunningShow;

struct ShowServices {
    PayloadTables& Tables;  // the engine marks failed slides and songs in place
    SettingsStore& Settings;
    std::string SettingsApp = {};  // the application name the viewer's settings are kept under
    MediaSource& Media;
    Mci& Music;
    const Clock& Time;
    // Set when the show ends, read by every yield (also by the extractor's copy loop).
    bool& Stopping;
    // Asked only when the show has music: the question starts the sound system.
    std::function<bool()> NoSoundDevice = {};
    // "About..." on the command bar: shows the configure dialog modally over `owner`. Empty
    // where the host has no such dialog.
    std::function<void(QWidget& owner, RunningShow& show)> OpenConfigure = {};
};

struct ShowWindowOptions {
    bool Slideshow = false;          // the command bar, and no end on activity
    std::uint32_t SmallPreview = 0;  // the X11 window to draw in; 0 for the full screen
    bool PreviewMode = false;        // "/p": everything scaled to the small window
    bool FlashVariant = false;       // tessflash: the Flash host, no GIF host
    bool TestRun = false;            // the maker's test run: media from their own paths
    std::string AppTitle = {};       // the window's caption
    std::string TaskTitle = {};      // the title of its message boxes
};

}  // namespace tess
