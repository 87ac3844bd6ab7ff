// The command line of tessinfo.
#pragma once

#include <string>
#include <vector>

namespace tess::info {

enum class Action { List, Json, Extract, Help };

struct Arguments {
    Action action = Action::List;
    std::string extractFolder;
    std::string file;
};

struct ArgumentError {
    std::string message;
};

// Throws ArgumentError for an unknown option, a missing or extra operand.
Arguments ParseArguments(const std::vector<std::string>& args);

std::string HelpText();

}  // namespace tess::info
