// What the player needs on this machine before a show is installed: Qt 6 Widgets and SVG,
// GStreamer, the GStreamer plugins for the show's music and clips, and Qt WebEngine for the
// Flash player. The answer is the Debian
// packages to install, so the user is told before anything is copied.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tess::setup {

struct ShowMedia {
    bool songs = false;  // music: GStreamer's audio plugins
    bool clips = false;  // video or sound clips as slides: the decoders as well
    bool flash = false;  // the Flash player: it links Qt WebEngine's widgets
};

struct RuntimeProbe {
    std::function<bool(const std::string& library)> libraryPresent;
    std::function<bool(const std::string& pluginFile)> pluginPresent;
};

// The probe of this machine: libraries through the dynamic loader, plugins as files in
// GStreamer's system plugin folders.
RuntimeProbe SystemProbe();

// The packages that are missing, each once, in a fixed order; empty when all is there.
std::vector<std::string> MissingPackages(const ShowMedia& media, const RuntimeProbe& probe);

// What the media of a built show need, from its index (the program's own payload), and whether
// the program is the Flash player (from the libraries it links).
ShowMedia MediaOfShow(const std::string& programPath);

// The message for missing packages.
std::string MissingRuntimeText(const std::string& title, const std::vector<std::string>& packages);

}  // namespace tess::setup
