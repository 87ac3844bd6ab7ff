// The media components the maker creates at start-up: the picture host always, Flash (its host
// is part of the window), the RealPlayer and Media Player hosts unless the settings
// "LoadControls1" and "LoadControls2" of "frmMain" turn them off. Which of them exist decides
// the file types the slide dialog offers; those that could not be created are reported once.
#pragma once

#include <string>

class QWidget;

namespace tess {
class SettingsStore;
}

namespace tess::maker {

class Prompts;

struct LoadedControls {
    int fileType = 0;            // kinds whose hosts exist
    std::string failedControls;  // one line per component that could not be created
};

// `decoderAvailable`: the clip hosts' decoder can run; `decoderProblem` says why not.
LoadedControls LoadControls(const SettingsStore& store, bool decoderAvailable,
                            const std::string& decoderProblem);

// "Could not load the following controls:" with the "Don't show this message again." box,
// unless the user ticked it before.
void ShowFailedControls(const LoadedControls& loaded, SettingsStore& store, Prompts& prompts,
                        QWidget* owner);

}  // namespace tess::maker
