#include "player/render/flash/flash_web_profile.h"

#include <unistd.h>

#include <QDir>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include "common/trace_log.h"

namespace tess::render {

namespace {

// Lets through the page itself and the runtime's files; everything else a movie or the runtime
// might ask for (network, other local files) is refused.
class RequestGuard : public QWebEngineUrlRequestInterceptor {
  public:
    RequestGuard(const QString& runtimeFolder, const QString& pagePath, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent),
          runtimeFolder_(QDir(runtimeFolder).absolutePath() + "/"),
          pagePath_(pagePath) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme();
        if (scheme == "data" || scheme == "blob")
            return;
        if (url.isLocalFile()) {
            const QString path = QDir::cleanPath(url.toLocalFile());
            if (path == pagePath_ || path.startsWith(runtimeFolder_))
                return;
        }
        // Not an error of the show: noted, refused, and the movie goes on without it.
        TraceCaughtError("FlashHost::RequestGuard",
                         "refused " + url.toString().left(200).toStdString());
        info.block(true);
    }

  private:
    const QString runtimeFolder_;
    const QString pagePath_;
};

}  // namespace

// Run as root, Chromium refuses its sandbox; no background traffic of its own is wanted in a
// screensaver at all.
void PrepareChromiumSwitches() {
    static bool done = false;
    if (done)
        return;
    done = true;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    auto add = [&](const QByteArray& flag) {
        if (!flags.contains(flag))
            flags += (flags.isEmpty() ? "" : " ") + flag;
    };
    add("--disable-background-networking");
    if (::geteuid() == 0)
        add("--no-sandbox");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

QWebEngineProfile* MakeFlashProfile(const QString& runtimeFolder, const QString& pagePath,
                                    QObject* parent) {
    auto* profile = new QWebEngineProfile(parent);
    profile->setUrlRequestInterceptor(new RequestGuard(runtimeFolder, pagePath, profile));
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    QWebEngineSettings* settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    return profile;
}

}  // namespace tess::render
