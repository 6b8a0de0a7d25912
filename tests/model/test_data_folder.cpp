// Where the programs look for their texts, on real folder trees.

#include "test_files.h"
#include "test_rows.h"

#include "model/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace velorith;
using namespace velorith::test;

namespace {

// Folders and files are made under a temporary root; the program's folder
// and the expected data folder are given relative to it.
struct TreeRow : NamedRow {
    // Made with their parents, so "share/velorith/gstxt" alone creates all three levels.
    std::vector<std::string> folders;
    // Made empty and after the folders; the folder a file lies in has to be listed above, as "bin"
    // is for "bin/gstxt".
    std::vector<std::string> files;
    std::string programFolder;
    std::string expected;
};

// The rows fix one rule: a folder named gstxt or new_goroskop, either one being enough, selects
// the program's own folder. Otherwise the answer is share/velorith beside the program's folder,
// whether or not it exists: "usr/bin" gives "usr/share/velorith".
const TreeRow kTrees[] = {
    {"gstxt beside the program", {"bin/gstxt"}, {}, "bin", "bin"},
    {"new_goroskop beside the program", {"bin/new_goroskop"}, {}, "bin", "bin"},
    {"both beside the program", {"bin/gstxt", "bin/new_goroskop"}, {}, "bin", "bin"},
    {"beside the program wins over the installed layout", {"bin/gstxt", "share/velorith/gstxt"}, {}, "bin", "bin"},
    {"installed layout", {"bin", "share/velorith/gstxt"}, {}, "bin", "share/velorith"},
    {"nothing anywhere: the installed layout", {"bin"}, {}, "bin", "share/velorith"},
    {"gstxt is a file, not a folder", {"bin"}, {"bin/gstxt"}, "bin", "share/velorith"},
    {"new_goroskop is a file, not a folder", {"bin"}, {"bin/new_goroskop"}, "bin", "share/velorith"},
#ifdef _WIN32
    {"other folders do not count", {"bin/texts"}, {}, "bin", "share/velorith"},
    // Windows' file names ignore case: GSTXT is the folder gstxt.
    {"gstxt in capitals", {"bin/GSTXT"}, {}, "bin", "bin"},
#else
    {"other folders do not count", {"bin/texts", "bin/GSTXT"}, {}, "bin", "share/velorith"},
#endif
    {"program folder missing", {}, {}, "bin", "share/velorith"},
    {"trailing separator", {"bin"}, {}, "bin/", "share/velorith"},
    {"deeper program folder", {"usr/bin"}, {}, "usr/bin", "usr/share/velorith"},
    {"folder names in Russian", {"программа/gstxt"}, {}, "программа", "программа"},
};

class FindDataFolderIn : public testing::TestWithParam<TreeRow> {};

TEST_P(FindDataFolderIn, Tree)
{
    const TreeRow &row = GetParam();
    const TempFolder root;
    ASSERT_TRUE(root.Valid());
    // ASSERT rather than EXPECT, so that a tree only half made ends the test here instead of
    // giving a misleading path below.
    for (const std::string &folder : row.folders)
        ASSERT_TRUE(std::filesystem::create_directories(root.Path(folder))) << folder;
    for (const std::string &file : row.files)
        ASSERT_TRUE(WriteBytes(root.Path(file), {})) << file;
    // The folder and the expected path are both built from this one text, so the temporary root's
    // own name cannot make them differ.
    const std::string rootText = GenericUtf8(root.Path());
    // Compared as text, so that a failure shows both paths.
    EXPECT_EQ(GenericUtf8(FindDataFolder(Utf8Path(rootText + '/' + row.programFolder))), rootText + '/' + row.expected);
}

INSTANTIATE_TEST_SUITE_P(Trees, FindDataFolderIn, testing::ValuesIn(kTrees), RowName());

// The current folder is never where the texts are looked for, even when
// it holds them.
TEST(FindDataFolder, IgnoresTheCurrentFolder)
{
    const TempFolder root;
    ASSERT_TRUE(root.Valid());
    // The bait: gstxt lies in the root and not in bin, so a search of the current folder would
    // answer with the root itself.
    ASSERT_TRUE(std::filesystem::create_directories(root.Path("gstxt")));
    ASSERT_TRUE(std::filesystem::create_directories(root.Path("bin")));
    std::filesystem::path found;
    {
        // The block limits the change of folder to the search; the object is gone before the
        // comparison and before root is destroyed.
        const CurrentFolder current(root.Path());
        found = FindDataFolder(root.Path("bin"));
    }
    EXPECT_EQ(GenericUtf8(found), GenericUtf8(root.Path()) + "/share/velorith");
}

struct TextPathRow : NamedRow {
    std::string dataFolder;
    int number;
    std::string expected;
};

// The folders in these rows are not created by the test, as only the spelling of the path is
// checked. The number is appended without padding: 1 gives gs1 and 10 gives gs10.
const TextPathRow kTextPaths[] = {
    {"1", "/opt/velorith", 1, "/opt/velorith/gstxt/gs1"},
    {"10, two digits", "/opt/velorith", 10, "/opt/velorith/gstxt/gs10"},
    {"11", "/opt/velorith", 11, "/opt/velorith/gstxt/gs11"},
    {"relative folder stays relative", "data", 5, "data/gstxt/gs5"},
    {"folder with a trailing separator", "/opt/velorith/", 3, "/opt/velorith/gstxt/gs3"},
};

class NumberTextPath : public testing::TestWithParam<TextPathRow> {};

TEST_P(NumberTextPath, IsInGstxt)
{
    const TextPathRow &row = GetParam();
    // The fixture has the same name as the function, so the call needs the namespace in front to
    // reach the function.
    const std::filesystem::path path = velorith::NumberTextPath(Utf8Path(row.dataFolder), row.number);
    EXPECT_EQ(GenericUtf8(path), row.expected);
    // The texts' names end in the number, with no suffix such as .txt.
    EXPECT_FALSE(path.has_extension());
}

INSTANTIATE_TEST_SUITE_P(Numbers, NumberTextPath, testing::ValuesIn(kTextPaths), RowName());

// TEST derives its class name from both of its arguments, so the function can be called here
// without its namespace.
TEST(InstructionPagePath, IsInNewGoroskop)
{
    EXPECT_EQ(GenericUtf8(InstructionPagePath(Utf8Path("/opt/velorith"))), "/opt/velorith/new_goroskop/instruct.html");
}

} // namespace
