// The web profile a Flash host's page runs in: nothing kept on disk, and a request guard that
// lets through only the page itself and the runtime's files. Chromium's own switches are set
// before the first web view starts.
#pragma once

#include <QString>

class QObject;
class QWebEngineProfile;

namespace tess::render {

// Sets Chromium's switches for the Flash runtime; only the first call before the first web view
// counts.
void PrepareChromiumSwitches();

// A fresh off-the-record profile for the page at `pagePath` running the runtime in
// `runtimeFolder`.
QWebEngineProfile* MakeFlashProfile(const QString& runtimeFolder, const QString& pagePath,
                                    QObject* parent);

}  // namespace tess::render
