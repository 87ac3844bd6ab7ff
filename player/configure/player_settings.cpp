/*
 * Reads and writes the four check-box settings as "1" or "0" strings through SettingsStore, under
 * kPlayerSettingsSection for the given application name, with one key per field.
 */
#include "player/configure/player_settings.h"

#include "common/text.h"

namespace tess {

namespace {

bool ReadCheck(const SettingsStore& store, const std::string& app, const char* key) {
    // A missing key reads as the default "0". Only a value of exactly 1 counts, so 2 or -1 read as
    // unchecked.
    return LenientInteger(store.Read(app, kPlayerSettingsSection, key, "0")) == 1;
}

void WriteCheck(SettingsStore& store, const std::string& app, const char* key, bool checked) {
    store.Write(app, kPlayerSettingsSection, key, checked ? "1" : "0");
}

}  // namespace

PlayerSettings ReadPlayerSettings(const SettingsStore& store, const std::string& app) {
    PlayerSettings settings;
    settings.Mute = ReadCheck(store, app, "Mute");
    settings.DontDisplayFailedControls = ReadCheck(store, app, "DontDisplayFailedControls");
    settings.ShuffleSlides = ReadCheck(store, app, "ShuffleSlides");
    settings.ShuffleMusic = ReadCheck(store, app, "ShuffleMusic");
    return settings;
}

void WritePlayerSettings(SettingsStore& store, const std::string& app,
                         const PlayerSettings& settings) {
    WriteCheck(store, app, "Mute", settings.Mute);
    WriteCheck(store, app, "DontDisplayFailedControls", settings.DontDisplayFailedControls);
    WriteCheck(store, app, "ShuffleSlides", settings.ShuffleSlides);
    WriteCheck(store, app, "ShuffleMusic", settings.ShuffleMusic);
}

}  // namespace tess
