// The player program's process-wide state, set up by Main and StartSaver. The windows never see
// it: StartSaver hands the player window its services (ShowServices) and the configure dialog
// reads the settings and the show's options from here.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/mci.h"
#include "common/settings_store.h"
#include "common/temp_files.h"
#include "player/engine/media_source.h"
#include "player/payload/media_extractor.h"
#include "player/payload/payload_tables.h"
#include "player/process/app_title.h"

namespace tess {

struct PlayerProcess {
    bool FlashVariant = false;
    // No audio output: asked of the system when first needed (NoSoundDevice below), since the
    // question starts GStreamer, which a show without music never needs.
    std::optional<bool> NoSoundDeviceAnswer;
    bool PreviewMode = false;
    bool Stopping = false;  // set once when the show closes, never cleared
    std::string OwnPath;    // the program file, from /proc/self/exe
    std::string AppName;    // its file name without extension: the settings' application name
    std::string SaverPath;  // the file whose payload is shown
    std::string TempFolder;
    std::string EmptyMovieFile;
    AppTitles Titles;
    std::unique_ptr<SettingsStore> Settings;
    std::unique_ptr<TempFiles> Temp;
    // Filled by StartSaver; the extractor reads the tables in place, so neither moves.
    std::optional<PayloadTables> Tables;
    std::unique_ptr<MediaExtractor> Extractor;
    std::unique_ptr<MediaSource> Media;  // the extractor's files, as the window opens them
    std::unique_ptr<Mci> Music;
};

// The system reports no audio output device.
bool NoSoundDevice(PlayerProcess& process);

}  // namespace tess
