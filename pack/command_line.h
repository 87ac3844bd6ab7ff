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

}  // namespace tess::pack
