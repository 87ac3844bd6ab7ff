// The last form of a run: `frmShutdown` runs FinalCleanup, then every 25 ms checks the open
// windows and ends the process when none is left, or 30 seconds after its first check.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "player/app/player_process.h"

namespace tess {

// Closes every other window (last to first, letting events run between them), shows the
// cursor, closes the music devices, deletes the slide and song files and cleans this thread's
// temporary files. Failures are ignored.
void FinalCleanup(PlayerProcess& process);

class frmShutdown : public QObject {
    Q_OBJECT

  public:
    // Starts the shutdown once per process; later calls do nothing.
    static void Start(PlayerProcess& process);

  private:
    frmShutdown();
    void Check();

    QTimer timer_;
    QElapsedTimer sinceFirstCheck_;
};

}  // namespace tess
