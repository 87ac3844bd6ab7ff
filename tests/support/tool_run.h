// Running a built program of ours from a test and reading what it printed.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/player/payload/payload_fixture.h"

namespace tess::testing {

// exitCode stays -1 when the program could not be started or did not end through a normal exit (a
// signal, for instance); out and err hold everything it wrote to standard output and standard
// error.
struct ToolResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Waits with no time limit until the program ends. The two output streams go to files in the
// scratch folder rather than to pipes, so the child can write any amount without a reader draining
// it; the files are read once it has ended and are then removed.
inline ToolResult RunTool(const std::string& program, const std::vector<std::string>& args,
                          const ScratchFolder& scratch) {
    const std::string outPath = scratch.File(".tool-out");
    const std::string errPath = scratch.File(".tool-err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are opened in the child only; O_TRUNC drops whatever an earlier run in
    // the same scratch folder left in these files.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<char*> argv;
    // posix_spawn takes char* pointers, and these strings outlive the call; argv[0] is the program
    // path itself.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ToolResult result;
    pid_t pid = 0;
    // posix_spawn does no PATH search, so `program` must be a path; the child inherits this
    // process's environment unchanged.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = ReadBytes(outPath);
    result.err = ReadBytes(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return result;
}

}  // namespace tess::testing
