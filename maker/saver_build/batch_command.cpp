/*
 * Runs the maker's command-line build. ParseBatchArguments turns the argument list into
 * BatchArguments or throws BatchArgumentError, and BatchOutputPath picks each project's output
 * file. RunBatchBuild fills one BuildRequest per project, hands it to BuildSavedProject with the
 * environment's services, and writes results to the environment's out and err streams. Relative
 * paths are resolved against the environment's working folder. A failed project does not stop the
 * loop: failures are collected and repeated after the error heading at the end.
 */
#include "maker/saver_build/batch_command.h"

#include "common/clean_path.h"
#include "common/text.h"
#include "maker/saver_build/build_texts.h"
#include "maker/saver_build/saved_project_build.h"

namespace tess {

namespace {

std::string Absolute(const std::string& path, const std::string& workingFolder) {
    // Only a leading slash counts as absolute: "out.scr" with working folder "/home/u" becomes
    // "/home/u/out.scr". Both branches pass through CleanPath.
    if (!path.empty() && path[0] == '/')
        return CleanPath(path);
    return CleanPath(workingFolder + "/" + path);
}

// The terminal wants LF alone.
std::string ForTerminal(std::string_view text) {
    return ReplaceAll(text, "\r\n", "\n");
}

// The completion line and, after a blank line, the requirements report's list of slides of a
// kind the player cannot show, which must not leave the show without a word. Its advice on the
// optional components is left to the report window: a batch build has nothing to choose.
std::string BuiltText(const BuildOutcome& outcome) {
    std::string text = ForTerminal(outcome.completionLine) + "\n";
    std::string report = ForTerminal(outcome.unsupportedReport);
    // Trailing line breaks are removed so the report ends with exactly the one "\n" added below.
    while (report.ends_with('\n'))
        report.pop_back();
    if (report.empty())
        return text;
    // Keeps exactly one blank line between the parts: "Done" becomes "Done\n" and gets another
    // "\n", while "Done\n" is already "Done\n\n".
    if (!text.ends_with("\n\n"))
        text += "\n";
    return text + report + "\n";
}

}  // namespace

BatchArguments ParseBatchArguments(const std::vector<std::string>& arguments) {
    BatchArguments parsed;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Empty arguments and everything after "--" count as projects even when they start with
        // "-". A lone "-" is treated as an option and rejected.
        if (optionsEnded || argument.empty() || argument[0] != '-') {
            parsed.projects.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--output") {
            // The value must be a separate, non-empty argument. "--output" as the last argument
            // throws, while "--output -x" takes "-x" as the file name.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                throw BatchArgumentError{"--output needs a file name"};
            parsed.output = arguments[++i];
        } else if (argument.starts_with("--output=")) {
            // 9 is the length of "--output=", so "--output=a.scr" gives "a.scr".
            parsed.output = argument.substr(9);
            if (parsed.output.empty())
                throw BatchArgumentError{"--output needs a file name"};
        } else if (argument == "--package" || argument == "--setup") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                throw BatchArgumentError{argument + " needs a " +
                                         (argument == "--package" ? "folder" : "file name")};
            (argument == "--package" ? parsed.package : parsed.setup) = arguments[++i];
        } else if (argument == "--slideshow") {
            parsed.slideshow = true;
        } else if (argument == "--flash") {
            parsed.flash = true;
        } else if (argument == "--overwrite") {
            parsed.overwrite = true;
        } else if (argument == "--install") {
            parsed.install = true;
        } else {
            // Any option not listed above, including combined short flags, is rejected rather than
            // ignored.
            throw BatchArgumentError{"unknown option " + argument};
        }
    }
    // These checks run after the whole list is read, so option order does not matter: "--output x
    // a.tvp b.tvp" fails on the project count.
    if (parsed.projects.empty())
        throw BatchArgumentError{"no project file given"};
    if (!parsed.output.empty() && parsed.projects.size() > 1)
        throw BatchArgumentError{"--output names the file of a single project"};
    if (!parsed.setup.empty() && parsed.projects.size() > 1)
        throw BatchArgumentError{"--setup names the setup program of a single project"};
    if (!parsed.setup.empty() && !parsed.package.empty())
        throw BatchArgumentError{"--package and --setup make different packages; choose one"};
    if (parsed.install && parsed.slideshow)
        throw BatchArgumentError{"--install installs screensavers, not slideshows"};
    return parsed;
}

