/*
 * Splits a single command-line string into arguments, and turns an argument list into a pack
 * request or a help check.
 */
#include "pack/command_line.h"

#include "pack/archive_layout.h"

namespace tess::pack {

namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view text) {
    std::vector<std::string> arguments;
    std::size_t at = 0;
    // Leading blanks are skipped once here, so a text of only blanks returns no arguments rather
    // than one empty argument.
    while (at < text.size() && IsSeparator(text[at])) {
        ++at;
    }
    if (at == text.size()) {
        return arguments;
    }
    // Each pass reads one argument, and the loop returns as soon as the text is used up. Blanks
    // after the last argument therefore cause one more pass that adds an empty string; for example
    // "a b " gives "a", "b", "".
    for (;;) {
        while (at < text.size() && IsSeparator(text[at])) {
            ++at;
        }
        std::size_t end = 0;
        if (at < text.size() && text[at] == '"') {
            ++at;
            // A missing closing quote takes the rest of the text; for example `"a b` gives "a b".
            end = std::min(text.find('"', at), text.size());
            arguments.emplace_back(text.substr(at, end - at));
            // Only the closing quote is skipped, so text right after it starts the next argument
            // without a blank; `"a"b` gives "a" and "b".
            at = end < text.size() ? end + 1 : end;
        } else {
            end = at;
            while (end < text.size() && !IsSeparator(text[end])) {
                ++end;
            }
            arguments.emplace_back(text.substr(at, end - at));
            at = end;
        }
        if (at >= text.size()) {
            return arguments;
        }
    }
}

PackRequest RequestFromArguments(const std::vector<std::string>& arguments) {
    PackRequest request;
    // Each of the first three arguments is cut to kArgumentMax characters; the files, from the
    // fourth argument on, are taken whole.
    auto argument = [&arguments](std::size_t index) {
        return index < arguments.size() ? arguments[index].substr(0, kArgumentMax) : std::string();
    };
    request.output = argument(0);
    request.runName = argument(1);
    request.folder = argument(2);
    if (arguments.size() > 3) {
        request.files.assign(arguments.begin() + 3, arguments.end());
    }
    return request;
}

bool AsksForHelp(const std::vector<std::string>& arguments) {
    // Help is recognised only when it is the sole argument.
    return arguments.size() == 1 &&
           (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "/?");
}

}  // namespace tess::pack
