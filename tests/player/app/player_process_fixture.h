// The player's process state around a built file made by the test, as Main sets it up.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/mci/gstreamer_mci.h"
#include "player/app/start_saver.h"
#include "player/configure/configure_dialog.h"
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

// The window's services over `process` as the player program wires them (About... opens the
// configure dialog), with `clock` as the system timer.
inline ShowServices ServicesFor(PlayerProcess& process, const Clock& clock) {
    if (!process.Music)
        process.Music = std::make_unique<GstreamerMci>();
    return ShowServices{
        .Tables = *process.Tables,
        .Settings = *process.Settings,
        .SettingsApp = process.AppName,
        .Media = *process.Media,
        .Music = *process.Music,
        .Time = clock,
        .Stopping = process.Stopping,
        .NoSoundDevice = [&process] { return NoSoundDevice(process); },
        .OpenConfigure =
            [&process](QWidget& owner, RunningShow& show) {
                ConfigureDialog dialog(process, &show, &owner);
                dialog.exec();
            },
    };
}

}  // namespace tess::testing
