/*
 * Lists the DT_NEEDED library names of a 64-bit little-endian ELF file. It reads the file header
 * and section table, and for each SHT_DYNAMIC section reads its entries and the string table its
 * sh_link names. It returns an empty list on an unreadable or foreign file; if a dynamic section
 * or its strings fail to read, it returns the names found so far.
 */
#include "setup/elf_needed.h"

#include <elf.h>

#include <cstring>
#include <fstream>

namespace tess::setup {

namespace {

// Reads `count` records of type T at `offset`; false when the file is shorter. The file is
// outside input: every offset and count is checked against what was read.
template <typename T>
bool ReadAt(std::ifstream& in, std::uint64_t offset, std::uint64_t count, std::vector<T>& out) {
    // With 16 MiB as the cap, 16-byte Elf64_Dyn records allow at most 1,048,576 entries; a zero
    // count also fails.
    constexpr std::uint64_t kLimit = 16 << 20;  // bytes: far more than any program's tables
    if (count == 0 || count > kLimit / sizeof(T))
        return false;
    out.resize(count);
    // clear() resets the eof or fail state left by an earlier short read; without it the seek and
    // the read would do nothing.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count * sizeof(T)));
    return static_cast<std::uint64_t>(in.gcount()) == count * sizeof(T);
}

}  // namespace

std::vector<std::string> NeededLibraries(const std::string& programPath) {
    std::vector<std::string> needed;
    std::ifstream in(programPath, std::ios::binary);
    std::vector<Elf64_Ehdr> header;
    if (!ReadAt(in, 0, 1, header))
        return needed;
    const Elf64_Ehdr& elf = header[0];
    // e_shentsize must equal the struct size so that the section table read as an Elf64_Shdr array
    // lines up record by record.
    if (std::memcmp(elf.e_ident, ELFMAG, SELFMAG) != 0 || elf.e_ident[EI_CLASS] != ELFCLASS64 ||
        elf.e_ident[EI_DATA] != ELFDATA2LSB || elf.e_shentsize != sizeof(Elf64_Shdr))
        return needed;
    std::vector<Elf64_Shdr> sections;
    if (!ReadAt(in, elf.e_shoff, elf.e_shnum, sections))
        return needed;
    for (const Elf64_Shdr& section : sections) {
        // The sh_link bound keeps the string-table index inside the section table that was read.
        if (section.sh_type != SHT_DYNAMIC || section.sh_link >= sections.size())
            continue;
        const Elf64_Shdr& strings = sections[section.sh_link];
        std::vector<Elf64_Dyn> entries;
        std::vector<char> text;
        if (!ReadAt(in, section.sh_offset, section.sh_size / sizeof(Elf64_Dyn), entries) ||
            !ReadAt(in, strings.sh_offset, strings.sh_size, text))
            return needed;
        for (const Elf64_Dyn& entry : entries) {
            if (entry.d_tag == DT_NULL)
                break;
            if (entry.d_tag != DT_NEEDED || entry.d_un.d_val >= text.size())
                continue;
            const char* name = text.data() + entry.d_un.d_val;
            // strnlen stops at the end of the string table when a name has no terminating zero
            // there.
            needed.emplace_back(name, strnlen(name, text.size() - entry.d_un.d_val));
        }
    }
    return needed;
}

}  // namespace tess::setup
