/*
 * Reads a saver file's payload into the process state and, unless only configuring, builds and
 * shows the screensaver window. ReadShow replaces the extractor and media before the tables they
 * depend on; StartSaver then decides the behaviour, reports refusals in a message box and ties the
 * window's unload to ShutdownWatcher. The service callbacks capture the process by reference, so
 * it must outlive every show.
 */
#include "player/app/start_saver.h"

#include "common/trace_log.h"
#include "platform/idle_inhibit.h"
#include "platform/mci/gstreamer_mci.h"
#include "platform/message_box.h"
#include "platform/yield_to_events.h"
#include "player/app/saver_behaviour.h"
#include "player/app/shutdown_watcher.h"
#include "player/configure/configure_dialog.h"
#include "player/payload/payload_reader.h"
#include "player/window/screensaver_window.h"

namespace tess {

namespace {

const SystemClock& ProcessClock() {
    // One clock for every show in the process, created on first use.
    static const SystemClock clock;
    return clock;
}

}  // namespace

ShowServices PlayerShowServices(PlayerProcess& process, const Clock& clock) {
    // Created on the first show and kept, so later shows reuse the same music device.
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
                // exec blocks until the dialog closes; the dialog is destroyed on return.
                ConfigureDialog dialog(process, &show, &owner);
                dialog.exec();
            },
    };
}

bool ReadShow(PlayerProcess& process, const std::string& path, bool configureOnly) {
    process.SaverPath = path.empty() ? DefaultSaverPath(process.OwnPath) : path;
    // Media is built on the extractor and the extractor reads the tables in place, so both go
    // before the tables are replaced.
    process.Media.reset();
    process.Extractor.reset();
    process.Tables = ReadPayload(process.SaverPath, configureOnly);
    if (!process.Tables)
        return false;
    process.Extractor = std::make_unique<MediaExtractor>(
        *process.Tables, process.SaverPath, *process.Temp, process.TempFolder,
        [&process] { return YieldToEvents(process.Stopping); });
    process.Media = std::make_unique<ExtractedMedia>(*process.Extractor, *process.Temp);
    if (!configureOnly) {
        try {
            process.Extractor->MakeStartTempFiles();
        } catch (...) {
            // Without them the first slide makes its own file; nothing is lost.
            TraceCaughtError("StartSaver start files");
        }
    }
    return true;
}

bool StartSaver(PlayerProcess& process, const std::string& path, bool configureOnly,
                std::uint32_t previewWindow) {
    // A configure-only read returns false even on success; the caller then opens the configure
    // dialog itself.
    if (!ReadShow(process, path, configureOnly) || configureOnly)
        return false;

    const PayloadTables& tables = *process.Tables;
    SaverBehaviour behaviour = DecideBehaviour(tables.HasSlides(), tables.HasMusic(),
                                               process.SaverPath, tables.Options.FileType);
    if (behaviour.Decision == ShowDecision::Empty) {
        ShowMessage(nullptr, process.Titles.TaskTitle, std::string(kEmptySaverMessage),
                    MessageIcon::Exclamation);
        return false;
    }
    if (behaviour.Decision == ShowDecision::Disabled) {
        ShowMessage(nullptr, process.Titles.TaskTitle, std::string(kSaverDisabledMessage),
                    MessageIcon::Exclamation);
        return false;
    }
    Trace(TraceEvent::Mode, {{"behaviour", behaviour.Slideshow ? "slideshow" : "screensaver"},
                             {"preview", process.PreviewMode ? "1" : "0"},
                             {"window", std::to_string(previewWindow)}});
    auto* window = new ScreensaverWindow(PlayerShowServices(process, ProcessClock()),
                                         ShowWindowOptions{
                                             .Slideshow = behaviour.Slideshow,
                                             .SmallPreview = previewWindow,
                                             .PreviewMode = process.PreviewMode,
                                             .FlashVariant = process.FlashVariant,
                                             .TestRun = false,
                                             .AppTitle = process.Titles.AppTitle,
                                             .TaskTitle = process.Titles.TaskTitle,
                                         });
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A playing slideshow keeps the desktop awake; the inhibit goes with the window.
    if (behaviour.Slideshow && !process.PreviewMode && previewWindow == 0)
        new IdleInhibit([window] { return !window->Engine().Paused(); }, window);
    // Any unload, whatever its cause, starts the single process shutdown.
    QObject::connect(window, &ScreensaverWindow::Unloaded,
                     [&process] { ShutdownWatcher::Start(process); });
    // Its result becomes Main's answer to whether the event loop must run.
    return window->LoadAndShow();
}

}  // namespace tess
