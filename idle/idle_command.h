// tessidle's command line: no argument watches the session; the others change or show the
// settings and end.
#pragma once

#include <string>
#include <vector>

namespace tess::idle {

enum class IdleCommandKind { Watch, Status, Select, Minutes, Off, On, Help };

struct IdleCommand {
    IdleCommandKind Kind = IdleCommandKind::Watch;
    std::string Value;  // the file of --select, the minutes of --minutes
};

struct IdleCommandError {
    std::string message;
};

// Throws IdleCommandError for an unknown argument, a missing value or more than one command.
IdleCommand ParseIdleCommand(const std::vector<std::string>& arguments);

std::string IdleUsage();

}  // namespace tess::idle
