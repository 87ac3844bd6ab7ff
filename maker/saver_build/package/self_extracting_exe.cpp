/*
 * Packs the setup program, the setup list and the cabinet into one archive through an
 * ArchivePacker, and judges success only by the archive's length. CreateSelfExtractingEXE first
 * waits for the three inputs to exist, then makes up to two attempts with a pause between them. It
 * checks for a stop request around every wait.
 */
#include "maker/saver_build/package/self_extracting_exe.h"

#include <sys/stat.h>

#include "common/error_report.h"
#include "common/trace_log.h"
#include "pack/pack_command.h"
#include "stub/stub_block.h"

namespace tess {

namespace {

// There are up to 50 waits of 200 ms, about ten seconds, for the inputs, and the attempt goes
// ahead after that whether or not they all exist. The retry pause is 5 rounds of 500 ms.
constexpr int kWaitRounds = 50;
constexpr int kWaitMilliseconds = 200;
constexpr int kRetryRounds = 5;
constexpr int kRetryMilliseconds = 500;

long long LengthOf(const std::string& path) {
    struct stat info {};
    // A missing path, or anything that is not a regular file such as a folder, gives -1.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<long long>(info.st_size);
}

bool AllExist(const SelfExtractingJob& job) {
    return LengthOf(job.setupProgram) >= 0 && LengthOf(job.setupList) >= 0 &&
           LengthOf(job.cabinet) >= 0;
}

// The archive holds the stub block and every byte of the three files, so a shorter one is
// incomplete whatever the generator said.
bool LongEnough(const SelfExtractingJob& job) {
    const long long needed = static_cast<long long>(kStubBlockSize) + LengthOf(job.setupProgram) +
                             LengthOf(job.setupList) + LengthOf(job.cabinet);
    return LengthOf(job.selfExe) >= needed;
}

bool Attempt(const SelfExtractingJob& job, const ArchivePacker& pack) {
    try {
        // Any exception from the packer is traced and swallowed, and the length check alone
        // decides the result.
        pack(SelfExtractingRequest(job));
    } catch (...) {
        TraceCaughtError("CreateSelfExtractingEXE");
    }
    return LongEnough(job);
}

}  // namespace

ArchivePacker DefaultArchivePacker() {
    return [](const pack::PackRequest& request) {
        // The generator gets the embedded stub bytes, and its messages go to the trace log as a
        // title and a text.
        pack::RunCommandLine(request, {kStubBlock, kStubBlockSize},
                             [](const std::string& title, const std::string& text) {
                                 Trace(TraceEvent::Message, {{"title", title}, {"text", text}});
                             });
    };
}

pack::PackRequest SelfExtractingRequest(const SelfExtractingJob& job) {
    // The fields are, in order: the output path, the program to start, the extraction folder, and
    // the three input files.
    return {job.selfExe, "setup.exe", "~", {job.setupProgram, job.setupList, job.cabinet}};
}

bool CreateSelfExtractingEXE(const SelfExtractingJob& job, BuildProgress& progress,
                             const ArchivePacker& pack) {
    if (progress.StopRequested())
        return false;
    for (int round = 0; round < kWaitRounds && !AllExist(job); ++round) {
        progress.Pause(kWaitMilliseconds);
        if (progress.StopRequested())
            return false;
    }
    progress.SetStatusText(std::string(kSelfExtractingStatus));
    bool made = Attempt(job, pack);
    if (!made) {
        progress.SetStatusText(std::string(kFirstAttemptFailedStatus));
        for (int round = 0; round < kRetryRounds; ++round) {
            progress.Pause(kRetryMilliseconds);
            if (progress.StopRequested())
                return false;
        }
        progress.SetStatusText(std::string(kSecondAttemptStatus));
        made = Attempt(job, pack);
    }
    // The completion text is shown unless a stop was requested, whether or not the archive was
    // made.
    if (!progress.StopRequested())
        progress.SetStatusText("Screensaver completed");
    return made;
}

}  // namespace tess
