#include "maker/saver_build/package/cabinet_reader.h"

#include <libgcab.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dlfcn.h>
#include <fcntl.h>

#include <bit>
#include <cstring>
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
    bool loaded = false;
};

template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

const GcabReader& Gcab() {
    static const GcabReader reader = [] {
        GcabReader api;
        void* library = ::dlopen(kCabinetLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return api;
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
    if (!in)
        return cabinetPath + ": " + error.Message();
    if (!Gcab().cabinetLoad(cabinet, G_INPUT_STREAM(in.get()), nullptr, error.out()))
        return cabinetPath + " is not a readable cabinet: " + error.Message();
    return "";
}

std::vector<CabinetEntry> Entries(GCabCabinet* cabinet) {
    std::vector<CabinetEntry> entries;
    GPtrArray* folders = Gcab().cabinetGetFolders(cabinet);
    for (guint i = 0; folders && i < folders->len; ++i) {
        auto* folder = static_cast<GCabFolder*>(g_ptr_array_index(folders, i));
        GSList* files = Gcab().folderGetFiles(folder);
        for (GSList* item = files; item; item = item->next) {
            auto* file = static_cast<GCabFile*>(item->data);
            const char* name = Gcab().fileGetName(file);
            entries.push_back({name ? name : "", Gcab().fileGetSize(file)});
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

std::uint32_t Le(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// The cabinet format's data block checksum: the XOR of the little-endian 32-bit words, the
// tail bytes taken most significant first. Eight bytes at a time, folded at the end: this runs
// over every byte of a cabinet before it is unpacked.
std::uint32_t BlockChecksum(const unsigned char* data, size_t size, std::uint32_t seed) {
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t wide = 0;
    size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + at, 8);
        wide ^= word;
    }
    std::uint32_t sum =
        seed ^ static_cast<std::uint32_t>(wide) ^ static_cast<std::uint32_t>(wide >> 32);
    if (at + 4 <= size) {
        sum ^= Le(data + at, 4);
        at += 4;
    }
    std::uint32_t tail = 0;
    for (; at < size; ++at)
        tail = (tail << 8) | data[at];
    return sum ^ tail;
}

class FileCloser {
  public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

  private:
    int fd_;
};

bool ReadAt(int fd, off_t offset, void* buffer, size_t size) {
    return ::pread(fd, buffer, size, offset) == static_cast<ssize_t>(size);
}

// Every data block's stored checksum against its bytes: libgcab unpacks a block with damaged
// data without noticing, and so do the usual tools when the damage keeps the compressed
// stream valid. A block without a checksum (0) is taken as it is. Returns the problem.
std::string CheckBlocks(const std::string& cabinetPath) {
    const std::string damaged = cabinetPath + " is damaged: ";
    int fd = ::open(cabinetPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return cabinetPath + " cannot be read.";
    FileCloser closer(fd);
    unsigned char header[36];
    if (!ReadAt(fd, 0, header, sizeof header) || std::memcmp(header, "MSCF", 4) != 0)
        return damaged + "it has no cabinet header.";
    const unsigned folders = Le(header + 26, 2);
    const unsigned flags = Le(header + 30, 2);
    off_t at = sizeof header;
    unsigned headerReserve = 0, folderReserve = 0, dataReserve = 0;
    if (flags & 4) {
        unsigned char sizes[4];
        if (!ReadAt(fd, at, sizes, sizeof sizes))
            return damaged + "its header is cut short.";
        headerReserve = Le(sizes, 2);
        folderReserve = sizes[2];
        dataReserve = sizes[3];
        at += 4 + headerReserve;
    }
    // The names of a previous and a next cabinet, each followed by a disk name.
    const int names = ((flags & 1) ? 2 : 0) + ((flags & 2) ? 2 : 0);
    for (int name = 0; name < names; ++name) {
        char c = 1;
        while (c != 0) {
            if (!ReadAt(fd, at++, &c, 1))
                return damaged + "its header is cut short.";
        }
    }
    std::vector<unsigned char> block;
    std::vector<unsigned char> sized(4 + dataReserve);
    for (unsigned folder = 0; folder < folders; ++folder) {
        unsigned char entry[8];
        if (!ReadAt(fd, at, entry, sizeof entry))
            return damaged + "its folder list is cut short.";
        at += sizeof entry + folderReserve;
        off_t data = static_cast<off_t>(Le(entry, 4));
        const unsigned blocks = Le(entry + 4, 2);
        for (unsigned index = 0; index < blocks; ++index) {
            unsigned char head[8];
            if (!ReadAt(fd, data, head, sizeof head))
                return damaged + "it is cut short.";
            const std::uint32_t stored = Le(head, 4);
            const size_t size = Le(head + 4, 2);
            block.resize(dataReserve + size);
            if (!ReadAt(fd, data + static_cast<off_t>(sizeof head), block.data(), block.size()))
                return damaged + "it is cut short.";
            data += static_cast<off_t>(sizeof head + block.size());
            if (stored == 0)
                continue;
            // The data, then the block's two sizes followed by its reserved bytes.
            std::uint32_t sum = BlockChecksum(block.data() + dataReserve, size, 0);
            std::memcpy(sized.data(), head + 4, 4);
            std::memcpy(sized.data() + 4, block.data(), dataReserve);
            sum = BlockChecksum(sized.data(), 4 + dataReserve, sum);
            if (sum != stored)
                return damaged + "a data block does not match its checksum.";
        }
    }
    return "";
}

}  // namespace

bool CabinetReaderAvailable() {
    return Gcab().loaded;
}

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
    std::set<std::string> seen;
    for (const CabinetEntry& entry : entries) {
        if (!IsSafeCabinetName(entry.name))
            return cabinetPath + " holds a file named \"" + entry.name +
                   "\", which could be written outside the installation folder. Nothing was "
                   "installed.";
        if (!seen.insert(entry.name).second)
            return cabinetPath + " holds the file \"" + entry.name + "\" twice.";
    }
    problem = CheckBlocks(cabinetPath);
    if (!problem.empty())
        return problem;
    GErrorHandle error;
    GObjectHandle<GFile> target(g_file_new_for_path(folder.c_str()));
    if (!Gcab().cabinetExtractSimple(cabinet.get(), target.get(), nullptr, nullptr, nullptr,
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
