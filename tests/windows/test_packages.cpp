// The Windows edition as users get it: installed by its installer, removed
// by its uninstaller, or unpacked from the portable zip. test_packages.sh
// does each of those (with Wine's wineserver -w to wait for the uninstaller,
// which goes on in a copy of itself) and runs this program after each, with
// --stage saying which state to check (the tests of the other states skip):
//   --stage=Installed     the program, its shortcut and its entry in the
//                         list of installed programs are there, and it runs
//   --stage=Uninstalled   none of them is left
//   --stage=Portable --program=…\velorith.exe   the unpacked copy runs
// --files lists what each package holds, relative to its folder.

#include "control_ids.h"
#include "program_driver.h"
#include "test_main.h"
#include "text_utf.h"
#include "velorith_config.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace ids = velorith::win::ids;
using velorith::test::Argument;
using velorith::test::InPlace;
using velorith::test::RunningProgram;
using velorith::win::Narrow;
using velorith::win::Widen;

const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velorith";

fs::path KnownFolder(REFKNOWNFOLDERID id)
{
    wchar_t *path = nullptr;
    fs::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path)))
        folder = path;
    CoTaskMemFree(path);
    return folder;
}

fs::path InstallFolder()
{
    return KnownFolder(FOLDERID_ProgramFiles) / "Velorith";
}

// The shortcut in the Start menu of all users.
fs::path Shortcut()
{
    return KnownFolder(FOLDERID_CommonPrograms) / "Velorith.lnk";
}

// What the shortcut starts, and in which folder.
struct ShortcutTarget {
    fs::path program;
    fs::path folder;
};

std::optional<ShortcutTarget> ReadShortcut(const fs::path &link)
{
    IShellLinkW *shellLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void **>(&shellLink))))
        return std::nullopt;
    std::optional<ShortcutTarget> target;
    IPersistFile *file = nullptr;
    if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file)))) {
        if (SUCCEEDED(file->Load(link.c_str(), STGM_READ))) {
            wchar_t program[MAX_PATH] = {};
            wchar_t folder[MAX_PATH] = {};
            shellLink->GetPath(program, MAX_PATH, nullptr, 0);
            shellLink->GetWorkingDirectory(folder, MAX_PATH);
            target = ShortcutTarget{program, folder};
        }
        file->Release();
    }
    shellLink->Release();
    return target;
}

// The 64-bit registry's view, as a 64-bit program's installer writes it.
class UninstallEntry {
public:
    UninstallEntry()
    {
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ | KEY_WOW64_64KEY, &m_key) != ERROR_SUCCESS)
            m_key = nullptr;
    }
    ~UninstallEntry()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    UninstallEntry(const UninstallEntry &) = delete;
    UninstallEntry &operator=(const UninstallEntry &) = delete;

    bool Exists() const { return m_key != nullptr; }

    std::optional<std::wstring> Text(const wchar_t *name) const
    {
        wchar_t value[1024] = {};
        DWORD size = sizeof value;
        DWORD type = 0;
        if (!m_key || RegQueryValueExW(m_key, name, nullptr, &type, reinterpret_cast<BYTE *>(value), &size)
                          != ERROR_SUCCESS
            || type != REG_SZ)
            return std::nullopt;
        return std::wstring(value);
    }

    std::optional<DWORD> Number(const wchar_t *name) const
    {
        DWORD value = 0;
        DWORD size = sizeof value;
        DWORD type = 0;
        if (!m_key || RegQueryValueExW(m_key, name, nullptr, &type, reinterpret_cast<BYTE *>(&value), &size)
                          != ERROR_SUCCESS
            || type != REG_DWORD)
            return std::nullopt;
        return value;
    }

private:
    HKEY m_key = nullptr;
};

// The files under `folder`, relative to it, with / between folders.
std::set<std::string> FilesIn(const fs::path &folder)
{
    std::set<std::string> files;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.insert(Narrow(fs::relative(entry.path(), folder).generic_wstring()));
    }
    return files;
}

// What --files says a package holds.
std::set<std::string> PackageFiles()
{
    std::set<std::string> files;
    const std::string list = Argument("files");
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t end = std::min(list.find('|', start), list.size());
        if (end > start)
            files.insert(list.substr(start, end - start));
        start = end + 1;
    }
    return files;
}

