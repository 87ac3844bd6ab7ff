// tesspack: packs files into a self-extracting archive. With arguments it works without a
// window; without any it shows its dialog; --help, -h or /? alone prints its usage. It always
// exits with code 0: its caller judges the archive it finds.
#include <cstdio>
#include <string>
#include <vector>

#include "common/error_report.h"
#include "pack/command_line.h"
#include "pack/dialog_module.h"
#include "pack/pack_command.h"
#include "stub/stub_block.h"

namespace {

// The report's CR LF line ends become LF on a terminal.
void PrintLine(const std::string& text) {
    for (char c : text) {
        if (c != '\r') {
            std::fputc(c, stderr);
        }
    }
    std::fputc('\n', stderr);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // A caller that hands over its whole command line as one text gets it split by the
    // generator's own rule, quotes included.
    if (arguments.size() == 1) {
        std::vector<std::string> split = tess::pack::SplitCommandLine(arguments.front());
        if (!split.empty()) {
            arguments = std::move(split);
        }
    }
    if (tess::pack::AsksForHelp(arguments)) {
        std::fputs(tess::pack::kUsage, stdout);
        return 0;
    }
    if (arguments.empty()) {
        std::string problem;
        if (!tess::pack::RunDialogModule(argc, argv, tess::kStubBlock, tess::kStubBlockSize,
                                         problem)) {
            PrintLine("tesspack cannot show its dialog (" + problem +
                      "); give the arguments instead.");
            std::fputs(tess::pack::kUsage, stderr);
        }
        return 0;
    }
    try {
        tess::pack::RunCommandLine(tess::pack::RequestFromArguments(arguments), tess::kStubBlock,
                                   [](const std::string& title, const std::string& text) {
                                       PrintLine(title + ": " + text);
                                   });
    } catch (const tess::TessError& error) {
        PrintLine(tess::ErrorReportText(error, "tesspack - Main (1)"));
    }
    return 0;
}
