// The viewer's own settings of one screensaver: section "frmConfigure" under the application
// named by the program file (so copies under other names keep their own).
#pragma once

#include <string>

#include "common/settings_store.h"

namespace tess {

inline constexpr const char* kPlayerSettingsSection = "frmConfigure";

struct PlayerSettings {
    bool Mute = false;
    bool DontDisplayFailedControls = false;
    bool ShuffleSlides = false;
    bool ShuffleMusic = false;
};

// A value is checked when it reads as 1; a value that is not a number reads as 0.
PlayerSettings ReadPlayerSettings(const SettingsStore& store, const std::string& app);

// Stores each as "1" or "0".
void WritePlayerSettings(SettingsStore& store, const std::string& app,
                         const PlayerSettings& settings);

}  // namespace tess
