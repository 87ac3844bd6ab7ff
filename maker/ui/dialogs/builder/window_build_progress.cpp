/*
 * Routes a build's progress to the maker's main window. SetBuildInProgress locks the editor and
 * menus, shows the Cancel button and sets a busy cursor, and undoes all of that when the build
 * ends. Progress values are scaled to 0 to 100 by the build's maximum. Stop checks and pauses go
 * through YieldToEvents with a shared stopping_ flag. Cancel and an event filter on the window
 * raise that flag.
 */
#include "maker/ui/dialogs/builder/window_build_progress.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>

#include "maker/ui/models/project_context.h"
#include "platform/yield_to_events.h"

namespace tess::maker {

// Parenting this object to the window ties its lifetime to the window's. The Cancel button stays
// hidden in the status bar until a build starts.
WindowBuildProgress::WindowBuildProgress(QMainWindow* window, ProjectContext& context,
                                         ProjectProgress& status)
    : QObject(window), window_(window), context_(context), status_(status) {
    cancel_ = new QPushButton("Cancel", window_->statusBar());
    cancel_->setObjectName("cmdCancelBuild");
    cancel_->setToolTip("Stop the build; nothing of the file is kept");
    cancel_->hide();
    window_->statusBar()->addPermanentWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, this, [this] { RequestStop(); });
    window_->installEventFilter(this);
}

void WindowBuildProgress::SetBuildInProgress(bool inProgress) {
    // A repeated call with the same state is ignored, so the override cursor is always set and
    // restored in pairs.
    if (inProgress == building_)
        return;
    building_ = inProgress;
    context_.SetPackageBuildRunning(inProgress);
    // The rows must stay as the build reads them: no edit, no other project until it ends.
    if (QWidget* central = window_->centralWidget())
        central->setEnabled(!inProgress);
    window_->menuBar()->setEnabled(!inProgress);
    cancel_->setVisible(inProgress);
    if (inProgress) {
        // Clearing the flag at the start keeps an earlier Cancel from stopping the new build.
        stopping_ = false;
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
        status_.SetStatusText("Ready");
    }
}

void WindowBuildProgress::SetProgressMaximum(int maximum) {
    // A maximum of zero or less becomes 100, so SetProgressValue never divides by zero.
    maximum_ = maximum > 0 ? maximum : 100;
}

bool WindowBuildProgress::StopRequested() {
    return YieldToEvents(stopping_);
}

void WindowBuildProgress::Pause(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    // Waits in 10 ms steps and processes events between them, returning early once a stop is
    // requested.
    while (timer.elapsed() < milliseconds && !YieldToEvents(stopping_))
        QThread::msleep(10);
}

void WindowBuildProgress::ShowProgressBar() {
    status_.ShowProgressBar();
}

void WindowBuildProgress::SetProgressValue(int value) {
    // The product is taken in long long so large values cannot overflow; for example, 30 of a
    // maximum of 120 shows 3000 / 120 = 25.
    status_.SetProgressValue(static_cast<int>(static_cast<long long>(value) * 100 / maximum_));
}

void WindowBuildProgress::HideProgressBar() {
    status_.HideProgressBar();
}

void WindowBuildProgress::SetStatusText(const std::string& text) {
    status_.SetStatusText(text);
}

bool WindowBuildProgress::eventFilter(QObject* watched, QEvent* event) {
    // The maker's window hides when its close was accepted (the user answered Yes to the
    // package-build question): the build stops and removes what it wrote.
    if (watched == window_ && building_ && event->type() == QEvent::Hide && !event->spontaneous())
        RequestStop();
    // The filter only observes: every event is passed on unchanged.
    return QObject::eventFilter(watched, event);
}

}  // namespace tess::maker
