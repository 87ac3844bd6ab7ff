// A private X server for the end-to-end tests, the player started as a real process on it, its
// trace log read back, and real input sent with xdotool.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tess::testing {

using namespace std::chrono_literals;

inline pid_t Spawn(const std::vector<std::string>& argv,
                   const std::map<std::string, std::string>& extraEnv,
                   const posix_spawn_file_actions_t* actions = nullptr) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        size_t eq = entry.find('=');
        if (eq != std::string::npos)
            env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [key, value] : extraEnv)
        env[key] = value;
    std::vector<std::string> envText;
    for (const auto& [key, value] : env)
        envText.push_back(key + "=" + value);
    std::vector<char*> envp, args;
    for (std::string& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (std::string& a : argCopy)
        args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], actions, nullptr, args.data(), envp.data()) != 0)
        return -1;
    return pid;
}

// The exit status once the process ended within `limit`; nullopt (and the process killed) when
// it did not.
inline std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(20ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return std::nullopt;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A program started with the number of a pipe's write end in its arguments, and the first line
// it writes there (an address, a display number); pid -1 when it did not start.
struct SpawnedWithLine {
    pid_t pid = -1;
    std::string line;
};
template <typename ArgumentsForFd>
SpawnedWithLine SpawnReportingLine(ArgumentsForFd argumentsForFd) {
    SpawnedWithLine started;
    int fds[2];
    if (pipe(fds) != 0)
        return started;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    started.pid = Spawn(argumentsForFd(std::to_string(fds[1])), {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    char c = 0;
    while (started.pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        started.line += c;
    close(fds[0]);
    return started;
}

// Xvfb on a free display, for the whole test program.
class XServer {
  public:
    XServer() {
        SpawnedWithLine started = SpawnReportingLine([](const std::string& fd) {
            return std::vector<std::string>{"Xvfb",      "-displayfd",  fd,        "-screen",
                                            "0",         "1024x768x24", "-dpi",    "96",
                                            "-nolisten", "tcp",         "-noreset"};
        });
        pid_ = started.pid;
        if (!started.line.empty())
            display_ = ":" + started.line;
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            WaitFor(pid_, 5000ms);
        }
    }
    const std::string& Display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// Runs xdotool on the display; true when it succeeded. Its output goes to `output`.
inline bool XDoTool(const std::string& display, const std::vector<std::string>& arguments,
                    std::string* output = nullptr) {
    std::string command = "DISPLAY=" + display + " xdotool";
    for (const std::string& a : arguments)
        command += " '" + a + "'";
    command += " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    std::string text;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        text += buffer;
    if (output)
        *output = text;
    return pclose(pipe) == 0;
}

// The folders a player run uses, inside one scratch folder.
struct PlayerEnvironment {
    std::string Root;
    std::string Trace() const { return Root + "/trace.log"; }
    std::string Config() const { return Root + "/config"; }
    std::string Runtime() const { return Root + "/run"; }
    std::string Temp() const { return Root + "/tmp"; }

    std::map<std::string, std::string> Variables(const std::string& display) const {
        std::filesystem::create_directories(Config());
        std::filesystem::create_directories(Runtime());
        std::filesystem::create_directories(Temp());
        chmod(Runtime().c_str(), 0700);
        return {{"DISPLAY", display},
                {"QT_QPA_PLATFORM", "xcb"},
                {"TESSAVUE_TRACE", Trace()},
                {"XDG_CONFIG_HOME", Config()},
                {"XDG_RUNTIME_DIR", Runtime()},
                {"TMPDIR", Temp()},
                {"TESSAVUE_AUDIO_SINK", "fakesink sync=true"},
                {"DBUS_SESSION_BUS_ADDRESS", "disabled:"}};
    }

    // Waits until the trace log holds a line with every one of `parts`; returns that line.
    std::optional<std::string> WaitForTrace(const std::vector<std::string>& parts,
                                            std::chrono::milliseconds limit = 10000ms) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        do {
            std::istringstream lines(ReadText(Trace()));
            for (std::string line; std::getline(lines, line);) {
                bool all = true;
                for (const std::string& part : parts)
                    all = all && line.find(part) != std::string::npos;
                if (all)
                    return line;
            }
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < end);
        return std::nullopt;
    }

    std::vector<std::string> TraceLines(const std::string& event) const {
        std::vector<std::string> found;
        std::istringstream lines(ReadText(Trace()));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string stamp, word;
            words >> stamp >> word;
            if (word == event)
                found.push_back(line);
        }
        return found;
    }

    // The engine's line for each slide shown.
    std::vector<std::string> ShownSlides() const { return TraceLines("slide"); }
};

}  // namespace tess::testing
