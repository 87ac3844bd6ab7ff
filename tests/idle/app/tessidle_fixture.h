// What the runs of tessidle share: the program, the test session's variables (its display, its
// home, idle after two seconds), and the watchers and savers a test starts, ended after it.
#pragma once

#include <signal.h>

#include <map>
#include <string>
#include <vector>

#include "tests/player/app/player_run_fixture.h"
#include "tests/support/program_run.h"

namespace tess::testing {

inline const std::string kIdle = TESS_BIN_DIR "/tessidle";

class TessidleFixture : public PlayerRunTest {
  protected:
    void TearDown() override {
        for (pid_t pid : started_) {
            ::kill(pid, SIGTERM);
            WaitFor(pid, std::chrono::milliseconds(5000));
        }
    }

    std::map<std::string, std::string> SessionVariables() const {
        std::map<std::string, std::string> variables = env_.Variables(Display());
        variables["TESSAVUE_IDLE_SECONDS"] = "2";
        variables["HOME"] = env_.Root;
        return variables;
    }

    // Started now, ended with SIGTERM when the test ends.
    pid_t StartEnded(const std::vector<std::string>& command,
                     const std::map<std::string, std::string>& variables) {
        const pid_t pid = Spawn(command, variables);
        started_.push_back(pid);
        return pid;
    }

  private:
    std::vector<pid_t> started_;
};

}  // namespace tess::testing
