// A headless Sway for the Wayland tests: its own runtime folder, its Wayland socket and IPC
// socket. Sway refuses to run as root, so as root it runs as "nobody".
#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_folder.h"
#include "tests/support/x_session.h"

namespace tess::testing {

class SwaySession {
  public:
    // Gives up early with problem_ set when sway is absent or there is no user to run it as.
    // Otherwise it writes the config, starts sway with its output silenced, and waits for both
    // sockets to appear.
    SwaySession() {
        if (std::system("command -v sway >/dev/null 2>&1") != 0) {
            problem_ = "sway is not installed";
            return;
        }
        const std::string runtime = Runtime();
        // The scratch folder is opened to everyone so a sway with lowered rights can reach its
        // config, while the runtime folder stays private at 0700 as Wayland expects.
        std::filesystem::create_directories(runtime);
        ::chmod(scratch_.Path().c_str(), 0755);
        ::chmod(runtime.c_str(), 0700);
        std::vector<std::string> command = {"sway", "-c", scratch_ / "config"};
        // As root, the runtime folder is handed to nobody and the command is wrapped in setpriv so
        // that sway runs without root rights.
        if (::getuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::chown(runtime.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
                problem_ = "no user \"nobody\" to run sway as";
                return;
            }
            command.insert(command.begin(),
                           {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"});
        }
        // The config is written only after the root check, so it exists before sway starts and is
        // readable by nobody.
        std::ofstream(scratch_ / "config") << "output HEADLESS-1 resolution 800x600\n";
        ::chmod((scratch_ / "config").c_str(), 0644);
        // Its complaints about the missing GPU and Xwayland stay out of the test's output.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        // The child's standard output and error both go to /dev/null.
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_ = Spawn(command,
                     {{"XDG_RUNTIME_DIR", runtime},
                      {"HOME", scratch_.Path()},
                      {"WLR_BACKENDS", "headless"},
                      {"WLR_LIBINPUT_NO_DEVICES", "1"},
                      {"WLR_RENDERER", "pixman"},
                      {"WAYLAND_DISPLAY", ""},
                      {"DISPLAY", ""}},
                     &quiet);
        posix_spawn_file_actions_destroy(&quiet);
        // Polls every 50 ms for up to 10 seconds, stopping early once both sockets are found or
        // when the spawn failed.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (pid_ > 0 && (socket_.empty() || ipc_.empty()) &&
               std::chrono::steady_clock::now() < end) {
            for (const auto& entry : std::filesystem::directory_iterator(runtime)) {
                const std::string name = entry.path().filename().string();
                // Only names without a dot count as the Wayland socket, so a file such as a lock
                // beside it is skipped.
                if (name.rfind("wayland-", 0) == 0 && name.find('.') == std::string::npos)
                    socket_ = name;
                // The IPC socket is kept as a full path, while the Wayland socket is kept only as
                // a name.
                if (name.rfind("sway-ipc.", 0) == 0)
                    ipc_ = entry.path().string();
            }
            std::this_thread::sleep_for(50ms);
        }
        if (socket_.empty() || ipc_.empty())
            problem_ = "sway did not start";
    }
    ~SwaySession() {
        // Sends SIGTERM, then calls WaitFor with a 5-second bound.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            WaitFor(pid_, 5000ms);
        }
    }
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    // Empty when Sway runs.
    const std::string& Problem() const { return problem_; }
    // Derived from the scratch folder on every call, so it always names the folder the constructor
    // created.
    std::string Runtime() const { return scratch_ / "run"; }
    const std::string& Socket() const { return socket_; }
    const std::string& Ipc() const { return ipc_; }

  private:
    ScratchFolder scratch_;
    pid_t pid_ = -1;
    std::string problem_, socket_, ipc_;
};

}  // namespace tess::testing
