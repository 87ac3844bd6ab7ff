// What a build tells the maker's window while it runs: the status texts and the progress bar of
// the status bar, the busy pointer and the build-in-progress flag, waits that let pending window
// events run, and the stop flag (the maker is closing). The base class shows nothing, waits for
// real and never stops, which serves the batch builder on the command line.
#pragma once

#include "common/project_progress.h"

namespace tess {

class BuildProgress : public ProjectProgress {
  public:
    // Hourglass pointer, build-in-progress flag and the File menu's entries, all at once.
    virtual void SetBuildInProgress(bool /*inProgress*/) {}
    // The progress bar's range: 0 to 106 for a file, 0 to 200 with a package.
    virtual void SetProgressMaximum(int /*maximum*/) {}
    // Lets pending events run, then true when the build must stop.
    virtual bool StopRequested() { return false; }
    // Waits, letting events run (the delete and verification retries).
    virtual void Pause(int milliseconds);
};

}  // namespace tess
