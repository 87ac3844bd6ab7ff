// The generator's command line: output, run name, extraction folder, then the files to carry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tess::pack {

// Splits a whole command line as the generator always has: blanks or tabs separate arguments;
// an argument that begins with a double quote runs to the next double quote (or the end), the
// quotes not being part of it. Blanks after the last argument give one more, empty, argument;
// a text of blanks alone gives none.
std::vector<std::string> SplitCommandLine(std::string_view text);

struct PackRequest {
    std::string output;
    std::string runName;
    std::string folder;  // "~" for the user's temporary folder, else a folder ending in "/"
    std::vector<std::string> files;
};

// Arguments 1 to 3 (each cut at 1023 characters; missing ones stay empty), then the files.
PackRequest RequestFromArguments(const std::vector<std::string>& arguments);

// "--help", "-h" or "/?" alone asks for the usage text instead of an archive of that name.
bool AsksForHelp(const std::vector<std::string>& arguments);

inline constexpr const char* kUsage =
    "usage: tesspack OUTPUT RUNNAME FOLDER FILE...\n"
    "       tesspack             (the Self Extractor Generator dialog)\n"
    "  Packs the FILEs, in this order, into the self-extracting program OUTPUT, which\n"
    "  unpacks them into FOLDER and then starts the packed file named RUNNAME.\n"
    "  FOLDER is ~ for the user's temporary folder, else a folder ending in /.\n"
    "  A file that cannot be read or is empty is left out with a warning. A single\n"
    "  argument is split into arguments at blanks; \"quoted text\" stays one.\n"
    "  The exit status is always 0: check that OUTPUT was made.\n";

}  // namespace tess::pack
