// velorith.exe's version block and icon, read back from the built program
// as Windows reads them (GetFileVersionInfoW and VerQueryValueW; the icon
// through the resource functions), under Wine: the block's numbers, every
// string and its translation, that nothing else is in it, and the icon's
// images at each size.

#include "program_driver.h"
#include "velorith_config.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

std::wstring Wide(const std::string &utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string Narrow(const std::wstring &wide)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::uint16_t Word(const Bytes &bytes, std::size_t at)
{
    return at + 2 <= bytes.size() ? static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8) : 0;
}

std::uint32_t Dword(const Bytes &bytes, std::size_t at)
{
    return at + 4 <= bytes.size() ? static_cast<std::uint32_t>(Word(bytes, at) | std::uint32_t{Word(bytes, at + 2)} << 16)
                                  : 0;
}

// The program's version block, as GetFileVersionInfoW gives it.
const Bytes &VersionBlock()
{
    static const Bytes block = [] {
        const std::wstring program = velorith::test::ProgramUnderTest().wstring();
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
        Bytes bytes(size);
        if (size == 0 || !GetFileVersionInfoW(program.c_str(), 0, size, bytes.data()))
            bytes.clear();
        return bytes;
    }();
    return block;
}

// One value of the block by its path, as VerQueryValueW finds it: its
// bytes (a text's without its terminating NUL).
std::optional<Bytes> Query(const std::wstring &path, bool text = false)
{
    void *value = nullptr;
    UINT length = 0;
    if (VersionBlock().empty() || !VerQueryValueW(VersionBlock().data(), path.c_str(), &value, &length))
        return std::nullopt;
    // A text's length is in characters, with its NUL when it has one.
    std::size_t size = text ? length * sizeof(wchar_t) : length;
    if (text) {
        const auto *chars = static_cast<const wchar_t *>(value);
        while (size >= sizeof(wchar_t) && chars[size / sizeof(wchar_t) - 1] == L'\0')
            size -= sizeof(wchar_t);
    }
    const auto *first = static_cast<const unsigned char *>(value);
    return Bytes(first, first + size);
}

std::optional<std::wstring> QueryText(const std::wstring &path)
{
    const std::optional<Bytes> bytes = Query(path, true);
    if (!bytes)
        return std::nullopt;
    std::wstring text(bytes->size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes->data(), text.size() * sizeof(wchar_t));
    return text;
}

// A node of the block's tree: its key, whether its value is text, and its
// children. VerQueryValueW finds what is asked for; this shows what else
// is there.
struct Node {
    std::wstring key;
    bool text = false;
    std::vector<Node> children;
};

// The node at `at` (each is a length, a value length, a type, its key,
// its value and its children, each part on a four-byte boundary); nullopt
// when a length runs past what holds it.
std::optional<Node> ReadNode(const Bytes &bytes, std::size_t at, std::size_t end)
{
    const std::size_t length = Word(bytes, at);
    if (length < 6 || at + length > end)
        return std::nullopt;
    end = at + length;
    Node node;
    const std::size_t valueLength = Word(bytes, at + 2);
    node.text = Word(bytes, at + 4) == 1;
    std::size_t next = at + 6;
    for (; next + 2 <= end && Word(bytes, next) != 0; next += 2)
        node.key += static_cast<wchar_t>(Word(bytes, next));
    next = (next + 2 + 3) & ~std::size_t{3};
    next += node.text ? valueLength * 2 : valueLength;
    next = (next + 3) & ~std::size_t{3};
    while (next < end) {
        std::optional<Node> child = ReadNode(bytes, next, end);
        if (!child)
            return std::nullopt;
        next = (next + Word(bytes, next) + 3) & ~std::size_t{3};
        node.children.push_back(std::move(*child));
    }
    return node;
}

const Node *Child(const Node *node, const std::wstring &key)
{
    if (!node)
        return nullptr;
    for (const Node &child : node->children) {
        if (child.key == key)
            return &child;
    }
    return nullptr;
}

