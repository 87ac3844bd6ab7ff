/*
 * Works out which media kinds the maker can host: the picture and flash kinds always, and each of
 * the two clip hosts only when the settings want it and its decoder can run. A wanted host that
 * cannot run is left out of the file type and gets a report line instead. ShowFailedControls shows
 * those lines in one message, which the settings store can silence for good.
 */
#include "maker/ui/window/load_controls.h"

#include "common/maker_settings.h"
#include "common/records.h"
#include "common/settings_store.h"
#include "maker/core/add_file_filters.h"
#include "maker/ui/dialogs/prompts.h"
#include "player/payload/failure_report.h"

namespace tess::maker {

namespace {

// Ticking the box writes this value, and only an exact match silences the message.
const std::string kDontDisplayKey = "DontDisplayFailedControls";
const std::string kDontDisplayValue = "256";
// Any creation error other than "not registered" and "licence missing": the decoder the clip
// hosts run is not there ("file not found").
constexpr int kErrDecoderMissing = 53;

// Builds one two-line entry: the host's name with its web address, then the error description with
// kErrDecoderMissing. Each line ends in CRLF, so entries can be joined as they are.
std::string FailureLine(const std::string& name, MediaComponent component,
                        const std::string& description) {
    return name + " (" + std::string(ComponentWebAddress(component)) +
           ")\r\nError: " + description + " (" + std::to_string(kErrDecoderMissing) + ")\r\n";
}

}  // namespace

LoadedControls LoadControls(const SettingsStore& store, bool decoderAvailable,
                            const std::string& decoderProblem) {
    const int wanted = LoadedFileTypes(store);
    LoadedControls loaded;
    loaded.fileType = kindPicture | kindFlash;
    const struct {
        int kind;
        MediaComponent component;
        const char* name;
    } clipHosts[] = {
        {kindRealPlayer, MediaComponent::RealPlayer, "RealNetworks\u00ae RealPlayer\u2122"},
        {kindMediaPlayer, MediaComponent::MediaPlayer,
         "Microsoft\u00ae Windows Media\u2122 Player"},
    };
    for (const auto& host : clipHosts) {
        // A host that the settings turn off is neither added nor reported.
        if ((wanted & host.kind) == 0)
            continue;
        // With the decoder missing, fileType stays at picture|flash and each wanted host adds a
        // line.
        if (decoderAvailable)
            loaded.fileType |= host.kind;
        else
            loaded.failedControls += FailureLine(host.name, host.component, decoderProblem);
    }
    return loaded;
}

void ShowFailedControls(const LoadedControls& loaded, SettingsStore& store, Prompts& prompts,
                        QWidget* owner) {
    // Nothing is shown when no host failed, or when the stored value says the user silenced it.
    if (loaded.failedControls.empty() ||
        store.Read(kMakerSettingsApp, kMainWindowSection, kDontDisplayKey) == kDontDisplayValue)
        return;
    Question question;
    question.text = "Could not load the following controls:\r\n\r\n" +
                    QString::fromStdString(loaded.failedControls);
    question.icon = PromptIcon::Critical;
    question.okOnly = true;
    question.preselected = Answer::Yes;
    question.dontShowAgainBox = true;
    // The value is written only when the box was ticked; otherwise the message comes back at the
    // next reload.
    if (prompts.Ask(owner, question).dontShowAgain)
        store.Write(kMakerSettingsApp, kMainWindowSection, kDontDisplayKey, kDontDisplayValue);
}

}  // namespace tess::maker
