// The trace log: when $TESSAVUE_TRACE names a file, player and maker append one line per event:
// seconds since start (millisecond precision), the event word, then key=value pairs. Tests and
// benchmarks read it; users attach it to problem reports. Without the variable nothing happens.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace tess {

// Every event the log knows; one word means one thing.
enum class TraceEvent {
    Start,       // a program started: its run mode and file
    Mode,        // the player decided slideshow or screensaver behaviour
    Slide,       // the engine shows a slide (index, name, number)
    Host,        // the slide area placed a media host (kind, size, place)
    Area,        // the slide area hid the old slide or showed the new one
    Failed,      // a slide, song or host could not be shown or played, and why
    Transition,  // a transition ended: its name, frames and duration
    Song,        // a song started
    SongEnd,     // a song ended
    Music,       // music is off, and why
    Message,     // a message box: its title and text
    Build,       // a build ended
    Error,       // an error was caught and set aside: where and what
    Stop,        // the show was asked to end, and by what
    Exit,        // a program ended, with its exit code
    Project,     // the maker opened, saved or cleared a project: path and row counts
    Idle,        // tessidle's watch changed state (source, state, why)
    Saver,       // tessidle started, ended, stopped or refused a screensaver
    Inhibit,     // the desktop's idle was inhibited or released (by whom, cookie)
    ClipEnd,     // a host whose end is polled found its clip at its last frame
};

// The word written for `event`.
std::string_view TraceEventWord(TraceEvent event);

using TraceField = std::pair<std::string_view, std::string>;

// Appends one event line. Values are quoted when they hold blanks, quotes or "=", with
// backslash escapes for quotes, backslashes and line breaks, so that each event stays one line.
void Trace(TraceEvent event, std::initializer_list<TraceField> fields = {});

// An error caught and set aside: an `error` line naming where it was caught and what it said.
// For catch blocks that go on without the failed step.
void TraceCaughtError(std::string_view where, std::string_view what);
// The same for `catch (...)`: the current exception's message when it has one.
void TraceCaughtError(std::string_view where);

bool TraceEnabled();

// The formatting of one line, for tests.
std::string FormatTraceLine(double seconds, std::string_view event,
                            std::initializer_list<TraceField> fields);

}  // namespace tess
