/*
 * Ends the player in two phases: FinalCleanup at once closes windows and releases music and
 * temporary files, then one ShutdownWatcher polls until no visible top-level window is left and
 * quits the event loop. A function-local static makes every later Start do nothing, so signals,
 * dialogs and window unloads may all call it.
 */
#include "player/app/shutdown_watcher.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "common/mci.h"
#include "common/trace_log.h"

namespace tess {

namespace {

constexpr int kCheckIntervalMs = 25;
constexpr qint64 kLongestWaitMs = 30000;

QList<QPointer<QWidget>> OpenWindows() {
    QList<QPointer<QWidget>> open;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            open.append(widget);
    return open;
}

void Ignoring(std::string_view where, const auto& step) {
    try {
        step();
    } catch (...) {
        TraceCaughtError(where);
    }
}

}  // namespace

void FinalCleanup(PlayerProcess& process) {
    // Guarded: closing one window may take others with it.
    const QList<QPointer<QWidget>> open = OpenWindows();
    // Last to first, each guarded pointer rechecked, since a close may already have destroyed a
    // window listed later; processEvents lets each close finish before the next.
    for (qsizetype i = open.size() - 1; i >= 0; --i) {
        if (open[i])
            open[i]->close();
        QCoreApplication::processEvents();
    }
    // Override cursors stack, so every pushed one must be popped.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Ignoring("FinalCleanup music", [&] {
        if (process.Music)
            process.Music->Send(mciCloseAll, "", 0);
    });
    Ignoring("FinalCleanup media files", [&] {
        if (process.Extractor && process.Temp) {
            process.Temp->DeleteOrRemember(process.Extractor->SlideTempFile());
            process.Temp->DeleteOrRemember(process.Extractor->MusicTempFile());
        }
    });
    Ignoring("FinalCleanup temporary files", [&] {
        if (process.Temp)
            process.Temp->CleanTempFiles(false);
    });
}

void ShutdownWatcher::Start(PlayerProcess& process) {
    static ShutdownWatcher* running = nullptr;
    if (running)
        return;
    // Parented to the application object, which owns it; the static pointer is never reset.
    running = new ShutdownWatcher();
    FinalCleanup(process);
    running->timer_.start();
}

ShutdownWatcher::ShutdownWatcher() : QObject(qApp) {
    setObjectName("frmShutdown");
    timer_.setInterval(kCheckIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &ShutdownWatcher::Check);
}

void ShutdownWatcher::Check() {
    // The 30 seconds count from the first timer tick, not from Start, so FinalCleanup's own time
    // is not included.
    if (!sinceFirstCheck_.isValid())
        sinceFirstCheck_.start();
    if (OpenWindows().isEmpty() || sinceFirstCheck_.elapsed() >= kLongestWaitMs) {
        timer_.stop();
        QCoreApplication::quit();
    }
}

}  // namespace tess