std::string BatchUsage() {
    return "usage: tessmaker --build [--output FILE] [--slideshow] [--flash] [--overwrite] "
           "[--install] [--package DIR | --setup FILE] PROJECT.tvp [PROJECT.tvp ...]\n"
           "  Builds each project into a screensaver (.scr) next to it, or into FILE.\n"
           "  --slideshow  build a slideshow program (.exe) instead\n"
           "  --flash      use the Flash player template\n"
           "  --overwrite  replace an existing output file\n"
           "  --install    make the screensaver the session's current one: XScreenSaver's where\n"
           "               XScreenSaver runs, else tessidle's (switched on, with autostart)\n"
           "  --package DIR  also write a setup folder (setup.exe, setup.lst, cabinet) into DIR\n"
           "  --setup FILE   also write one self-extracting setup program FILE\n";
}

std::string BatchOutputPath(const BatchArguments& arguments, const std::string& project,
                            const std::string& workingFolder) {
    if (!arguments.output.empty())
        return Absolute(arguments.output, workingFolder);
    // Without --output, "shows/a.tvp" in "/w" gives "/w/shows/a" plus the extension for the
    // slideshow flag. A name not ending ".tvp" keeps its full text before the extension.
    std::string path = Absolute(project, workingFolder);
    if (EndsWithNoCase(path, ".tvp"))
        path.resize(path.size() - 4);
    return path + std::string(OutputExtension(arguments.slideshow));
}

bool RunBatchBuild(const BatchArguments& arguments, BatchEnvironment& environment) {
    std::string failures;
    for (const std::string& project : arguments.projects) {
        const std::string projectPath = Absolute(project, environment.workingFolder);
        // The project name prefixes every warning and failure line written for this project.
        const std::string name = ProjectName(projectPath);
        BuildRequest request;
        request.SCRFile = BatchOutputPath(arguments, project, environment.workingFolder);
        // CabFormat becomes 1 only for --package; --setup leaves it 0, since the parser forbids
        // giving both.
        request.CabFormat = 0;
        request.Install = arguments.install;
        request.OverwriteFile = arguments.overwrite;
        request.IncludeFlash = arguments.flash;
        request.Slideshow = arguments.slideshow;
        if (!arguments.package.empty() || !arguments.setup.empty()) {
            request.Distribution = true;
            request.CabFormat = arguments.setup.empty() ? 1 : 0;
            // With only --setup, Folder stays empty and SelfEXE names the setup program.
            request.Folder = arguments.package.empty()
                                 ? ""
                                 : Absolute(arguments.package, environment.workingFolder);
            request.CreateFolders = true;
            request.OverWriteSelfEXEorCAB = arguments.overwrite;
            if (!arguments.setup.empty())
                request.SelfEXE = Absolute(arguments.setup, environment.workingFolder);
        }
        // A fresh progress object for each project, which nothing reads after the build.
        BuildProgress progress;
        SavedProjectResult built =
            BuildSavedProject(projectPath, request,
                              {environment.store, environment.findResource, environment.installer,
                               environment.installFolder, environment.makePackageStep, "tessmaker",
                               AutoConvertBitmaps(environment.store), environment.convertToJpeg},
                              progress);
        // An empty failure text means success: the result text goes to out first, then each
        // warning to err with the project name in front.
        if (built.failure.empty()) {
            environment.out << BuiltText(built.outcome);
            environment.out.flush();  // keeps the lines in order on a terminal
            for (const std::string& warning : built.warnings)
                environment.err << name << " - " << warning << "\n";
        } else {
            std::string line = name + " - " + ForTerminal(built.failure);
            environment.out.flush();  // keeps the lines in order on a terminal
            environment.err << line << "\n";
            // Each failure line is kept so the summary after the loop can repeat all of them
            // together.
            failures += line + "\n";
        }
    }
    // True only when every project built; a single failure makes the run end with the error
    // heading and return false.
    if (failures.empty()) {
        environment.out << kBatchDone << "\n";
        return true;
    }
    environment.out.flush();
    // Each collected failure already ends in "\n", so the list needs no separator of its own.
    environment.err << kBatchErrors << "\n\n" << failures;
    return false;
}

}  // namespace tess