// The program found its page and its texts.
void ExpectProgramWorks(const fs::path &program)
{
    RunningProgram running(InPlace{program});
    ASSERT_TRUE(running.Main());
    EXPECT_EQ(running.ErrorBox(), nullptr);
    EXPECT_EQ(RunningProgram::FirstLine(running.Control(ids::WebBrowser)), L"Числа Вашего имени и\u00A0планеты");
    const RunningProgram::Clicked clicked = running.Calculate(L"Анна", L"Иванова");
    EXPECT_FALSE(clicked.box) << Narrow(clicked.box.value_or(L""));
    EXPECT_EQ(RunningProgram::FirstLine(running.Control(ids::RichEdit1)), L"Число 10\u00A0— Плутон");
}

class StageTest : public testing::Test {
protected:
    void RunIn(const char *stage)
    {
        if (Argument("stage") != stage)
            GTEST_SKIP() << "test_packages.sh runs this with --stage=" << stage;
    }
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    static void TearDownTestSuite() { CoUninitialize(); }
};

class Installed : public StageTest {
protected:
    void SetUp() override { RunIn("Installed"); }
};

TEST_F(Installed, HoldsThePackageAndItsUninstaller)
{
    std::set<std::string> expected = PackageFiles();
    ASSERT_FALSE(expected.empty()) << "no --files";
    expected.insert("uninstall.exe");
    EXPECT_EQ(FilesIn(InstallFolder()), expected);
}

TEST_F(Installed, ProgramFindsItsTexts)
{
    ExpectProgramWorks(InstallFolder() / "velorith.exe");
}

TEST_F(Installed, StartMenuShortcutStartsTheProgram)
{
    ASSERT_TRUE(fs::is_regular_file(Shortcut())) << Narrow(Shortcut().wstring());
    const std::optional<ShortcutTarget> target = ReadShortcut(Shortcut());
    ASSERT_TRUE(target);
    EXPECT_TRUE(fs::equivalent(target->program, InstallFolder() / "velorith.exe")) << Narrow(target->program.wstring());
    EXPECT_TRUE(fs::equivalent(target->folder, InstallFolder())) << Narrow(target->folder.wstring());
}

TEST_F(Installed, IsListedAmongInstalledPrograms)
{
    const UninstallEntry entry;
    ASSERT_TRUE(entry.Exists());
    const std::wstring folder = InstallFolder().wstring();
    struct TextValue {
        const wchar_t *name;
        std::wstring expected;
    };
    const TextValue texts[] = {
        {L"DisplayName", Widen(VELORITH_TITLE)},
        {L"DisplayVersion", Widen(VELORITH_VERSION)},
        {L"Publisher", Widen(VELORITH_MAKER_DOMAIN)},
        {L"URLInfoAbout", Widen(VELORITH_MAKER_URL)},
        {L"DisplayIcon", folder + L"\\velorith.exe,0"},
        {L"InstallLocation", folder},
        {L"UninstallString", L"\"" + folder + L"\\uninstall.exe\""},
        {L"QuietUninstallString", L"\"" + folder + L"\\uninstall.exe\" /S"},
    };
    for (const TextValue &value : texts) {
        SCOPED_TRACE(Narrow(value.name));
        EXPECT_EQ(entry.Text(value.name).value_or(L"(none)"), value.expected);
    }
    EXPECT_EQ(entry.Number(L"NoModify"), 1u);
    EXPECT_EQ(entry.Number(L"NoRepair"), 1u);
    // In KiB: at least the program, and not many times what is installed.
    std::uintmax_t bytes = 0;
    for (const fs::directory_entry &file : fs::recursive_directory_iterator(InstallFolder())) {
        if (file.is_regular_file())
            bytes += file.file_size();
    }
    const DWORD size = entry.Number(L"EstimatedSize").value_or(0);
    EXPECT_GE(size, bytes / 1024 - 16);
    EXPECT_LE(size, bytes / 1024 + 64);
}

class Uninstalled : public StageTest {
protected:
    void SetUp() override { RunIn("Uninstalled"); }
};

TEST_F(Uninstalled, LeavesNothingBehind)
{
    EXPECT_FALSE(fs::exists(InstallFolder())) << Narrow(InstallFolder().wstring());
    EXPECT_FALSE(fs::exists(Shortcut())) << Narrow(Shortcut().wstring());
    EXPECT_FALSE(UninstallEntry().Exists());
}

class Portable : public StageTest {
protected:
    void SetUp() override { RunIn("Portable"); }
};

TEST_F(Portable, HoldsTheProgramAndItsData)
{
    const fs::path program = velorith::test::ProgramUnderTest();
    const std::set<std::string> expected = PackageFiles();
    ASSERT_FALSE(expected.empty()) << "no --files";
    EXPECT_EQ(FilesIn(program.parent_path()), expected);
}

TEST_F(Portable, ProgramFindsItsTexts)
{
    ExpectProgramWorks(velorith::test::ProgramUnderTest());
}

} // namespace