std::optional<Node> VersionTree()
{
    return ReadNode(VersionBlock(), 0, VersionBlock().size());
}

TEST(VersionBlock, IsThere)
{
    ASSERT_FALSE(VersionBlock().empty()) << "no version block: " << GetLastError();
    const std::optional<Node> root = VersionTree();
    ASSERT_TRUE(root) << "the version block is damaged";
    EXPECT_EQ(root->key, L"VS_VERSION_INFO");
}

// VS_FIXEDFILEINFO, a double word at a time.
struct FixedRow {
    const char *name;
    std::size_t offset;
    std::uint32_t value;
};

const FixedRow kFixedRows[] = {
    {"signature", 0, 0xFEEF04BD},
    {"structure_version_1_0", 4, 0x00010000},
    {"file_version_1_0", 8, 0x00010000},
    {"file_version_0_1", 12, 0x00000001},
    {"product_version_1_0", 16, 0x00010000},
    {"product_version_0_1", 20, 0x00000001},
    {"flag_mask", 24, 0x3F},
    {"flags_pre_release", 28, 0x2},
    {"OS_32_bit_Windows", 32, 0x4},
    {"type_application", 36, 0x1},
    {"subtype", 40, 0},
    {"date_high", 44, 0},
    {"date_low", 48, 0},
};

class FixedInfo : public testing::TestWithParam<FixedRow> {};

TEST_P(FixedInfo, HoldsItsNumber)
{
    const std::optional<Bytes> fixed = Query(L"\\");
    ASSERT_TRUE(fixed);
    ASSERT_EQ(fixed->size(), sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(Dword(*fixed, GetParam().offset), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Numbers, FixedInfo, testing::ValuesIn(kFixedRows),
                         [](const testing::TestParamInfo<FixedRow> &row) { return std::string(row.param.name); });

// Every string of the block: the standard items of a version block that go
// without the private-build and special-build flags, each present even when
// empty.
struct StringRow {
    const char *key;
    std::string value; // UTF-8
};

const StringRow kStringRows[] = {
    {"CompanyName", VELORITH_MAKER_DOMAIN},
    {"FileDescription", "Velorith 1.0"},
    {"FileVersion", "1.0.0.1"},
    {"InternalName", ""},
    {"LegalCopyright", ""},
    {"LegalTrademarks", ""},
    {"OriginalFilename", ""},
    {"ProductName", "Velorith 1.0"},
    {"ProductVersion", "1.0.0.0"},
    {"Comments", "Гороскопы"},
};

class Strings : public testing::TestWithParam<StringRow> {};

TEST_P(Strings, HoldTheirText)
{
    const std::wstring key = Wide(GetParam().key);
    const std::optional<std::wstring> value = QueryText(L"\\StringFileInfo\\041904E3\\" + key);
    ASSERT_TRUE(value) << "the item is missing";
    EXPECT_EQ(Narrow(*value), GetParam().value);
    const std::optional<Node> root = VersionTree();
    const Node *item = Child(Child(Child(root ? &*root : nullptr, L"StringFileInfo"), L"041904E3"), key);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->text);
}

INSTANTIATE_TEST_SUITE_P(Items, Strings, testing::ValuesIn(kStringRows),
                         [](const testing::TestParamInfo<StringRow> &row) { return std::string(row.param.key); });

// The Russian word has a Windows-1251 form, as the block's code page
// promises, byte for byte the one that code page gives it.
TEST(Strings, CommentsInCodePage1251)
{
    const std::optional<std::wstring> comments = QueryText(L"\\StringFileInfo\\041904E3\\Comments");
    ASSERT_TRUE(comments);
    BOOL lost = FALSE;
    std::string bytes(comments->size(), '\0');
    WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, comments->data(), static_cast<int>(comments->size()), bytes.data(),
                        static_cast<int>(bytes.size()), nullptr, &lost);
    EXPECT_FALSE(lost);
    EXPECT_EQ(bytes, "\xC3\xEE\xF0\xEE\xF1\xEA\xEE\xEF\xFB");
}

