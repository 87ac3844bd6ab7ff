// One QApplication on the offscreen platform for the widget tests of a test program, and the
// player's process state around a built file made by the test.
#pragma once

#include <stdlib.h>

#include <fstream>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>

#include "player/app/player_process.h"
#include "player/app/start_saver.h"
#include "tests/playerapp/show_fixture.h"

namespace tess::testing {

inline QApplication& OffscreenApp() {
    static int argc = 1;
    static char name[] = "playerapp_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Lets events run for `ms` milliseconds, or until `done` holds.
template <typename Done>
bool RunEventsUntil(Done done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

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
