// A private D-Bus session bus for the whole test program (dbus-daemon --session), so that
// services of the test's own making answer instead of the desktop's.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <string>

#include "tests/support/x_session.h"

namespace tess::testing {

class PrivateSessionBus {
  public:
    PrivateSessionBus() {
        SpawnedWithLine started = SpawnReportingLine([](const std::string& fd) {
            return std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                            "--print-address=" + fd};
        });
        pid_ = started.pid;
        address_ = started.line;
    }
    ~PrivateSessionBus() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            WaitFor(pid_, 5000ms);
        }
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    const std::string& Address() const { return address_; }

  private:
    pid_t pid_ = -1;
    std::string address_;
};

}  // namespace tess::testing
