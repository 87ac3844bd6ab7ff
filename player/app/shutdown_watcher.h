// The player program's last step (objectName "frmShutdown"): runs FinalCleanup, then every 25 ms
// checks the open windows and ends the process when none is left, or 30 seconds after its first
// check. Only the player program's Main starts it: a window hosted elsewhere just closes.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "player/process/player_process.h"

namespace tess {

// Closes every other window (last to first, letting events run between them), shows the
// cursor, closes the music devices, deletes the slide and song files and cleans this thread's
// temporary files. Failures are ignored.
void FinalCleanup(PlayerProcess& process);

class ShutdownWatcher : public QObject {
    Q_OBJECT

  public:
    // Starts the shutdown once per process; later calls do nothing.
    static void Start(PlayerProcess& process);

  private:
    ShutdownWatcher();
    void Check();

    QTimer timer_;
    QElapsedTimer sinceFirstCheck_;
};

}  // namespace tess
