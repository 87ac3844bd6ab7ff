/*
 * Lists and unpacks cabinet files through libgcab, which Gcab loads with dlopen on first use and
 * keeps for the life of the process. Each public reading call first checks that every needed
 * function was bound. ExtractCabinet loads the headers, lists the files, and refuses the whole
 * cabinet if any name is unsafe, repeated, or both a file and a folder. It then unpacks into the
 * given folder and checks each unpacked file's size, removing what it unpacked on any failure.
 * Names use a backslash as folder separator, and only one folder level is accepted.
 */
#include "maker/saver_build/package/cabinet_reader.h"

#include <libgcab.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dlfcn.h>

#include <set>

#include "maker/saver_build/package/glib_handles.h"

namespace tess {

namespace {

// libgcab is loaded when first needed rather than linked: the setup program must start on a
// machine without it and say which package to install.
struct GcabReader {
    decltype(&gcab_cabinet_new) cabinetNew = nullptr;
    decltype(&gcab_cabinet_load) cabinetLoad = nullptr;
    decltype(&gcab_cabinet_get_folders) cabinetGetFolders = nullptr;
    decltype(&gcab_folder_get_files) folderGetFiles = nullptr;
    decltype(&gcab_file_get_name) fileGetName = nullptr;
    decltype(&gcab_file_get_size) fileGetSize = nullptr;
    decltype(&gcab_cabinet_extract_simple) cabinetExtractSimple = nullptr;
    // This is true only when the library opened and all seven symbols were bound. A single missing
    // symbol leaves it false.
    bool loaded = false;
};

template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

const GcabReader& Gcab() {
    // The static is initialised once, even when first calls come at the same time. The library
    // handle is never closed, so the bound pointers stay valid.
    static const GcabReader reader = [] {
        GcabReader api;
        void* library = ::dlopen(kCabinetLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return api;
        // && stops at the first missing symbol, which leaves the later pointers null.
        api.loaded = Bind(library, "gcab_cabinet_new", api.cabinetNew) &&
                     Bind(library, "gcab_cabinet_load", api.cabinetLoad) &&
                     Bind(library, "gcab_cabinet_get_folders", api.cabinetGetFolders) &&
                     Bind(library, "gcab_folder_get_files", api.folderGetFiles) &&
                     Bind(library, "gcab_file_get_name", api.fileGetName) &&
                     Bind(library, "gcab_file_get_size", api.fileGetSize) &&
                     Bind(library, "gcab_cabinet_extract_simple", api.cabinetExtractSimple);
        return api;
    }();
    return reader;
}

std::string NoReaderText() {
    return std::string("Cabinets cannot be read: ") + kCabinetLibrary +
           " is missing (Debian package " + kCabinetPackage + ").";
}

// Loads the cabinet's headers into `cabinet`; returns the problem, empty on success.
std::string Load(GCabCabinet* cabinet, const std::string& cabinetPath) {
    GErrorHandle error;
    GObjectHandle<GFile> file(g_file_new_for_path(cabinetPath.c_str()));
    GObjectHandle<GFileInputStream> in(g_file_read(file.get(), nullptr, error.out()));
    // A file that cannot be opened returns GLib's message, prefixed with the path.
    if (!in)
        return cabinetPath + ": " + error.Message();
    if (!Gcab().cabinetLoad(cabinet, G_INPUT_STREAM(in.get()), nullptr, error.out()))
        return cabinetPath + " is not a readable cabinet: " + error.Message();
    return "";
}

std::vector<CabinetEntry> Entries(GCabCabinet* cabinet) {
    std::vector<CabinetEntry> entries;
    // folders may be null. g_slist_free frees only the list nodes, not the files they point to.
    GPtrArray* folders = Gcab().cabinetGetFolders(cabinet);
    for (guint i = 0; folders && i < folders->len; ++i) {
        auto* folder = static_cast<GCabFolder*>(g_ptr_array_index(folders, i));
        GSList* files = Gcab().folderGetFiles(folder);
        for (GSList* item = files; item; item = item->next) {
            auto* file = static_cast<GCabFile*>(item->data);
            const char* name = Gcab().fileGetName(file);
            // A null name becomes "", which IsSafeCabinetName later refuses.
            entries.push_back({name ? name : "", Gcab().fileGetSize(file)});
        }
        g_slist_free(files);
    }
    return entries;
}

long long SizeOf(const std::string& path) {
    struct stat info {};
    // lstat is used, so a symlink in the file's place counts as missing (-1) and never matches an
    // entry's size.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<long long>(info.st_size);
}

// Where a cabinet name unpacks below the folder: libgcab makes a backslash a folder separator.
std::string Unpacked(const std::string& folder, std::string_view name) {
    std::string relative(name);
    for (char& c : relative) {
        // Under /x, the name "A\b.txt" gives /x/A/b.txt.
        if (c == '\\')
            c = '/';
    }
    return folder + "/" + relative;
}

void RemoveEntries(const std::vector<CabinetEntry>& entries, const std::string& folder) {
    for (const CabinetEntry& entry : entries)
        ::unlink(Unpacked(folder, entry.name).c_str());
    for (const CabinetEntry& entry : entries) {
        if (const std::string sub = CabinetFolderOf(entry.name); !sub.empty())
            ::rmdir((folder + "/" + sub).c_str());
    }
}

// The first name that must not be unpacked: unsafe, twice, or a file that is also a folder.
std::string RefusedName(const std::vector<CabinetEntry>& entries, std::string& why) {
    // Worked case: with "a", "d\x" and "d", the folder "d" is also a file and is refused as both.
    // A repeated exact name is refused as twice.
    std::set<std::string> files;
    std::set<std::string> folders;
    for (const CabinetEntry& entry : entries) {
        if (!IsSafeCabinetPath(entry.name)) {
            why = "which could be written outside the installation folder";
            return entry.name;
        }
        if (!files.insert(entry.name).second) {
            why = "twice";
            return entry.name;
        }
        if (const std::string sub = CabinetFolderOf(entry.name); !sub.empty())
            folders.insert(sub);
    }
    for (const std::string& folder : folders) {
        if (files.contains(folder)) {
            why = "both as a file and as a folder";
            return folder;
        }
    }
    return "";
}

}  // namespace

bool CabinetReaderAvailable() {
    return Gcab().loaded;
}

bool IsSafeCabinetName(std::string_view name) {
    // "." and ".." would name the target folder itself or its parent.
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

bool IsSafeCabinetPath(std::string_view name) {
    const size_t separator = name.find('\\');
    if (separator == std::string_view::npos)
        return IsSafeCabinetName(name);
    // For "sub\file", both "sub" and "file" must be safe. A second backslash makes the part after
    // the first unsafe, so deeper folders are refused.
    return IsSafeCabinetName(name.substr(0, separator)) &&
           IsSafeCabinetName(name.substr(separator + 1));
}

std::string CabinetFolderOf(std::string_view name) {
    const size_t separator = name.find('\\');
    return separator == std::string_view::npos ? "" : std::string(name.substr(0, separator));
}

CabinetListing ListCabinet(const std::string& cabinetPath) {
    CabinetListing listing;
    if (!CabinetReaderAvailable()) {
        listing.problem = NoReaderText();
        return listing;
    }
    GObjectHandle<GCabCabinet> cabinet(Gcab().cabinetNew());
    listing.problem = Load(cabinet.get(), cabinetPath);
    if (listing.problem.empty())
        listing.entries = Entries(cabinet.get());
    return listing;
}

std::string ExtractCabinet(const std::string& cabinetPath, const std::string& folder) {
    if (!CabinetReaderAvailable())
        return NoReaderText();
    GObjectHandle<GCabCabinet> cabinet(Gcab().cabinetNew());
    std::string problem = Load(cabinet.get(), cabinetPath);
    if (!problem.empty())
        return problem;
    const std::vector<CabinetEntry> entries = Entries(cabinet.get());
    if (entries.empty())
        return cabinetPath + " holds no files.";
    std::string why;
    // why is tested too, because an empty name is refused with an empty refused string.
    if (const std::string refused = RefusedName(entries, why); !refused.empty() || !why.empty())
        return cabinetPath + " holds the name \"" + refused + "\" " + why +
               ". Nothing was unpacked.";
    GErrorHandle error;
    GObjectHandle<GFile> target(g_file_new_for_path(folder.c_str()));
    // The library checks every data block against its checksum as it unpacks it, and stops at
    // the first that does not match: the files unpacked so far are removed below.
    if (!Gcab().cabinetExtractSimple(cabinet.get(), target.get(), nullptr, nullptr, nullptr,
                                     error.out())) {
        RemoveEntries(entries, folder);
        return cabinetPath + " is damaged: " + error.Message();
    }
    for (const CabinetEntry& entry : entries) {
        // entry.size comes from the headers. A missing, shorter or longer unpacked file removes
        // everything that was unpacked.
        if (SizeOf(Unpacked(folder, entry.name)) != static_cast<long long>(entry.size)) {
            RemoveEntries(entries, folder);
            return cabinetPath + " is damaged: \"" + entry.name + "\" came out incomplete.";
        }
    }
    return "";
}

}  // namespace tess
