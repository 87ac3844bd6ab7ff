// CreateSelfExtractingEXE: the setup program, the setup list and the cabinet packed into one
// self-extracting program by the self-extractor generator's own code, run in this process. On
// the target machine the program unpacks the three files into the user's temporary folder and
// starts the setup program.
#pragma once

#include <functional>
#include <string>

#include "maker/saver_build/build_progress.h"
#include "pack/command_line.h"

namespace tess {

struct SelfExtractingJob {
    std::string selfExe;
    std::string setupProgram;
    std::string setupList;
    std::string cabinet;
};

// Makes the archive a request asks for; the default is the generator's command-line mode with
// the carried extractor stub. Throws TessError when the archive cannot be written.
using ArchivePacker = std::function<void(const pack::PackRequest&)>;
ArchivePacker DefaultArchivePacker();

// The generator's arguments: start "setup.exe" after extracting into "~".
pack::PackRequest SelfExtractingRequest(const SelfExtractingJob& job);

// True when the archive was made: it must be at least as long as the stub and the three files.
// A failed first attempt is retried once after a pause; a stop request ends the waits with
// false.
bool CreateSelfExtractingEXE(const SelfExtractingJob& job, BuildProgress& progress,
                             const ArchivePacker& pack = DefaultArchivePacker());

inline constexpr std::string_view kSelfExtractingStatus = "Creating Self-extracting EXE...";
inline constexpr std::string_view kSecondAttemptStatus = "Creating Self-Extracting EXE...";
inline constexpr std::string_view kFirstAttemptFailedStatus =
    "First attempt failed, trying again...";

}  // namespace tess
