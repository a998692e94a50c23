/*
 * Finds a program's version stamp by walking the ELF section table of its file, without running
 * it. The header leads to the section names, the names pick out the stamped section, and its first
 * eight bytes are the four numbers. The first read that fails ends the search with no version.
 */
#include "platform/FileVersion.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace platform {

namespace {

template <class T>
bool ReadAt(std::ifstream& in, std::uint64_t offset, T& out)
{
    in.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&out), sizeof out));
}

bool ReadBytes(std::ifstream& in, std::uint64_t offset, std::size_t size, std::vector<char>& out)
{
    out.resize(size);
    in.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(in.read(out.data(), static_cast<std::streamsize>(size)));
}

} // namespace

std::optional<FileVersion> ReadFileVersion(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Elf64_Ehdr header{};
    // Section offsets below step by sizeof(Elf64_Shdr), 64 bytes, so the file's entry size must
    // match: with e_shoff 1000, section 2 starts at 1128.
    if (!ReadAt(in, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shstrndx == SHN_UNDEF || header.e_shstrndx >= header.e_shnum)
        return std::nullopt;

    Elf64_Shdr names{};
    if (!ReadAt(in, header.e_shoff + std::uint64_t{header.e_shstrndx} * sizeof(Elf64_Shdr), names))
        return std::nullopt;
    std::vector<char> nameTable;
    // The size comes from the file, so it is capped at 16 MiB before the buffer grows to it.
    if (names.sh_size > (1u << 24) || !ReadBytes(in, names.sh_offset, names.sh_size, nameTable)) return std::nullopt;
    // Ends an unterminated last name, so that strcmp stays inside the buffer.
    nameTable.push_back('\0');

    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section{};
        if (!ReadAt(in, header.e_shoff + std::uint64_t{i} * sizeof(Elf64_Shdr), section)) return std::nullopt;
        if (section.sh_name >= nameTable.size() || std::strcmp(&nameTable[section.sh_name], kFileVersionSection) != 0)
            continue;
        FileVersion version{};
        // A NOBITS section has a size but no bytes in the file.
        if (section.sh_type == SHT_NOBITS || section.sh_size < sizeof version) return std::nullopt;
        if (!ReadAt(in, section.sh_offset, version)) return std::nullopt;
        return version;
    }
    return std::nullopt;
}

std::string FormatFileVersion(const FileVersion& v)
{
    return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." + std::to_string(v[3]);
}

} // namespace platform
