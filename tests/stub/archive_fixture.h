// Helpers for tests that make self-extracting archives and run programs on them: reading the
// built programs, running a program with a chosen environment, waiting for a started program.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_folder.h"

extern char** environ;

namespace tess {

inline constexpr std::size_t kTestStubBlockSize = 28672;

inline std::string BinPath(const std::string& program) {
    return std::string(TESS_BIN_DIR) + "/" + program;
}

inline std::string StubImage() {
    return ReadTextFile(BinPath("tessstub"));
}

// An archive laid out by hand: the stub block, the data part, the directory text.
inline std::string HandArchive(const std::string& data, const std::string& directory) {
    std::string archive = StubImage();
    archive.resize(kTestStubBlockSize, '\0');
    return archive + data + directory;
}

inline void WriteProgram(const std::string& path, const std::string& bytes) {
    WriteTextFile(path, bytes);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// Runs the program to its end. `environment` replaces or, with an empty value, removes
// variables of this process's environment.
inline ProgramRun RunProgram(const std::vector<std::string>& arguments,
                             const std::map<std::string, std::string>& environment = {},
                             const std::string& folder = {}) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string variable = *entry;
        if (environment.count(variable.substr(0, variable.find('='))) == 0) {
            variables.push_back(variable);
        }
    }
    for (const auto& [name, value] : environment) {
        if (!value.empty()) {
            variables.push_back(name + "=" + value);
        }
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    ProgramRun run;
    int output[2];
    if (pipe(output) != 0) {
        return run;
    }
    pid_t child = fork();
    if (child == 0) {
        dup2(output[1], 1);
        dup2(output[1], 2);
        close(output[0]);
        close(output[1]);
        if (!folder.empty() && chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(output[1]);
    char buffer[4096];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(output[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

// A program the extractor starts does not belong to the test, so its work is awaited by the
// file it leaves. Returns whether the file appeared within the time.
inline bool WaitForFile(const std::string& path,
                        std::chrono::seconds limit = std::chrono::seconds(20)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A script that, when started, leaves "<its own path>.ran" holding its own path.
inline std::string MarkingScript() {
    return "#!/bin/sh\necho \"$0\" > \"$0.ran.part\" && mv \"$0.ran.part\" \"$0.ran\"\n";
}

// Every file below the folder, by path relative to it, with its content.
inline std::map<std::string, std::string> FolderContents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            contents[std::filesystem::relative(entry.path(), folder).string()] =
                ReadTextFile(entry.path().string());
        }
    }
    return contents;
}

}  // namespace tess
