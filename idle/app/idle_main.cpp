// tessidle: the per-user idle watcher that starts the selected Tessavue screensaver where
// XScreenSaver does not run. With an argument it changes or shows its settings and ends.
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "common/atomic_file.h"
#include "common/file_bytes.h"
#include "common/trace_log.h"
#include "idle/app/source_choice.h"
#include "idle/app/watch_program.h"
#include "idle/autostart_entry.h"
#include "idle/idle_command.h"
#include "idle/idle_settings.h"
#include "idle/process_scan.h"
#include "idle/saver_file_check.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"

namespace {

using namespace tess::idle;

// Exit code for arguments that cannot be parsed or a --minutes value out of range; kExitFailed
// covers a refused saver file, an autostart entry that cannot be written and an idle time that
// cannot be watched.
constexpr int kExitUsage = 2;
constexpr int kExitFailed = 1;
// One watcher per user whatever folder it was started from.
constexpr const char* kLockName = "/tessidle";

// The real path of the running binary with links resolved, so the autostart entry names the
// program itself whatever path it was started by; Qt gives an empty string when the link cannot be
// resolved.
std::string OwnPath() {
    return QFileInfo("/proc/self/exe").canonicalFilePath().toStdString();
}

// XDG_RUNTIME_DIR when it is set and names an existing folder, otherwise Qt's temporary folder.
std::string RuntimeFolder() {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return (!runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath())
        .toStdString();
}

// Handed to WatchProgram by the watcher, read by the status command and removed when the watch
// ends.
std::string StatePath() {
    return RuntimeFolder() + "/tessidle.state";
}

// Reports each setting and check on standard output and returns 0 whatever it finds: problems are
// printed, not turned into exit codes.
int PrintStatus(const tess::SettingsStore& store) {
    IdleSettings settings = ReadIdleSettings(store);
    std::cout << "tessidle: " << (settings.Enabled ? "on" : "off") << "\n";
    if (settings.Saver.empty()) {
        std::cout << "screensaver: none selected\n";
    } else {
        std::optional<std::string> problem = SaverFileProblem(settings.Saver);
        std::cout << "screensaver: " << settings.Saver << " ("
                  << (problem ? "not started: " + *problem : std::string("ready")) << ")\n";
    }
    std::cout << "idle minutes: " << settings.Minutes << "\n";
    const std::string autostart = AutostartPath();
    std::cout << "autostart: " << autostart
              << (QFileInfo::exists(QString::fromStdString(autostart)) ? " (present)"
                                                                       : " (missing)")
              << "\n";
    std::string why;
    // Opened only to report which source a watcher would use, or why there is none.
    std::unique_ptr<IdleSource> source = OpenSessionIdleSource(why);
    std::cout << "idle source: " << (source ? std::string(source->Name()) : "none: " + why) << "\n";
    if (UserProgramRuns("xscreensaver"))
        std::cout << "xscreensaver: running (tessidle leaves this session to it)\n";
    // The lock serves as a probe: when another process holds it a watcher runs, and its state file
    // gives the detail; an empty or unreadable file reads as "starting".
    tess::InstanceLock lock(kLockName);
    if (lock.AnotherInstanceRuns()) {
        std::string state;
        tess::ReadWholeFile(StatePath(), state);
        while (!state.empty() && state.back() == '\n')
            state.pop_back();
        std::cout << "watch: running, " << (state.empty() ? "starting" : state) << "\n";
    } else {
        std::cout << "watch: not running\n";
    }
    return 0;
}

// Reads the stored settings, changes the one the command names and writes them all back; a refused
// value returns before anything is written. Kinds not listed write the settings back unchanged.
int ChangeSettings(const IdleCommand& command, tess::SettingsStore& store) {
    IdleSettings settings = ReadIdleSettings(store);
    switch (command.Kind) {
        case IdleCommandKind::Select: {
            // Made absolute so the setting stays valid for a watcher started from another working
            // directory.
            std::string path =
                QFileInfo(QString::fromStdString(command.Value)).absoluteFilePath().toStdString();
            if (std::optional<std::string> problem = SaverFileProblem(path)) {
                std::cerr << "tessidle: " << *problem << "; nothing changed.\n";
                return kExitFailed;
            }
            settings.Saver = path;
            break;
        }
        case IdleCommandKind::Minutes: {
            int minutes = ParseMinutes(command.Value);
            // A negative result stands for any value ParseMinutes rejects.
            if (minutes < 0) {
                std::cerr << "tessidle: --minutes takes a whole number from 1 to "
                          << kLongestMinutes << ".\n";
                return kExitUsage;
            }
            settings.Minutes = minutes;
            break;
        }
        case IdleCommandKind::On:
        case IdleCommandKind::Off:
            settings.Enabled = command.Kind == IdleCommandKind::On;
            break;
        default:
            break;
    }
    // Settings are written before the autostart entry, so when writing that entry fails the stored
    // setting already says on and the exit code is kExitFailed.
    WriteIdleSettings(store, settings);
    if (command.Kind == IdleCommandKind::On) {
        if (!WriteAutostart(AutostartPath(), OwnPath())) {
            std::cerr << "tessidle: the autostart entry " << AutostartPath()
                      << " could not be written.\n";
            return kExitFailed;
        }
        std::cout << "tessidle is on; it starts with the session (" << AutostartPath() << ").\n";
    } else if (command.Kind == IdleCommandKind::Off) {
        RemoveAutostart(AutostartPath());
        std::cout << "tessidle is off; a running watcher starts no screensaver.\n";
    }
    return 0;
}

// Runs the watch in the Qt event loop until a termination signal ends it. A second watcher exits
// with 0, so a start by autostart and another by hand does not count as a failure.
int Watch(int argc, char** argv, tess::SettingsStore& store) {
    QCoreApplication app(argc, argv);
    tess::InstanceLock lock(kLockName);
    if (lock.AnotherInstanceRuns()) {
        std::cerr << "tessidle: another tessidle is already watching this session.\n";
        tess::Trace(tess::TraceEvent::Exit, {{"code", "0"}, {"why", "another instance runs"}});
        return 0;
    }
    std::string why;
    std::unique_ptr<IdleSource> source = OpenSessionIdleSource(why);
    if (!source) {
        std::cerr << "tessidle: cannot watch this session's idle time: " << why << ".\n";
        tess::Trace(tess::TraceEvent::Exit, {{"code", std::to_string(kExitFailed)}, {"why", why}});
        return kExitFailed;
    }
    WatchProgram program(std::move(source), store, StatePath());
    // The session's end: the running saver is ended with us, and the state file goes.
    tess::HandleTerminationSignals([](int) { QCoreApplication::exit(0); });
    program.Start();
    // exec returns once the termination handler calls QCoreApplication::exit; only then is the
    // state file removed and the exit traced.
    int code = app.exec();
    std::remove(StatePath().c_str());
    tess::Trace(tess::TraceEvent::Exit, {{"code", std::to_string(code)}});
    return code;
}

}  // namespace

// Arguments are parsed before anything else, so a usage error touches no settings and writes no
// trace line. The settings store and the start line come before dispatch, so even help logs a
// start.
int main(int argc, char** argv) {
    IdleCommand command;
    try {
        command = ParseIdleCommand({argv + 1, argv + argc});
    } catch (const IdleCommandError& error) {
        std::cerr << "tessidle: " << error.message << "\n" << IdleUsage();
        return kExitUsage;
    }
    std::unique_ptr<tess::SettingsStore> store =
        tess::MakeIniSettingsStore(tess::DefaultSettingsFolder());
    tess::Trace(tess::TraceEvent::Start, {{"program", "tessidle"}});
    switch (command.Kind) {
        case IdleCommandKind::Help:
            std::cout << IdleUsage();
            return 0;
        case IdleCommandKind::Status: {
            // PrintStatus opens the session idle source as Watch does, so an application object
            // exists while it runs.
            QCoreApplication app(argc, argv);
            return PrintStatus(*store);
        }
        case IdleCommandKind::Watch:
            return Watch(argc, argv, *store);
        // Select, Minutes, On, Off and any other kind not handled above go to ChangeSettings.
        default:
            return ChangeSettings(command, *store);
    }
}
