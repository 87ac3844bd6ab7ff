/*
 * Turns an event and its key=value fields into one text line and appends it to the file named by
 * TESSAVUE_TRACE. The file is opened on the first call that needs it and kept open for the life of
 * the process; when the variable is unset or the open fails, Trace returns at once. Stamps are
 * seconds since kStart, which is taken during static initialisation of this file.
 */
#include "common/trace_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "common/error_report.h"

namespace tess {

namespace {

const auto kStart = std::chrono::steady_clock::now();

bool NeedsQuotes(std::string_view value) {
    // An empty value is quoted so it shows as "" rather than leaving key= with nothing after it.
    if (value.empty())
        return true;
    for (char c : value)
        if (c == ' ' || c == '"' || c == '=' || c == '\\' || c == '\r' || c == '\n' || c == '\t')
            return true;
    return false;
}

// Example: the value say "hi" is written as "say \"hi\"", so a reader can split a line at unquoted
// blanks and undo the escapes.
void AppendValue(std::string& line, std::string_view value) {
    if (!NeedsQuotes(value)) {
        line += value;
        return;
    }
    line += '"';
    for (char c : value) {
        switch (c) {
            case '"':
                line += "\\\"";
                break;
            case '\\':
                line += "\\\\";
                break;
            case '\r':
                line += "\\r";
                break;
            case '\n':
                line += "\\n";
                break;
            case '\t':
                line += "\\t";
                break;
            default:
                line += c;
        }
    }
    line += '"';
}

// Opened once; O_APPEND keeps lines of several processes whole.
int TraceFile() {
    // A function-local static runs the lambda only on the first call, even with several threads;
    // -1 stands for no trace, whether the variable is missing, empty or the file cannot be opened.
    // O_CLOEXEC keeps the descriptor out of programs this process starts.
    static const int fd = [] {
        const char* path = std::getenv("TESSAVUE_TRACE");
        if (!path || !*path)
            return -1;
        return ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }();
    return fd;
}

}  // namespace

std::string FormatTraceLine(double seconds, std::string_view event,
                            std::initializer_list<TraceField> fields) {
    char stamp[32];
    // Three decimals give millisecond precision: FormatTraceLine(1.5, "slide", {{"name", "a b"}})
    // gives 1.500 slide name="a b" followed by a newline.
    std::snprintf(stamp, sizeof stamp, "%.3f", seconds);
    std::string line = stamp;
    line += ' ';
    line += event;
    for (const auto& [key, value] : fields) {
        line += ' ';
        line += key;
        line += '=';
        AppendValue(line, value);
    }
    line += '\n';
    return line;
}

bool TraceEnabled() {
    return TraceFile() >= 0;
}

std::string_view TraceEventWord(TraceEvent event) {
    switch (event) {
        case TraceEvent::Start:
            return "start";
        case TraceEvent::Mode:
            return "mode";
        case TraceEvent::Slide:
            return "slide";
        case TraceEvent::Host:
            return "host";
        case TraceEvent::Area:
            return "area";
        case TraceEvent::Failed:
            return "failed";
        case TraceEvent::Transition:
            return "transition";
        case TraceEvent::Song:
            return "song";
        case TraceEvent::SongEnd:
            return "song-end";
        case TraceEvent::ClipEnd:
            return "clip-end";
        case TraceEvent::Music:
            return "music";
        case TraceEvent::Message:
            return "message";
        case TraceEvent::Build:
            return "build";
        case TraceEvent::Error:
            return "error";
        case TraceEvent::Stop:
            return "stop";
        case TraceEvent::Exit:
            return "exit";
        case TraceEvent::Project:
            return "project";
        case TraceEvent::Idle:
            return "idle";
        case TraceEvent::Saver:
            return "saver";
        case TraceEvent::Inhibit:
            return "inhibit";
    }
    // Reached only for a value outside the listed enumerators.
    return "unknown";
}

void Trace(TraceEvent event, std::initializer_list<TraceField> fields) {
    int fd = TraceFile();
    // Checked first, so that a run without tracing pays for no clock read and no formatting.
    if (fd < 0)
        return;
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
    std::string line = FormatTraceLine(seconds, TraceEventWord(event), fields);
    // One write per line so that lines of concurrent writers never interleave.
    [[maybe_unused]] ssize_t written = ::write(fd, line.data(), line.size());
}

void TraceCaughtError(std::string_view where, std::string_view what) {
    Trace(TraceEvent::Error, {{"where", std::string(where)}, {"what", std::string(what)}});
}

// Must be called inside a catch block, since it rethrows the exception being handled to learn its
// type; outside a handler there is none and "unknown error" is written. A TessError is shown as
// "(number) description".
void TraceCaughtError(std::string_view where) {
    std::string what = "unknown error";
    try {
        if (std::exception_ptr current = std::current_exception())
            std::rethrow_exception(current);
    } catch (const TessError& error) {
        what = "(" + std::to_string(error.Number()) + ") " + error.Description();
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    TraceCaughtError(where, what);
}

}  // namespace tess
