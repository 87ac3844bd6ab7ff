/*
 * Writes a cabinet with libgcab on a worker thread while the calling thread sleeps in a poll loop,
 * reports the growing size of the partial file and passes any stop request to the worker through a
 * shared GCancellable. The worker puts the items, in order, into one MSZIP folder and streams it
 * to the ".partial" path. After the join, the partial file is renamed to the cabinet's name only
 * when the write was neither stopped nor failed; otherwise it is unlinked.
 */
#include "maker/saver_build/package/cabinet_writer.h"

#include <libgcab.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "maker/saver_build/package/glib_handles.h"

namespace tess {

namespace {

// Gives 0 while the file does not exist yet, so polls made before the worker has created the
// partial file report 0 bytes.
long long SizeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

// Builds the cabinet's folder and writes it; runs on the worker thread, which owns every GLib
// object it makes. Returns the error text, empty on success.
std::string WriteOnWorker(const std::vector<CabinetItem>& items, const std::string& partialPath,
                          GCancellable* cancellable) {
    GObjectHandle<GCabCabinet> cabinet(gcab_cabinet_new());
    GObjectHandle<GCabFolder> folder(gcab_folder_new(GCAB_COMPRESSION_MSZIP));
    GErrorHandle error;
    for (const CabinetItem& item : items) {
        GObjectHandle<GFile> source(g_file_new_for_path(item.path.c_str()));
        GObjectHandle<GCabFile> file(gcab_file_new_with_file(item.name.c_str(), source.get()));
        // A failed add ends the write at once, and the message names the source path of the item
        // that could not be added.
        if (!gcab_folder_add_file(folder.get(), file.get(), FALSE, cancellable, error.out()))
            return item.path + ": " + error.Message();
    }
    if (!gcab_cabinet_add_folder(cabinet.get(), folder.get(), error.out()))
        return error.Message();
    GObjectHandle<GFile> target(g_file_new_for_path(partialPath.c_str()));
    // g_file_replace overwrites a partial file left over from an earlier run; the private flag
    // keeps a newly created file to its owner.
    GObjectHandle<GFileOutputStream> out(g_file_replace(
        target.get(), nullptr, FALSE, G_FILE_CREATE_PRIVATE, cancellable, error.out()));
    if (!out)
        return error.Message();
    const bool written =
        gcab_cabinet_write_simple(cabinet.get(), G_OUTPUT_STREAM(out.get()), nullptr, nullptr,
                                  cancellable, error.out()) != FALSE;
    if (!written)
        return error.Message();
    // The close flushes buffered bytes, so its failure counts as a failed write.
    if (!g_output_stream_close(G_OUTPUT_STREAM(out.get()), cancellable, error.out()))
        return error.Message();
    return "";
}

}  // namespace

std::string PartialCabinetPath(const std::string& cabinetPath) {
    return cabinetPath + ".partial";
}

CabinetOutcome WriteCabinet(const std::vector<CabinetItem>& items, const std::string& cabinetPath,
                            const CabinetWatch& watch) {
    const std::string partial = PartialCabinetPath(cabinetPath);
    GObjectHandle<GCancellable> cancellable(g_cancellable_new());
    // done is atomic because the worker sets it while this thread reads it; problem is read only
    // after the join and needs no guard.
    std::atomic<bool> done = false;
    std::string problem;
    std::thread worker([&] {
        problem = WriteOnWorker(items, partial, cancellable.get());
        done = true;
    });
    bool stopped = false;
    const auto pause = std::chrono::milliseconds(watch.pollMilliseconds);
    // The loop sleeps at least one pause even when the worker finishes at once, and it ends only
    // once the worker has returned, so a cancelled write is still waited for.
    while (!done) {
        std::this_thread::sleep_for(pause);
        if (watch.progress)
            watch.progress(SizeOf(partial));
        // Cancels once; the cancelled libgcab call fails and the worker returns with a message,
        // but stopped takes precedence below, so the outcome is Stopped with no problem text.
        if (!stopped && watch.stopRequested && watch.stopRequested()) {
            stopped = true;
            g_cancellable_cancel(cancellable.get());
        }
    }
    worker.join();
    if (!stopped && problem.empty() && ::rename(partial.c_str(), cabinetPath.c_str()) != 0)
        problem = "The cabinet " + cabinetPath + " could not be given its name.";
    if (stopped || !problem.empty()) {
        ::unlink(partial.c_str());
        if (stopped)
            return {CabinetStatus::Stopped, ""};
        return {CabinetStatus::Failed, problem};
    }
    // The last report gives the size of the finished, renamed cabinet.
    if (watch.progress)
        watch.progress(SizeOf(cabinetPath));
    return {CabinetStatus::Written, ""};
}

}  // namespace tess
