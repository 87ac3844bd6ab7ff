/*
 * Writes a built file into a hidden partial file beside the output and renames it into place only
 * when finished. Callers append the template and each stored item with AppendFile or AppendBytes,
 * record the returned offset and size in their index lines, then call Finish once with the
 * composed index text. The running byte count written_ supplies every offset and is kept within 32
 * bits. Destroying or abandoning an unfinished writer deletes the partial file.
 */
#include "player/payload/payload_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "common/error_report.h"
#include "common/records.h"
#include "player/payload/byte_copy.h"
#include "player/payload/payload_layout.h"
#include "player/payload/payload_text.h"

namespace tess {

namespace {

constexpr int kErrOverflow = 6;
constexpr std::int64_t kLargestOffset = std::numeric_limits<std::int32_t>::max();

// A name beside the output that no other writer uses; created with the mode of a program
// (the umask applies), since the result is run as one.
UniqueFd CreatePartialFile(const std::string& outputPath, std::string& partialPath) {
    size_t slash = outputPath.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : outputPath.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? outputPath : outputPath.substr(slash + 1);
    for (int attempt = 0;; ++attempt) {
        // Example: "out/show.scr" from process 123 first tries "out/.show.scr.123-0.partial";
        // O_EXCL makes a taken name fail with EEXIST and moves on to the next attempt.
        partialPath = folder + "." + name + "." + std::to_string(::getpid()) + "-" +
                      std::to_string(attempt) + ".partial";
        int fd = ::open(partialPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0777);
        if (fd >= 0)
            return UniqueFd(fd);
        if (errno != EEXIST || attempt > 1000)
            throw FileError(errno, "create " + partialPath);
    }
}

}  // namespace

PayloadWriter::PayloadWriter(std::string outputPath, std::function<bool()> stopRequested)
    : outputPath_(std::move(outputPath)), stopRequested_(std::move(stopRequested)) {
    file_ = CreatePartialFile(outputPath_, partialPath_);
}

PayloadWriter::~PayloadWriter() {
    Abandon();
}

void PayloadWriter::Abandon() {
    // Closed before the unlink; after Finish partialPath_ is empty, so the renamed output is left
    // in place.
    file_.Reset();
    if (!partialPath_.empty())
        ::unlink(partialPath_.c_str());
    partialPath_.clear();
}

std::int32_t PayloadWriter::CurrentOffset() const {
    if (written_ > kLargestOffset)
        throw TessError(kErrOverflow, "Overflow (built files of 2 GB or more are not supported)");
    return static_cast<std::int32_t>(written_);
}

bool PayloadWriter::WriteTemplateFile(const std::string& templatePath) {
    return AppendFile(templatePath).has_value();
}

void PayloadWriter::WriteTemplateBytes(std::string_view bytes) {
    AppendBytes(bytes);
}

std::optional<StoredItem> PayloadWriter::AppendFile(const std::string& path) {
    if (!file_.Valid())
        throw TessError(errInvalidCall, "Invalid procedure call (the writer is closed)");
    StoredItem item;
    item.Offset = CurrentOffset();
    UniqueFd source = OpenForReading(path);
    std::int64_t size = FileLength(source.Get());
    // Checked before copying, so the Size cast below cannot truncate.
    if (written_ + size > kLargestOffset)
        throw TessError(kErrOverflow, "Overflow (built files of 2 GB or more are not supported)");
    item.Size = static_cast<std::int32_t>(size);
    bool complete = CopyRange(source.Get(), 0, size, file_.Get(), stopRequested_);
    // Whatever was copied before a stop still counts, so offsets stay true if the build goes on.
    off_t position = ::lseek(file_.Get(), 0, SEEK_CUR);
    if (position < 0)
        throw FileError(errno, "seek");
    written_ = static_cast<std::int64_t>(position);
    // A stop returns nullopt, so WriteTemplateFile reports false, but written_ already counts the
    // bytes that were copied.
    if (!complete)
        return std::nullopt;
    return item;
}

StoredItem PayloadWriter::AppendBytes(std::string_view bytes) {
    if (!file_.Valid())
        throw TessError(errInvalidCall, "Invalid procedure call (the writer is closed)");
    StoredItem item;
    item.Offset = CurrentOffset();
    if (written_ + static_cast<std::int64_t>(bytes.size()) > kLargestOffset)
        throw TessError(kErrOverflow, "Overflow (built files of 2 GB or more are not supported)");
    item.Size = static_cast<std::int32_t>(bytes.size());
    WriteAll(file_.Get(), bytes);
    written_ += static_cast<std::int64_t>(bytes.size());
    return item;
}

void PayloadWriter::Finish(std::string_view indexText) {
    if (!file_.Valid())
        throw TessError(errInvalidCall, "Invalid procedure call (the writer is closed)");
    // The index text begins at the current offset; the same number goes into the end line and the
    // trailer, which is how LocateTextSection finds the text again.
    std::int32_t textStart = CurrentOffset();
    std::string text(indexText);
    text += EndLine(textStart);
    text += kCrLf;
    text += EncodeTrailer(textStart);
    AppendBytes(text);
    file_.Close();
    // The partial file sits in the output's folder, so the rename replaces the output in one step;
    // if it fails, partialPath_ stays set and the destructor deletes the partial file.
    if (::rename(partialPath_.c_str(), outputPath_.c_str()) != 0)
        throw FileError(errno, "rename to " + outputPath_);
    partialPath_.clear();
}

}  // namespace tess
