// SIGTERM, SIGINT and SIGHUP as ordinary events: XScreenSaver ends a saver with SIGTERM, a
// terminal with SIGINT or SIGHUP, and the show must then end the way it always ends (temporary
// files removed, the decoder child stopped, the trace closed) instead of dying on the spot.
#pragma once

#include <functional>

namespace tess {

// Calls `handler` with the signal number on the event loop's thread, once per signal received.
// Set up once per process, after the application object exists.
void HandleTerminationSignals(std::function<void(int signal)> handler);

}  // namespace tess
