// tessidle's settings in the settings store, under an application name of its own: the selected
// screensaver, the idle minutes and whether it is switched on.
#pragma once

#include <string>
#include <string_view>

#include "common/settings_store.h"

namespace tess::idle {

inline constexpr std::string_view kIdleAppName = "tessidle";
inline constexpr std::string_view kIdleSection = "Settings";
inline constexpr int kDefaultMinutes = 10;
inline constexpr int kLongestMinutes = 24 * 60;

struct IdleSettings {
    std::string Saver;  // absolute path of the built screensaver; empty: none selected
    int Minutes = kDefaultMinutes;
    bool Enabled = false;
};

// A damaged or out-of-range minutes value reads as the default.
IdleSettings ReadIdleSettings(const SettingsStore& store);
void WriteIdleSettings(SettingsStore& store, const IdleSettings& settings);

// The minutes of "--minutes N": 1 to kLongestMinutes, digits only; nullopt-like -1 otherwise.
int ParseMinutes(std::string_view text);

// The idle seconds for `minutes`, or the seconds of `overrideText` (the test environment's
// TESSAVUE_IDLE_SECONDS) when it is a positive whole number.
double IdleSecondsFor(int minutes, const char* overrideText);

}  // namespace tess::idle
