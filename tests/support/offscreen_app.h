// One QApplication on the offscreen platform for the widget tests of a test program (made once,
// never destroyed: a static application would be torn down after Qt's own statics at exit and
// crash there), and waiting for events with a bound.
#pragma once

#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>

namespace tess::testing {

inline QApplication& OffscreenApp() {
    static int argc = 1;
    static char name[] = "tessavue_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Lets events run for `ms` milliseconds, or until `done` holds.
template <typename Done>
bool RunEventsUntil(Done done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace tess::testing
