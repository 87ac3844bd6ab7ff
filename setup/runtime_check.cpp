/*
 * Decides which Debian packages a show still needs on this machine. MediaOfShow reads the
 * program's linked libraries and its payload into a ShowMedia. MissingPackages checks fixed
 * requirement tables against a RuntimeProbe, the library and base plugin tables for every show and
 * the rest by media. SystemProbe backs the probe with the dynamic loader and a stat in GStreamer's
 * plugin folders, and MissingRuntimeText turns the result into an apt command.
 */
#include "setup/runtime_check.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "common/record_text.h"
#include "common/records.h"
#include "common/text.h"
#include "player/payload/payload_reader.h"
#include "setup/elf_needed.h"

namespace tess::setup {

namespace {

// A file to look for and the package that provides it. Several files share a package, and
// MissingPackages names each package once.
struct Requirement {
    const char* file;
    const char* package;
};

// Every show: the player's window and its pictures, and GStreamer with its playback element.
constexpr Requirement kLibraries[] = {
    {"libgcab-1.0.so.0", "libgcab-1.0-0"},
    {"libQt6Widgets.so.6", "libqt6widgets6"},
    {"libQt6Svg.so.6", "libqt6svg6"},
    // The idle inhibit of a playing slideshow on X11.
    {"libX11.so.6", "libx11-6"},
    {"libXss.so.1", "libxss1"},
    {"libgstreamer-1.0.so.0", "libgstreamer1.0-0"},
    {"libgstapp-1.0.so.0", "libgstreamer-plugins-base1.0-0"},
};
// Checked for every show, as plugin files rather than loadable libraries.
constexpr Requirement kBasePlugins[] = {
    {"libgstplayback.so", "gstreamer1.0-plugins-base"},
    {"libgstaudioconvert.so", "gstreamer1.0-plugins-base"},
};
// Music and clips: audio output, and the decoders of the usual formats.
constexpr Requirement kSoundPlugins[] = {
    {"libgstautodetect.so", "gstreamer1.0-plugins-good"},
    {"libgstwavparse.so", "gstreamer1.0-plugins-good"},
    {"libgstlibav.so", "gstreamer1.0-libav"},
};
// The Flash player's web view (the player without Flash does not link it).
constexpr Requirement kFlashLibraries[] = {
    {"libQt6WebEngineWidgets.so.6", "libqt6webenginewidgets6"},
};
// Needed only when slides hold clips, on top of kSoundPlugins.
constexpr Requirement kClipPlugins[] = {
    {"libgstvideoconvertscale.so", "gstreamer1.0-plugins-base"},
    {"libgstisomp4.so", "gstreamer1.0-plugins-good"},
};

bool LibraryLoads(const std::string& library) {
    // RTLD_LAZY defers symbol resolution, so this tests only that the library and what it needs
    // can be found and loaded. The handle is closed at once.
    void* handle = ::dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle)
        return false;
    ::dlclose(handle);
    return true;
}

std::vector<std::string> PluginFolders() {
    std::vector<std::string> folders;
    // The first variable that is set and not empty wins and replaces the default folders: "/a:/b"
    // gives just /a and /b.
    for (const char* variable : {"GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH"}) {
        if (const char* value = std::getenv(variable); value && *value) {
            for (const std::string& folder : SplitText(value, ":"))
                folders.push_back(folder);
            return folders;
        }
    }
    return {"/usr/lib/x86_64-linux-gnu/gstreamer-1.0", "/usr/lib/gstreamer-1.0",
            "/usr/local/lib/gstreamer-1.0"};
}

bool PluginInstalled(const std::string& file) {
    struct stat info {};
    for (const std::string& folder : PluginFolders()) {
        // The file only has to exist in one of the folders; it is not loaded.
        if (::stat((folder + "/" + file).c_str(), &info) == 0)
            return true;
    }
    return false;
}

}  // namespace

RuntimeProbe SystemProbe() {
    return {LibraryLoads, PluginInstalled};
}

std::vector<std::string> MissingPackages(const ShowMedia& media, const RuntimeProbe& probe) {
    std::vector<std::string> missing;
    // present is the probe's libraryPresent or pluginPresent. A package is added on its first
    // missing file, keeping table order.
    auto check = [&](const auto& list, const std::function<bool(const std::string&)>& present) {
        for (const Requirement& requirement : list) {
            if (!present(requirement.file) &&
                std::find(missing.begin(), missing.end(), requirement.package) == missing.end())
                missing.emplace_back(requirement.package);
        }
    };
    check(kLibraries, probe.libraryPresent);
    if (media.flash)
        check(kFlashLibraries, probe.libraryPresent);
    check(kBasePlugins, probe.pluginPresent);
    if (media.songs || media.clips)
        check(kSoundPlugins, probe.pluginPresent);
    if (media.clips)
        check(kClipPlugins, probe.pluginPresent);
    return missing;
}

ShowMedia MediaOfShow(const std::string& programPath) {
    ShowMedia media;
    for (const std::string& library : NeededLibraries(programPath))
        media.flash = media.flash || library == kFlashLibraries[0].file;
    std::optional<PayloadTables> tables = ReadPayload(programPath, false);
    // Without a readable payload, songs and clips are taken as absent.
    if (!tables)
        return media;
    media.songs = !tables->MusicTable.empty();
    for (const SlideRow& slide : tables->SlideTable) {
        const int kind = MediaKindOf(slide[kSlideName]);
        // Any slide whose kind has either player bit counts as a clip, and one such slide is
        // enough.
        if (kind & (kindMediaPlayer | kindRealPlayer))
            media.clips = true;
    }
    return media;
}

std::string MissingRuntimeText(const std::string& title, const std::vector<std::string>& packages) {
    std::string list;
    for (const std::string& package : packages)
        list += (list.empty() ? "" : " ") + package;
    return "\"" + title + "\" needs software that is not installed on this computer: " + list +
           ".\nInstall it with\n  sudo apt install " + list +
           "\nand run this setup again. Nothing was installed.";
}

}  // namespace tess::setup
