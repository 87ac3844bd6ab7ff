/*
 * Reports an extractor error on standard error and, when DISPLAY or WAYLAND_DISPLAY is set and not
 * empty, also in a dialog. It looks along $PATH for zenity, kdialog and xmessage in that order and
 * runs the first one found, passing the text in the form that tool takes, then waits until the
 * dialog closes. Only plain system calls are used, with fixed buffers.
 */
#include "stub/error_box.h"

#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "stub/stub_status.h"

// Passed to execve so that the dialog inherits DISPLAY and the rest of the environment.
extern char** environ;

namespace tess::stub {

namespace {

const char kTitle[] = "Extractor Error";
constexpr size_t kPathRoom = 4096;

void WriteText(int fd, const char* text) {
    size_t size = strlen(text);
    while (size > 0) {
        ssize_t written = write(fd, text, size);
        // Gives up silently on an error or a zero-byte write.
        if (written <= 0) {
            return;
        }
        text += written;
        size -= static_cast<size_t>(written);
    }
}

bool HasDisplay() {
    const char* x11 = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

// The first executable `tool` along $PATH, written into `path`.
bool FindTool(const char* tool, char* path) {
    const char* search = getenv("PATH");
    if (search == nullptr) {
        return false;
    }
    while (*search != '\0') {
        const char* end = strchr(search, ':');
        size_t length = end != nullptr ? static_cast<size_t>(end - search) : strlen(search);
        // Needs room for the folder, "/", the tool name and the NUL. An empty PATH element is
        // skipped, so it never stands for the current folder. With "/usr/bin:/bin" the first try
        // is "/usr/bin/zenity".
        if (length > 0 && length + strlen(tool) + 2 <= kPathRoom) {
            memcpy(path, search, length);
            path[length] = '/';
            strcpy(path + length + 1, tool);
            if (access(path, X_OK) == 0) {
                return true;
            }
        }
        // Moves past this element and its ":" to the next one.
        search += length;
        if (*search == ':') {
            ++search;
        }
    }
    return false;
}

// Runs the dialog and waits for it. xmessage takes the text on its standard input, because a
// text given as an argument that begins with "-" would be read as an option.
void RunDialog(const char* program, char* const* arguments, const char* input) {
    int pipeEnds[2] = {-1, -1};
    // A pipe is made only for a tool that reads standard input; if it cannot be made, no dialog is
    // shown.
    if (input != nullptr && pipe(pipeEnds) != 0) {
        return;
    }
    pid_t child = fork();
    if (child == 0) {
        if (input != nullptr) {
            // The child's standard input becomes the pipe; both original ends are closed so that
            // its read sees end of file once the parent closes the write end.
            dup2(pipeEnds[0], 0);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
        }
        execve(program, arguments, environ);
        // Reached only when execve fails; _exit leaves at once without running the parent's exit
        // handlers.
        _exit(127);
    }
    if (input != nullptr) {
        close(pipeEnds[0]);
        // The text is written only when the fork succeeded, and closing the write end ends the
        // dialog's input.
        if (child > 0) {
            WriteText(pipeEnds[1], input);
        }
        close(pipeEnds[1]);
    }
    if (child > 0) {
        // Waiting keeps the stub alive until OK is pressed.
        waitpid(child, nullptr, 0);
    }
}

}  // namespace

void ShowExtractorError(const char* message) {
    WriteText(2, kTitle);
    WriteText(2, ": ");
    WriteText(2, message);
    WriteText(2, "\n");
    if (!HasDisplay()) {
        return;
    }
    // Static, keeping 4096 bytes off the stack.
    static char program[kPathRoom];
    // 16 bytes beyond the longest message leave room for the 7 characters of "--text=" and the
    // NUL; AppendText cuts anything longer.
    char text[kMessageMax + 16] = "--text=";
    AppendText(text, sizeof text, message);
    // "--no-markup" makes zenity show "<" and "&" in the message as they are.
    if (FindTool("zenity", program)) {
        char* const arguments[] = {program,
                                   const_cast<char*>("--error"),
                                   const_cast<char*>("--no-markup"),
                                   const_cast<char*>("--title=Extractor Error"),
                                   text,
                                   nullptr};
        RunDialog(program, arguments, nullptr);
    } else if (FindTool("kdialog", program)) {
        char* const arguments[] = {program,
                                   const_cast<char*>("--title"),
                                   const_cast<char*>(kTitle),
                                   const_cast<char*>("--error"),
                                   const_cast<char*>(message),
                                   nullptr};
        RunDialog(program, arguments, nullptr);
    } else if (FindTool("xmessage", program)) {
        // "-file -" makes xmessage read its text from standard input, which RunDialog fills
        // through the pipe.
        char* const arguments[] = {program,
                                   const_cast<char*>("-title"),
                                   const_cast<char*>(kTitle),
                                   const_cast<char*>("-center"),
                                   const_cast<char*>("-buttons"),
                                   const_cast<char*>("OK"),
                                   const_cast<char*>("-file"),
                                   const_cast<char*>("-"),
                                   nullptr};
        RunDialog(program, arguments, message);
    }
}

}  // namespace tess::stub
