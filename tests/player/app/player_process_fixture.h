// The player's process state around a built file made by the test, as Main sets it up.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>

#include "player/app/start_saver.h"
#include "player/engine/clock.h"
#include "player/process/player_process.h"
#include "player/window/show_services.h"
#include "tests/player/app/show_fixture.h"

namespace tess::testing {

// The state Main sets up, for a show built from `content` in `scratch`, read by StartSaver.
inline std::unique_ptr<PlayerProcess> ProcessFor(const Scratch& scratch, const ShowContent& content,
                                                 bool configureOnly, const std::string& name) {
    const std::string templateFile = scratch.File("template");
    if (!std::filesystem::exists(templateFile)) {
        std::ofstream(templateFile, std::ios::binary) << std::string(4096, 'T');
    }
    auto process = std::make_unique<PlayerProcess>();
    process->OwnPath = scratch.File(name);
    process->AppName = std::filesystem::path(name).stem().string();
    BuildShow(templateFile, process->OwnPath, content);
    process->Settings = MakeMemorySettingsStore();
    process->Temp = std::make_unique<TempFiles>(*process->Settings, process->AppName, 7);
    process->TempFolder = scratch.Path();
    process->Titles.AppTitle = process->AppName + " - Tessavue [Test]";
    ReadShow(*process, process->OwnPath, configureOnly);
    return process;
}

}  // namespace tess::testing