// What each block holds, and nothing else.
struct BlockRow {
    const char *name;
    std::vector<std::wstring> path;
    std::vector<std::wstring> children;
};

std::vector<BlockRow> BlockRows()
{
    std::vector<std::wstring> keys;
    for (const StringRow &row : kStringRows)
        keys.push_back(Wide(row.key));
    return {
        {"version_block", {}, {L"StringFileInfo", L"VarFileInfo"}},
        {"one_string_table_Russian_in_code_page_1251", {L"StringFileInfo"}, {L"041904E3"}},
        {"no_other_strings", {L"StringFileInfo", L"041904E3"}, keys},
        {"translation_only", {L"VarFileInfo"}, {L"Translation"}},
    };
}

class Blocks : public testing::TestWithParam<BlockRow> {};

TEST_P(Blocks, HoldTheirItemsOnly)
{
    const std::optional<Node> root = VersionTree();
    ASSERT_TRUE(root);
    const Node *node = &*root;
    for (const std::wstring &key : GetParam().path) {
        node = Child(node, key);
        ASSERT_TRUE(node) << Narrow(key);
    }
    std::vector<std::wstring> found;
    for (const Node &child : node->children)
        found.push_back(child.key);
    std::vector<std::wstring> expected = GetParam().children;
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Tree, Blocks, testing::ValuesIn(BlockRows()),
                         [](const testing::TestParamInfo<BlockRow> &row) { return std::string(row.param.name); });

struct TranslationRow {
    const char *name;
    std::size_t offset;
    std::uint16_t value;
};

const TranslationRow kTranslationRows[] = {
    {"language_Russian", 0, 0x0419},
    {"code_page_1251", 2, 1251},
};

class Translation : public testing::TestWithParam<TranslationRow> {};

TEST_P(Translation, IsRussianInCodePage1251)
{
    const std::optional<Bytes> translation = Query(L"\\VarFileInfo\\Translation");
    ASSERT_TRUE(translation);
    ASSERT_EQ(translation->size(), 4u);
    EXPECT_EQ(Word(*translation, GetParam().offset), GetParam().value);
    const std::optional<Node> root = VersionTree();
    const Node *item = Child(Child(root ? &*root : nullptr, L"VarFileInfo"), L"Translation");
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->text);
}

INSTANTIATE_TEST_SUITE_P(Items, Translation, testing::ValuesIn(kTranslationRows),
                         [](const testing::TestParamInfo<TranslationRow> &row) { return std::string(row.param.name); });

