// The player's process-wide state, set up by Main and read by the windows.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/mci.h"
#include "common/settings_store.h"
#include "common/temp_files.h"
#include "player/app/app_title.h"
#include "player/payload/failure_report.h"
#include "player/payload/media_extractor.h"
#include "player/payload/payload_tables.h"

namespace tess {

struct PlayerProcess {
    // Linux counts as the NT family, later than Windows 2000.
    bool IsNT = true;
    int OsCode = 32;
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
    std::string FailedControls;  // media components that could not be created
    std::unique_ptr<Mci> Music;
};

// The system reports no audio output device.
bool NoSoundDevice(PlayerProcess& process);

// Lets pending window messages run, then tells whether the show is stopping.
bool YieldToEvents(const PlayerProcess& process);

}  // namespace tess
