/*
 * Ends a run in two stages: FinalCleanup closes the visible top-level windows, clears the cursor
 * stack, closes the music devices and removes temporary files. Then a frmShutdown owned by the
 * application polls every 25 ms and quits the event loop once no visible top-level window is left,
 * or 30 seconds after its first poll.
 */
#include "player/window/frm_shutdown.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "common/mci.h"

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

// Swallows any exception from `step`, so one failing cleanup step does not skip the steps after
// it.
void Ignoring(const auto& step) {
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

void FinalCleanup(PlayerProcess& process) {
    // Guarded: closing one window may take others with it.
    const QList<QPointer<QWidget>> open = OpenWindows();
    for (qsizetype i = open.size() - 1; i >= 0; --i) {
        if (open[i])
            open[i]->close();
        QCoreApplication::processEvents();
    }
    // Override cursors stack, and each restore pops one, so the loop empties the whole stack.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Ignoring([&] {
        if (process.Music)
            process.Music->Send(mciCloseAll, "", 0);
    });
    Ignoring([&] {
        if (process.Extractor && process.Temp) {
            process.Temp->DeleteOrRemember(process.Extractor->SlideTempFile());
            process.Temp->DeleteOrRemember(process.Extractor->MusicTempFile());
        }
    });
    Ignoring([&] {
        if (process.Temp)
            process.Temp->CleanTempFiles(false);
    });
}

void frmShutdown::Start(PlayerProcess& process) {
    static frmShutdown* running = nullptr;
    if (running)
        return;
    // `running` is set before the cleanup runs, so a second Start made while windows are closing
    // returns at once.
    running = new frmShutdown();
    FinalCleanup(process);
    running->timer_.start();
}

frmShutdown::frmShutdown() : QObject(qApp) {
    timer_.setInterval(kCheckIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &frmShutdown::Check);
}

void frmShutdown::Check() {
    if (!sinceFirstCheck_.isValid())
        sinceFirstCheck_.start();
    if (OpenWindows().isEmpty() || sinceFirstCheck_.elapsed() >= kLongestWaitMs) {
        timer_.stop();
        QCoreApplication::quit();
    }
}

}  // namespace tess
