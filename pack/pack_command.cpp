/*
 * Runs the window-less packing: it checks the run name and the extraction folder, opens the
 * archive writer, copies each listed file into it in order and commits a directory built from the
 * recorded names and sizes. A file that cannot be carried becomes a warning through the caller's
 * Warn and is skipped. A failure of the whole run leaves as an exception passed through
 * RethrowChained.
 */
#include "pack/pack_command.h"

#include <exception>
#include <optional>
#include <vector>

#include "common/error_report.h"
#include "pack/archive_layout.h"
#include "pack/archive_writer.h"
#include "pack/input_file.h"

namespace tess::pack {

std::string CouldNotOpenText(const std::string& path) {
    return "Could not open " + path + ".";
}

std::string CannotStoreNameText(const std::string& path) {
    return "The name of " + path +
           " cannot be stored in the archive: it must not begin with a blank, hold a line "
           "break, be longer than 255 characters or read \"[END]\".";
}

void RequireStorableLine(const std::string& line, const char* what) {
    if (!IsStorableLine(line)) {
        throw TessError(errBadFileName,
                        std::string("The ") + what + " \"" + line +
                            "\" cannot be stored in the archive: it must not be empty, begin "
                            "with a blank, hold a line break or be longer than 255 characters.");
    }
}

void RunCommandLine(const PackRequest& request, std::span<const unsigned char> stubBlock,
                    const Warn& warn) {
    try {
        RequireStorableLine(request.runName, "run name");
        RequireStorableLine(request.folder, "extraction folder");
        // A failure to create the archive is reported after the files have been checked, as
        // their warnings are worth seeing either way.
        std::optional<ArchiveWriter> writer;
        std::exception_ptr createFailure;
        try {
            writer.emplace(request.output, stubBlock);
        } catch (...) {
            createFailure = std::current_exception();
        }
        std::vector<ArchiveEntry> entries;
        for (const std::string& path : request.files) {
            InputFile input(path);
            // A file of zero length gets the same warning text as one that cannot be opened.
            if (!input.IsOpen() || input.Size() == 0) {
                warn(kFileErrorTitle, CouldNotOpenText(path));
                continue;
            }
            std::string name = BareName(path);
            if (!IsStorableEntryName(name)) {
                warn(kFileErrorTitle, CannotStoreNameText(path));
                continue;
            }
            // With a writer, the size recorded is the count CopyFrom reports. Without one, nothing
            // is written and the file's own length is recorded, but these entries are dropped when
            // the stored creation failure is rethrown below.
            std::uint64_t size =
                writer ? writer->CopyFrom(input.Descriptor(), input.Size()) : input.Size();
            entries.push_back({std::move(name), size});
        }
        if (createFailure) {
            std::rethrow_exception(createFailure);
        }
        // Reached only when the writer exists, because a creation failure was rethrown just above.
        writer->Commit(DirectoryText(request.runName, request.folder, entries));
    } catch (...) {
        // Every exception, including the rethrown creation failure and the TessError of
        // RequireStorableLine, goes through RethrowChained with this class and step.
        RethrowChained("PackCommand", "RunCommandLine");
    }
}

}  // namespace tess::pack
