/*
 * Turns tessidle's arguments into a single command. --select and --minutes each consume the
 * argument after them, and an empty list gives Watch.
 */
#include "idle/idle_command.h"

namespace tess::idle {

IdleCommand ParseIdleCommand(const std::vector<std::string>& arguments) {
    IdleCommand command;
    bool seen = false;
    // Each argument is recognised before the one-command rule applies. So "--on --bogus" reports
    // the unknown argument, while "--on --off" reports that only one command may be given.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        IdleCommand next;
        if (argument == "--status") {
            next.Kind = IdleCommandKind::Status;
        } else if (argument == "--off") {
            next.Kind = IdleCommandKind::Off;
        } else if (argument == "--on") {
            next.Kind = IdleCommandKind::On;
        } else if (argument == "--help" || argument == "-h") {
            next.Kind = IdleCommandKind::Help;
        } else if (argument == "--select" || argument == "--minutes") {
            // A trailing --select or --minutes with nothing after it is an error.
            if (i + 1 >= arguments.size())
                throw IdleCommandError{argument + " needs a value"};
            next.Kind = argument == "--select" ? IdleCommandKind::Select : IdleCommandKind::Minutes;
            // The value is taken as it stands and is not checked here; "--select --on" selects a
            // file named "--on".
            next.Value = arguments[++i];
        } else {
            throw IdleCommandError{"unknown argument " + argument};
        }
        if (seen)
            throw IdleCommandError{"give one command at a time"};
        command = next;
        seen = true;
    }
    return command;
}

std::string IdleUsage() {
    return "usage: tessidle [--status | --select FILE | --minutes N | --on | --off]\n"
           "  (none)          watch the session and start the selected screensaver when it is "
           "idle\n"
           "  --status        show the settings, the session's idle source and the state\n"
           "  --select FILE   use this built screensaver (and switch tessidle on)\n"
           "  --minutes N     start it after N minutes without input (1 to 1440)\n"
           "  --on, --off     switch tessidle on (with its autostart entry) or off\n";
}

}  // namespace tess::idle
