// One running instance per program file: a lock file in $XDG_RUNTIME_DIR (the temporary
// folder when that is not set) named after the file's real path. A lock left by a process that
// was killed is taken over, because its holder no longer runs.
#pragma once

#include <memory>
#include <string>

class QLockFile;

namespace tess {

class InstanceLock {
  public:
    explicit InstanceLock(const std::string& programPath);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when another living process holds the lock of this program file.
    bool AnotherInstanceRuns() const { return !held_; }
    const std::string& LockPath() const { return lockPath_; }

  private:
    std::string lockPath_;
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};

}  // namespace tess
