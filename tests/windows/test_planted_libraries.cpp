// Libraries planted where a program that searched its own folder or the
// current folder for Windows' libraries would find them first: a copy of
// planted_library.dll (which leaves a marker file when it is loaded) under
// the name of each library velorith.exe loads that is not among Windows'
// known DLLs, put into the unpacked program's folder or into the folder it
// is started from. The program must take each from the system folder: no
// marker appears, and it works as ever.

#include "windows/app/control_ids.h"
#include "program_driver.h"
#include "test_files.h"
#include "test_main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace ids = velorith::win::ids;
using velorith::test::DataFolderFixture;
using velorith::test::InPlace;
using velorith::test::RunningProgram;
using velorith::test::TempFolder;

enum class Place { ProgramFolder, CurrentFolder };

struct PlantedRow {
    const char *name;
    const wchar_t *library;
    Place place;
};

// Loaded at run time by the program (the Rich Edit, name composition, the
// themed button, Windows 8.1's monitor density), or for it by Windows (the
// common controls, through the manifest, the imaging component that
// decodes the About picture, and what the shell needs in turn: Wine's
// shell32.dll imports shcore.dll, which a program importing the shell
// would have looked for beside itself at its start).
const PlantedRow kRows[] = {
    {"msftedit_beside_the_program", L"msftedit.dll", Place::ProgramFolder},
    {"msftedit_in_the_current_folder", L"msftedit.dll", Place::CurrentFolder},
    {"normaliz_beside_the_program", L"normaliz.dll", Place::ProgramFolder},
    {"normaliz_in_the_current_folder", L"normaliz.dll", Place::CurrentFolder},
    {"uxtheme_beside_the_program", L"uxtheme.dll", Place::ProgramFolder},
    {"uxtheme_in_the_current_folder", L"uxtheme.dll", Place::CurrentFolder},
    {"shcore_beside_the_program", L"shcore.dll", Place::ProgramFolder},
    {"shcore_in_the_current_folder", L"shcore.dll", Place::CurrentFolder},
    {"comctl32_beside_the_program", L"comctl32.dll", Place::ProgramFolder},
    {"comctl32_in_the_current_folder", L"comctl32.dll", Place::CurrentFolder},
    {"windowscodecs_beside_the_program", L"windowscodecs.dll", Place::ProgramFolder},
    {"windowscodecs_in_the_current_folder", L"windowscodecs.dll", Place::CurrentFolder},
};

class PlantedLibrary : public testing::TestWithParam<PlantedRow> {};

TEST_P(PlantedLibrary, IsNotLoaded)
{
    const fs::path planted = velorith::test::PathArgument("planted");
    ASSERT_TRUE(fs::is_regular_file(planted)) << "no --planted library";
    const fs::path program = velorith::test::ProgramUnderTest();

    // The portable folder, unpacked: the program with its data beside it.
    DataFolderFixture programFolder(program.parent_path());
    ASSERT_TRUE(programFolder.Valid()) << "the program's data could not be copied";
    std::error_code error;
    fs::copy_file(program, programFolder.Path() / "velorith.exe", error);
    ASSERT_FALSE(error) << error.message();
    TempFolder currentFolder;
    ASSERT_TRUE(currentFolder.Valid());

    const fs::path folder =
        GetParam().place == Place::ProgramFolder ? programFolder.Path() : currentFolder.Path();
    const fs::path library = folder / GetParam().library;
    fs::copy_file(planted, library, error);
    ASSERT_FALSE(error) << error.message();
    fs::path marker = library;
    marker += L".loaded";

    {
        RunningProgram running(InPlace{programFolder.Path() / "velorith.exe"}, currentFolder.Path());
        ASSERT_TRUE(running.Main());
        const RunningProgram::Clicked clicked = running.Calculate(L"Анна", L"Иванова");
        EXPECT_FALSE(clicked.box);
        EXPECT_EQ(RunningProgram::FirstLine(running.Control(ids::numberTextView)), L"Число 10\u00A0— Плутон");
    }
    // The program has ended: whatever it loaded has run its DllMain.
    EXPECT_FALSE(fs::exists(marker)) << "the planted " << fs::path(GetParam().library).string() << " was loaded";
}

INSTANTIATE_TEST_SUITE_P(Rows, PlantedLibrary, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<PlantedRow> &row) { return std::string(row.param.name); });

} // namespace
