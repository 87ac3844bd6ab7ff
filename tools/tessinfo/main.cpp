// tessinfo: lists, prints as JSON or extracts what a built screensaver, slideshow or project
// file holds.
#include <iostream>
#include <string>
#include <vector>

#include "common/error_report.h"
#include "tools/tessinfo/arguments.h"
#include "tools/tessinfo/extraction.h"
#include "tools/tessinfo/input_file.h"
#include "tools/tessinfo/json_output.h"
#include "tools/tessinfo/listing.h"

namespace {

// Exit codes: 1 when the output cannot be written and 2 for bad arguments or input that cannot be
// read. Everything else exits with 0, including a built file without payload.
constexpr int kExitOutputFailed = 1;
constexpr int kExitBadInput = 2;

int Run(const tess::info::Arguments& args) {
    using namespace tess::info;
    // Whether a file is a project or a built file depends only on its .tvp ending, not on its
    // content.
    if (IsProjectFile(args.file)) {
        if (args.action == Action::Extract) {
            std::cerr << "tessinfo: " << args.file
                      << ": a project file holds no media to extract\n";
            return kExitBadInput;
        }
        ProjectInfo project = ReadProjectFile(args.file);
        if (args.action == Action::Json)
            std::cout << ProjectJson(project);
        else
            PrintProjectListing(std::cout, args.file, project);
        return 0;
    }
    // The JSON branch handles a missing payload itself by writing payload false, so the no-payload
    // check comes only after it.
    std::optional<tess::PayloadTables> tables = ReadBuiltFile(args.file);
    if (args.action == Action::Json) {
        std::cout << BuiltFileJson(tables);
        return 0;
    }
    // A file without payload is not an error: listing and extraction both just report it and
    // return 0.
    if (!tables) {
        std::cout << args.file << ": no payload\n";
        return 0;
    }
    if (args.action == Action::Extract)
        ExtractAll(args.file, *tables, args.extractFolder, std::cout);
    else
        PrintBuiltFileListing(std::cout, args.file, *tables);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tess::info;
    Arguments args;
    try {
        // argv[0] is skipped, and arguments are parsed before anything is read, so a bad option
        // never opens the file.
        args = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const ArgumentError& e) {
        std::cerr << "tessinfo: " << e.message << " (try tessinfo --help)\n";
        return kExitBadInput;
    }
    if (args.action == Action::Help) {
        std::cout << HelpText();
        return 0;
    }
    try {
        int status = Run(args);
        // The flush comes before the stream test so that a write failure still held in the buffer
        // shows up here and yields exit code 1.
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "tessinfo: cannot write the output\n";
            return kExitOutputFailed;
        }
        return status;
    } catch (const OutputError& e) {
        std::cerr << "tessinfo: " << e.message << "\n";
        return kExitOutputFailed;
    } catch (const tess::TessError& e) {
        std::cerr << "tessinfo: " << args.file << ": " << e.Description() << "\n";
        return kExitBadInput;
    } catch (const std::exception& e) {
        std::cerr << "tessinfo: " << args.file << ": " << e.what() << "\n";
        return kExitBadInput;
    }
}
