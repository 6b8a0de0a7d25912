// velorith.exe's own header, read from the file as Windows' loader reads it:
// the flags that give it a randomised address and a stack and heap that do
// not run code, its imports, and the stack protector linked into it
// (cmake/Hardening.cmake).

#include "program_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A PE32+ image's headers; every offset is checked against the file's size.
class PeImage {
public:
    static std::optional<PeImage> Read(const std::filesystem::path &path)
    {
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return std::nullopt;
        PeImage image;
        image.bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        const auto pe = image.Dword(0x3C);
        if (image.Word(0) != 0x5A4D || !pe || image.Dword(*pe) != 0x00004550)
            return std::nullopt;
        image.coff_ = *pe + 4;
        image.optional_ = image.coff_ + 20;
        // PE32+, the 64-bit form.
        if (image.Word(image.optional_) != 0x20B)
            return std::nullopt;
        return image;
    }

    std::uint16_t FileCharacteristics() const { return Word(coff_ + 18).value_or(0); }
    std::uint16_t DllCharacteristics() const { return Word(optional_ + 70).value_or(0); }

    // A data directory's size (index 1: imports, 5: base relocations).
    std::uint32_t DirectorySize(std::size_t index) const { return Dword(Directory(index) + 4).value_or(0); }

    // The names of the DLLs it imports from; nullopt when the table is damaged.
    std::optional<std::vector<std::string>> ImportedDlls() const
    {
        std::vector<std::string> names;
        const auto tableRva = Dword(Directory(1));
        const auto table = tableRva ? Offset(*tableRva) : std::nullopt;
        if (!table)
            return std::nullopt;
        // 20-byte descriptors, the name's address at 12, until one of zeros.
        for (std::size_t at = *table;; at += 20) {
            const auto nameRva = Dword(at + 12);
            const auto thunks = Dword(at + 16);
            if (!nameRva || !thunks)
                return std::nullopt;
            if (*nameRva == 0 && *thunks == 0)
                return names;
            const auto name = Offset(*nameRva);
            if (!name)
                return std::nullopt;
            std::string text;
            for (std::size_t i = *name; i < bytes_.size() && bytes_[i] != 0; ++i)
                text += static_cast<char>(bytes_[i]);
            names.push_back(text);
        }
    }

    bool Contains(const std::string &text) const
    {
        return std::search(bytes_.begin(), bytes_.end(), text.begin(), text.end()) != bytes_.end();
    }

private:
    std::optional<std::uint16_t> Word(std::size_t at) const
    {
        if (at + 2 > bytes_.size())
            return std::nullopt;
        return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
    }

    std::optional<std::uint32_t> Dword(std::size_t at) const
    {
        const auto low = Word(at);
        const auto high = Word(at + 2);
        if (!low || !high)
            return std::nullopt;
        return *low | std::uint32_t(*high) << 16;
    }

    // PE32+'s data directories follow 112 bytes of the optional header.
    std::size_t Directory(std::size_t index) const { return optional_ + 112 + 8 * index; }

    // Where in the file the section that holds an address keeps it.
    std::optional<std::size_t> Offset(std::uint32_t rva) const
    {
        const std::size_t sections = Word(coff_ + 2).value_or(0);
        const std::size_t table = optional_ + Word(coff_ + 16).value_or(0);
        for (std::size_t i = 0; i < sections; ++i) {
            const std::size_t header = table + 40 * i;
            const auto start = Dword(header + 12);
            const auto rawSize = Dword(header + 16);
            const auto rawStart = Dword(header + 20);
            if (!start || !rawSize || !rawStart)
                return std::nullopt;
            if (rva >= *start && rva - *start < *rawSize && *rawStart + (rva - *start) < bytes_.size())
                return *rawStart + (rva - *start);
        }
        return std::nullopt;
    }

    Bytes bytes_;
    std::size_t coff_ = 0;
    std::size_t optional_ = 0;
};

PeImage Program()
{
    const auto path = velorith::test::ProgramUnderTest();
    auto image = PeImage::Read(path);
    if (!image)
        ADD_FAILURE() << "not a PE32+ image: " << path;
    return image.value_or(PeImage{});
}

TEST(PeHeader, AddressRandomisationAndDataExecutionPrevention)
{
    struct Flag {
        const char *name;
        bool fromFileHeader; // the COFF header's Characteristics, else DllCharacteristics
        std::uint16_t bit;
        bool set;
    };
    const Flag flags[] = {
        // Windows may load it at any address, 64-bit addresses of full entropy included.
        {"DYNAMIC_BASE", false, 0x0040, true},
        {"HIGH_ENTROPY_VA", false, 0x0020, true},
        {"LARGE_ADDRESS_AWARE", true, 0x0020, true},
        // Moving it needs its relocations, which a linker may strip from a program.
        {"RELOCS_STRIPPED", true, 0x0001, false},
        // Data pages are not executable.
        {"NX_COMPAT", false, 0x0100, true},
    };
    const PeImage image = Program();
    for (const Flag &flag : flags) {
        const std::uint16_t field = flag.fromFileHeader ? image.FileCharacteristics() : image.DllCharacteristics();
        EXPECT_EQ((field & flag.bit) != 0, flag.set) << flag.name;
    }
    EXPECT_GT(image.DirectorySize(5), 0u) << "no base relocations to move it with";
}

// The stack protector's failure handler is linked in only when compiled code
// calls it, so its message in the file shows the protector is on; libssp,
// which holds it, is linked statically like the rest of MinGW's run-time, so
// the program imports only Windows' own DLLs.
TEST(PeHeader, StackProtectorLinkedStatically)
{
    const PeImage image = Program();
    EXPECT_TRUE(image.Contains("*** stack smashing detected ***"));
    const auto dlls = image.ImportedDlls();
    ASSERT_TRUE(dlls.has_value());
    EXPECT_FALSE(dlls->empty());
    for (const std::string &dll : *dlls) {
        // MinGW's run-time DLLs: libssp-0, libstdc++-6, libgcc_s_seh-1, libwinpthread-1.
        EXPECT_FALSE(dll.size() >= 3 && (dll.compare(0, 3, "lib") == 0 || dll.compare(0, 3, "LIB") == 0)) << dll;
    }
}

} // namespace
