#include "player/app/start_saver.h"

#include <QCoreApplication>

#include "common/trace_log.h"
#include "platform/mci/sound_devices.h"
#include "platform/message_box.h"
#include "player/app/saver_behaviour.h"
#include "player/payload/payload_reader.h"
#include "player/window/frm_screen_saver.h"

namespace tess {

bool NoSoundDevice(PlayerProcess& process) {
    if (!process.NoSoundDeviceAnswer)
        process.NoSoundDeviceAnswer = DetectNoSoundDevice();
    return *process.NoSoundDeviceAnswer;
}

bool YieldToEvents(const PlayerProcess& process) {
    QCoreApplication::processEvents();
    return process.Stopping;
}

bool ReadShow(PlayerProcess& process, const std::string& path, bool configureOnly) {
    process.SaverPath = path.empty() ? DefaultSaverPath(process.OwnPath) : path;
    process.Extractor.reset();
    process.Tables = ReadPayload(process.SaverPath, configureOnly);
    if (!process.Tables)
        return false;
    process.Extractor = std::make_unique<MediaExtractor>(
        *process.Tables, process.SaverPath, *process.Temp, process.TempFolder,
        [&process] { return YieldToEvents(process); });
    if (!configureOnly) {
        try {
            process.Extractor->MakeStartTempFiles();
        } catch (...) {
            // Without them the first slide makes its own file; nothing is lost.
        }
    }
    return true;
}

bool StartSaver(PlayerProcess& process, const std::string& path, bool configureOnly,
                std::uint32_t previewWindow) {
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
    auto* window = new frmScreenSaver(process, behaviour.Slideshow, previewWindow);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window->LoadAndShow();
}

}  // namespace tess