// The program file, its resources readable, not run.
class ProgramResources : public testing::Test {
protected:
    void SetUp() override
    {
        m_module = LoadLibraryExW(velorith::test::ProgramUnderTest().c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_TRUE(m_module) << GetLastError();
    }
    void TearDown() override
    {
        if (m_module)
            FreeLibrary(m_module);
    }

    // A resource's bytes, of the one language it has.
    std::optional<Bytes> Resource(const wchar_t *type, WORD id) const
    {
        HRSRC found = FindResourceW(m_module, MAKEINTRESOURCEW(id), type);
        HGLOBAL loaded = found ? LoadResource(m_module, found) : nullptr;
        const auto *first = static_cast<const unsigned char *>(loaded ? LockResource(loaded) : nullptr);
        if (!first)
            return std::nullopt;
        return Bytes(first, first + SizeofResource(m_module, found));
    }

    std::vector<WORD> Languages(const wchar_t *type, WORD id) const
    {
        std::vector<WORD> languages;
        EnumResourceLanguagesW(
            m_module, type, MAKEINTRESOURCEW(id),
            [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) -> BOOL {
                reinterpret_cast<std::vector<WORD> *>(found)->push_back(language);
                return TRUE;
            },
            reinterpret_cast<LONG_PTR>(&languages));
        return languages;
    }

    HMODULE m_module = nullptr;
};

// The version block and the icon group are Russian, like the program.
TEST_F(ProgramResources, AreRussian)
{
    EXPECT_EQ(Languages(MAKEINTRESOURCEW(16), 1), std::vector<WORD>{0x0419}) << "version block";
    EXPECT_EQ(Languages(MAKEINTRESOURCEW(14), 1), std::vector<WORD>{0x0419}) << "icon group";
}

// The program file's icon: a group with an image at each size Windows
// asks for, and those images themselves: true colour (32 bits, alpha)
// DIBs, and at 256 px a PNG, as Windows stores its large icons.
struct IconRow {
    const char *name;
    int size;
    int bitCount;
    bool png;
};

const IconRow kIconRows[] = {
    {"16_x_16_32_bits", 16, 32, false},
    {"32_x_32_32_bits", 32, 32, false},
    {"48_x_48_32_bits", 48, 32, false},
    {"256_x_256_32_bits_PNG", 256, 32, true},
};

class Icon : public ProgramResources, public testing::WithParamInterface<IconRow> {};

TEST_P(Icon, HasTheImage)
{
    const IconRow &row = GetParam();
    const std::optional<Bytes> group = Resource(MAKEINTRESOURCEW(14), 1);
    ASSERT_TRUE(group) << "no icon group";
    const Bytes &g = *group;
    // GRPICONDIR: reserved, type 1 (icon), count; then 14-byte entries.
    ASSERT_GE(g.size(), 6u);
    EXPECT_EQ(Word(g, 0), 0);
    EXPECT_EQ(Word(g, 2), 1);
    const std::size_t count = Word(g, 4);
    ASSERT_GE(g.size(), 6 + 14 * count);
    bool found = false;
    for (std::size_t i = 0; i < count && !found; ++i) {
        const std::size_t e = 6 + 14 * i;
        const int width = g[e] == 0 ? 256 : g[e];
        const int height = g[e + 1] == 0 ? 256 : g[e + 1];
        if (width != row.size || height != row.size || Word(g, e + 6) != row.bitCount)
            continue;
        found = true;
        const std::optional<Bytes> image = Resource(MAKEINTRESOURCEW(3), Word(g, e + 12));
        ASSERT_TRUE(image) << "the group names an icon image that is not there";
        EXPECT_EQ(Dword(g, e + 8), image->size());
        if (row.png) {
            // A PNG: its header says the same size (big-endian, in IHDR).
            ASSERT_GE(image->size(), 24u);
            EXPECT_EQ(std::string(image->begin(), image->begin() + 8), "\x89PNG\r\n\x1A\n");
            const auto bigEndian = [&](std::size_t at) {
                return (*image)[at] << 24 | (*image)[at + 1] << 16 | (*image)[at + 2] << 8 | (*image)[at + 3];
            };
            EXPECT_EQ(bigEndian(16), row.size);
            EXPECT_EQ(bigEndian(20), row.size);
            continue;
        }
        // The image is a DIB: its header says the same size (twice the
        // height: colours and mask) and depth.
        ASSERT_GE(image->size(), 40u);
        EXPECT_EQ(Dword(*image, 0), 40u);
        EXPECT_EQ(static_cast<int>(Dword(*image, 4)), row.size);
        EXPECT_EQ(static_cast<int>(Dword(*image, 8)), 2 * row.size);
        EXPECT_EQ(Word(*image, 14), row.bitCount);
    }
    EXPECT_TRUE(found) << "no icon of that size and depth in the group";
}

INSTANTIATE_TEST_SUITE_P(Sizes, Icon, testing::ValuesIn(kIconRows),
                         [](const testing::TestParamInfo<IconRow> &row) { return std::string(row.param.name); });

} // namespace
