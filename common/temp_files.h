// Temporary files of maker and player: named "CRV" + hexadecimal counter + extension, recorded
// in the settings store under the owning thread id before use, so that a run that was killed
// is cleaned up by the next run. Runs of programs with the same name share the records; a run
// cleans only the files of owners that no longer run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/settings_store.h"

namespace tess {

// True when a task (process or thread) with this id runs, whoever owns it.
bool TaskRuns(long long id);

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
    // With `allThreads`, every recorded owner's files except those of owners that still run
    // (this run's own id always counts as gone: a new run has made nothing yet); without it,
    // this run's files.
    void CleanTempFiles(bool allThreads);
    // The recorded files of `threadId`; for this run's id also the files it made whose record
    // could not be written.
    void CleanThreadFiles(long long threadId);

    // Deletes the file when it exists; a failed deletion goes to the undeleted list.
    void DeleteOrRemember(const std::string& path);
    void DeleteUndeletedFiles();
    const std::string& UndeletedFiles() const { return undeleted_; }

    long long ThreadId() const { return threadId_; }
    void SetSystemTemp(std::string systemTemp) { systemTemp_ = std::move(systemTemp); }
    // For tests: which recorded owners count as running.
    void SetTaskRuns(std::function<bool(long long)> taskRuns) { taskRuns_ = std::move(taskRuns); }

  private:
    void DeleteOwnFiles();

    SettingsStore& store_;
    std::string app_;
    long long threadId_;
    std::string systemTemp_;
    std::string undeleted_;                    // paths, each followed by ";"
    std::vector<std::string> undeletedPaths_;  // the same, kept apart: a path may hold ";"
    std::vector<std::string> ownFiles_;        // made by this run and not yet deleted by it
    std::function<bool(long long)> taskRuns_ = TaskRuns;
};

// $TMPDIR or /tmp, ending in "/".
std::string SystemTempFolder();

}  // namespace tess
