/*
 * Turns tessinfo's argument list into one Arguments value and holds the usage text shown for
 * --help. ParseArguments walks the list once, sorting each argument into an option or an operand.
 * Unless help is asked for, it needs exactly one operand, and each problem is thrown as an
 * ArgumentError for the caller to report.
 */
#include "tools/tessinfo/arguments.h"

namespace tess::info {

Arguments ParseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    bool actionChosen = false;
    // Only one action option is allowed: a second --json or --extract, even a repeat of the same
    // one, throws.
    auto choose = [&](Action action) {
        if (actionChosen)
            throw ArgumentError{"--json and --extract cannot be combined"};
        parsed.action = action;
        actionChosen = true;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An operand is anything after "--", an empty argument, one not starting with '-', or "-"
        // alone, so "-" can name a file.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            parsed.action = Action::Help;
            return parsed;
        } else if (arg == "--json") {
            choose(Action::Json);
        } else if (arg == "--extract") {
            choose(Action::Extract);
            // The next argument is taken as the folder even when it starts with '-': "--extract
            // --json f" extracts f into a folder named "--json".
            if (i + 1 >= args.size())
                throw ArgumentError{"--extract needs a folder"};
            parsed.extractFolder = args[++i];
        } else {
            throw ArgumentError{"unknown option " + arg};
        }
    }
    // Checked only after the loop, so "--json" on its own reports "no file given".
    if (operands.empty())
        throw ArgumentError{"no file given"};
    if (operands.size() > 1)
        throw ArgumentError{"more than one file given"};
    parsed.file = operands[0];
    return parsed;
}

std::string HelpText() {
    // The extraction order stated here (slides, songs, background pictures, logo) is the order
    // StoredItems in extraction.cpp builds its list.
    return R"help(Usage: tessinfo [--json] FILE
       tessinfo --extract DIR FILE

Shows what a built screensaver or slideshow holds (slides, songs, background
pictures, options, logo), or what a project file (name ending in .tvp, any
case) holds.

  --json         print one JSON object with the raw record fields:
                 {"payload": true, "slides": [[41 strings]...],
                  "songs": [[9 strings]...], "backgrounds": [[4 strings]...],
                  "options": {...}, "decodedOptions": {...},
                  "logo": [path, size, offset] or null}
                 a project file gives {"project": true, "slides": [[40]...],
                 "songs": [[8]...], "options": {...}, "decodedOptions": {...}};
                 a file without payload gives {"payload": false}.
                 "options" holds the option values as stored; "decodedOptions"
                 what they mean under the same keys: texts with their line
                 breaks, "yes"/"no" for switches, "loaded"/"not loaded" for
                 the components, "screensaver"/"slideshow" for filetype
  --extract DIR  write every stored slide, song, background picture and the
                 logo into DIR (created when missing) under its original file
                 name, in that order
  -h, --help     show this text

Names written by --extract:
  1. the text after the last "/" or "\" of the stored name or path;
  2. control characters (bytes below 32 and 127) become "_";
  3. an empty name, "." or ".." becomes KIND-N ("slide-3", "song-1",
     "background-2", "logo"), N counting from 1 in its list;
  4. a name longer than 200 bytes is shortened before its extension;
  5. when the name was already written in this run or anything of that name
     exists in DIR, " (2)", " (3)", ... goes before the extension (the text
     from the last "." that is not the first character) until it is free.
  Files are always created new: nothing in DIR is overwritten and no link is
  followed. Blank slides store nothing and are skipped.

Exit status: 0 success (also for a file without payload); 1 the output could
not be written; 2 bad arguments, or an unreadable or malformed input file (a
message on stderr; with --extract, files written before the fault stay).
)help";
}

}  // namespace tess::info
