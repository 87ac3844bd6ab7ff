// The editor's start-up (Main): one maker per user and display, the loading window, the process
// state (sound device, temporary files, the empty movie), the first-run folders and file
// association, the main window, a recovery copy left by a crash and the project named on the
// command line.
#pragma once

namespace tess::maker {

int RunEditor(int argc, char** argv);

}  // namespace tess::maker
