#include "player/app/player_main.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>

#include "common/error_report.h"
#include "common/trace_log.h"
#include "platform/message_box.h"
#include "platform/saver_running.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"
#include "player/app/command_line.h"
#include "player/app/empty_movie.h"
#include "player/app/saver_behaviour.h"
#include "player/app/shutdown_watcher.h"
#include "player/app/start_saver.h"
#include "player/configure/configure_dialog.h"
#include "player/payload/payload_reader.h"

#ifndef TESS_DEVELOPER_TEST_FILE
// "/d" reads this file; empty means the program's own folder + its name + ".scr".
#define TESS_DEVELOPER_TEST_FILE ""
#endif

namespace tess {

namespace {

std::string OwnProgramPath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

void SetAppTitle(PlayerProcess& process, const std::string& modeWord) {
    process.Titles = ComposeAppTitle(process.AppName, modeWord);
    QCoreApplication::setApplicationName(QString::fromStdString(process.Titles.TaskTitle));
}

void ShowErrorReport(const TessError& error, int step) {
    const std::string context = "Decompiler - Main (" + std::to_string(step) + ")";
    ShowMessage(nullptr, std::string(kErrorReportTitle), ErrorReportText(error, context),
                MessageIcon::Exclamation);
    QApplication::restoreOverrideCursor();
}

// Shows the configure dialog non-modally; the process ends when it closes.
bool OpenConfigureDialog(PlayerProcess& process, std::optional<std::uint32_t> owner) {
    auto* dialog = new ConfigureDialog(process, nullptr, nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, [&process] { ShutdownWatcher::Start(process); });
    if (owner)
        dialog->SetParentHwnd(*owner);
    dialog->show();
    return true;
}

// Main's steps; true when a window is open and the event loop must run.
bool Main(PlayerProcess& process, const std::vector<std::string>& arguments,
          std::unique_ptr<InstanceLock>& instance) {
    int step = 0;
    try {
        step = 1;
        // Linux counts as the NT family, later than Windows 2000: "/a" does nothing.
        process.OwnPath = OwnProgramPath();
        process.AppName = ProgramAppName(process.OwnPath);
        process.Settings = MakeIniSettingsStore(DefaultSettingsFolder());
        process.Temp = std::make_unique<TempFiles>(*process.Settings, process.AppName,
                                                   static_cast<long long>(gettid()));

        step = 2;
        instance = std::make_unique<InstanceLock>(process.OwnPath);
        const bool anotherInstance = instance->AnotherInstanceRuns();
        if (anotherInstance) {
            if (IsSaverRunning())
                return false;
            process.Temp->CleanTempFiles(false);
        } else {
            process.Temp->CleanTempFiles(true);
        }

        step = 3;
        process.Temp->RegisterThread();

        step = 4;
        // NoSoundDevice is asked when music or the configure dialog first needs it.

        step = 5;
        process.TempFolder = process.Temp->PrepareTempFolder(SystemTempFolder(), process.AppName);

        step = 6;
        process.EmptyMovieFile = WriteEmptyMovie(*process.Temp, process.TempFolder);

        step = 7;
        const RunPlan plan =
            SelectRunMode(HostCommandLine(arguments), process.OwnPath, process.FlashVariant);
        Trace(TraceEvent::Start, {{"mode", plan.ModeWord}, {"file", process.OwnPath}});

        step = 8;
        if (plan.Mode == RunMode::Slideshow) {
            if (anotherInstance) {
                ShowMessage(nullptr, process.AppName, std::string(kOneSlideshowMessage),
                            MessageIcon::Information);
                return false;
            }
            SetAppTitle(process, plan.ModeWord);
            return StartSaver(process, process.OwnPath, false, 0);
        }

        step = 9;
        SetAppTitle(process, plan.ModeWord);
        switch (plan.Mode) {
            case RunMode::SetPassword:
                // The password dialog exists only on the Windows 9x family.
                return false;
            case RunMode::Run: {
                std::uint32_t window = 0;
                const char* xscreensaverWindow = std::getenv("XSCREENSAVER_WINDOW");
                if (IsRootForm(arguments) && xscreensaverWindow && *xscreensaverWindow)
                    window = ParseWindowHandle(xscreensaverWindow);
                return StartSaver(process, process.OwnPath, false, window);
            }
            case RunMode::Preview: {
                if (anotherInstance)
                    return false;
                process.PreviewMode = true;
                const std::uint32_t window = ParseWindowHandle(plan.HandleText.value_or(""));
                return StartSaver(process, process.OwnPath, false, window);
            }
            case RunMode::Developer:
                return StartSaver(process, TESS_DEVELOPER_TEST_FILE, false, 0);
            case RunMode::Configure:
            case RunMode::Slideshow: {
                StartSaver(process, process.OwnPath, true, 0);
                std::optional<std::uint32_t> owner;
                if (plan.HandleText)
                    owner = ParseWindowHandle(*plan.HandleText);
                return OpenConfigureDialog(process, owner);
            }
        }
        return false;
    } catch (const TessError& error) {
        ShowErrorReport(error, step);
    } catch (const std::exception& error) {
        ShowErrorReport(TessError(errInvalidCall, error.what()), step);
    }
    return false;
}

// Temporary files of a run that ends without showing (or after showing): the next run would
// remove them too, but there is no reason to leave them until then.
void RemoveOwnTempFiles(PlayerProcess& process) {
    if (!process.Temp)
        return;
    try {
        process.Temp->CleanTempFiles(false);
    } catch (...) {
        TraceCaughtError("RemoveOwnTempFiles");
    }
}

}  // namespace

int RunPlayer(int argc, char** argv, bool flashVariant) {
    // Qt takes the arguments it knows out of argv, so the host's arguments are copied first.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    QApplication application(argc, argv);
    // The shutdown form decides when the process ends, not the last closed window.
    QApplication::setQuitOnLastWindowClosed(false);

    PlayerProcess process;
    process.FlashVariant = flashVariant;
    // Ended from outside (XScreenSaver's SIGTERM, a terminal): the usual end of a show.
    HandleTerminationSignals([&process](int signal) {
        if (!process.Stopping)
            Trace(TraceEvent::Stop, {{"cause", "signal"}, {"signal", std::to_string(signal)}});
        process.Stopping = true;
        ShutdownWatcher::Start(process);
    });
    std::unique_ptr<InstanceLock> instance;
    int code = 0;
    if (Main(process, arguments, instance))
        code = QApplication::exec();
    RemoveOwnTempFiles(process);
    Trace(TraceEvent::Exit, {{"code", std::to_string(code)}});
    return code;
}

}  // namespace tess
