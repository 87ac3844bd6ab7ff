// Temporary files of maker and player: named "CRV" + hexadecimal counter + extension, recorded
// in the settings store under the owning thread id before use, so that a run that was killed
// is cleaned up by the next run.
#pragma once

#include <string>
#include <vector>

#include "common/settings_store.h"

namespace tess {

class TempFiles {
  public:
    // `app` is the application name of the settings (the program file name without extension);
    // `threadId` is the id of the program's main thread.
    TempFiles(SettingsStore& store, std::string app, long long threadId);

    // systemTemp + "Tessavue/" + programName, both created when missing; empty when that fails.
    std::string PrepareTempFolder(const std::string& systemTemp, const std::string& programName);

    // A new, empty, recorded file; systemTemp is used when `folder` is empty.
    // Throws TessError when no file can be created.
    std::string MakeTempFile(const std::string& folder, const std::string& extension);

    void RegisterThread();
    void UnregisterThread(long long threadId);
    void CleanTempFiles(bool allThreads);
    void CleanThreadFiles(long long threadId);

    // Deletes the file when it exists; a failed deletion goes to the undeleted list.
    void DeleteOrRemember(const std::string& path);
    void DeleteUndeletedFiles();
    const std::string& UndeletedFiles() const { return undeleted_; }

    long long ThreadId() const { return threadId_; }
    void SetSystemTemp(std::string systemTemp) { systemTemp_ = std::move(systemTemp); }

  private:
    SettingsStore& store_;
    std::string app_;
    long long threadId_;
    std::string systemTemp_;
    std::string undeleted_;  // paths, each followed by ";"
    std::vector<std::string> undeletedPaths_;  // the same, kept apart: a path may hold ";"
};

// $TMPDIR or /tmp, ending in "/".
std::string SystemTempFolder();

}  // namespace tess
