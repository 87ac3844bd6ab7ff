#include "maker/saver_build/package/cabinet_reader.h"

#include <libgcab.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "maker/saver_build/package/glib_handles.h"

namespace tess {

namespace {

// Loads the cabinet's headers into `cabinet`; returns the problem, empty on success.
std::string Load(GCabCabinet* cabinet, const std::string& cabinetPath) {
    GErrorHandle error;
    GObjectHandle<GFile> file(g_file_new_for_path(cabinetPath.c_str()));
    GObjectHandle<GFileInputStream> in(g_file_read(file.get(), nullptr, error.out()));
    if (!in)
        return cabinetPath + ": " + error.Message();
    if (!gcab_cabinet_load(cabinet, G_INPUT_STREAM(in.get()), nullptr, error.out()))
        return cabinetPath + " is not a readable cabinet: " + error.Message();
    return "";
}

std::vector<CabinetEntry> Entries(GCabCabinet* cabinet) {
    std::vector<CabinetEntry> entries;
    GPtrArray* folders = gcab_cabinet_get_folders(cabinet);
    for (guint i = 0; folders && i < folders->len; ++i) {
        auto* folder = static_cast<GCabFolder*>(g_ptr_array_index(folders, i));
        GSList* files = gcab_folder_get_files(folder);
        for (GSList* item = files; item; item = item->next) {
            auto* file = static_cast<GCabFile*>(item->data);
            const char* name = gcab_file_get_name(file);
            entries.push_back({name ? name : "", gcab_file_get_size(file)});
        }
        g_slist_free(files);
    }
    return entries;
}

long long SizeOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<long long>(info.st_size);
}

void RemoveEntries(const std::vector<CabinetEntry>& entries, const std::string& folder) {
    for (const CabinetEntry& entry : entries)
        ::unlink((folder + "/" + entry.name).c_str());
}

}  // namespace

bool IsSafeCabinetName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

CabinetListing ListCabinet(const std::string& cabinetPath) {
    GObjectHandle<GCabCabinet> cabinet(gcab_cabinet_new());
    CabinetListing listing;
    listing.problem = Load(cabinet.get(), cabinetPath);
    if (listing.problem.empty())
        listing.entries = Entries(cabinet.get());
    return listing;
}

std::string ExtractCabinet(const std::string& cabinetPath, const std::string& folder) {
    GObjectHandle<GCabCabinet> cabinet(gcab_cabinet_new());
    std::string problem = Load(cabinet.get(), cabinetPath);
    if (!problem.empty())
        return problem;
    const std::vector<CabinetEntry> entries = Entries(cabinet.get());
    if (entries.empty())
        return cabinetPath + " holds no files.";
    std::set<std::string> seen;
    for (const CabinetEntry& entry : entries) {
        if (!IsSafeCabinetName(entry.name))
            return cabinetPath + " holds a file named \"" + entry.name +
                   "\", which could be written outside the installation folder. Nothing was "
                   "installed.";
        if (!seen.insert(entry.name).second)
            return cabinetPath + " holds the file \"" + entry.name + "\" twice.";
    }
    GErrorHandle error;
    GObjectHandle<GFile> target(g_file_new_for_path(folder.c_str()));
    if (!gcab_cabinet_extract_simple(cabinet.get(), target.get(), nullptr, nullptr, nullptr,
                                     error.out())) {
        RemoveEntries(entries, folder);
        return cabinetPath + " is damaged: " + error.Message();
    }
    for (const CabinetEntry& entry : entries) {
        if (SizeOf(folder + "/" + entry.name) != static_cast<long long>(entry.size)) {
            RemoveEntries(entries, folder);
            return cabinetPath + " is damaged: \"" + entry.name + "\" came out incomplete.";
        }
    }
    return "";
}

}  // namespace tess
