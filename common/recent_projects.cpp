#include "common/recent_projects.h"

#include <array>

#include "common/maker_settings.h"
#include "common/text.h"

namespace tess {

namespace {

std::string SlotKey(int slot) {
    return "FileList" + std::to_string(slot);
}

}  // namespace

void AddRecentProject(SettingsStore& store, const std::string& path) {
    // Slot 20 stays empty: it is what moves into slot 19 when that one is dropped.
    std::array<std::string, kRecentProjectSlots + 2> slots;
    for (int slot = 1; slot <= kRecentProjectSlots; ++slot)
        slots[slot] = store.Read(kMakerSettingsApp, kMainWindowSection, SlotKey(slot));

    // One pass only: it removes the old copy of the path and single gaps, nothing more.
    for (int slot = 1; slot <= kRecentProjectSlots; ++slot) {
        if (slots[slot].empty() || EqualsNoCase(slots[slot], path)) {
            slots[slot] = std::move(slots[slot + 1]);
            slots[slot + 1].clear();
        }
    }

    store.Write(kMakerSettingsApp, kMainWindowSection, SlotKey(1), path);
    for (int slot = 1; slot < kRecentProjectSlots; ++slot)
        store.Write(kMakerSettingsApp, kMainWindowSection, SlotKey(slot + 1), slots[slot]);
}

}  // namespace tess
