// Forked child processes for tests of what several running programs do to shared files.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tess {

// Child processes that all start working at the moment Open is called.
class StartGate {
  public:
    StartGate() {
        if (pipe(fds_) != 0)
            fds_[0] = fds_[1] = -1;
    }
    ~StartGate() {
        Open();
        if (fds_[0] >= 0)
            close(fds_[0]);
    }

    pid_t Fork(const std::function<void()>& work) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds_[1]);
            char ignored;
            while (read(fds_[0], &ignored, 1) > 0) {
            }
            work();
            _exit(0);
        }
        return pid;
    }

    void Open() {
        if (fds_[1] >= 0)
            close(fds_[1]);
        fds_[1] = -1;
    }

  private:
    int fds_[2];
};

inline bool WaitedCleanly(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tess
