// The Windows edition as users get it: installed by its installer, removed
// by its uninstaller, or unpacked from the portable zip. test_packages.sh
// does each of those (with Wine's wineserver -w to wait for the uninstaller,
// which goes on in a copy of itself) and runs this program after each, with
// --stage saying which state to check or what to do (the tests of the other
// stages skip):
//   --stage=Installed     after a silent install: the program, its shortcut
//                         and its entry in the list of installed programs
//                         are there, it runs, and the install started nothing
//   --stage=Uninstalled   none of them is left
//   --stage=Portable --program=…\velorith.exe   the unpacked copy runs
//   --stage=InstallOnScreen --setup=…\velorith-…-setup.exe
//                         installs through the installer's pages, as a user
//                         does, and starts the program from the last one
//   --stage=UninstallOnScreen   removes it again through the uninstaller's
// --files lists what each package holds, relative to its folder.

#include "windows/app/control_ids.h"
#include "program_driver.h"
#include "test_main.h"
#include "windows/platform/text_utf.h"
#include "velorith_config.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <functional>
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
using velorith::test::WaitFor;
using velorith::win::Narrow;
using velorith::win::Widen;

const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velorith";
const wchar_t kProgramClass[] = L"MainWindow";
const wchar_t kProgramCaption[] = L"Числа Вашего имени и планеты";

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

// "1.0" of "Velorith 1.0".
std::string TitleVersion()
{
    const std::string title = VELORITH_TITLE;
    return title.substr(title.rfind(' ') + 1);
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

DWORD ProcessOf(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

// A window or control as it reads on screen: its text without the &s that
// mark its access key.
std::wstring Shown(HWND window)
{
    std::wstring text = RunningProgram::Text(window);
    std::erase(text, L'&');
    return text;
}

// The first shown control under `window`, at any depth, that `wanted` takes.
HWND ShownControl(HWND window, const std::function<bool(HWND)> &wanted)
{
    struct Search {
        const std::function<bool(HWND)> *wanted;
        HWND found;
    } search{&wanted, nullptr};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            auto *state = reinterpret_cast<Search *>(data);
            if (IsWindowVisible(child) && (*state->wanted)(child)) {
                state->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The processes of velorith.exe, whoever started them.
std::vector<DWORD> ProgramProcesses()
{
    std::vector<DWORD> processes;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return processes;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, L"velorith.exe") == 0)
            processes.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return processes;
}

// The program's main window, shown, whoever started it.
HWND ProgramWindow()
{
    for (HWND window = FindWindowExW(nullptr, nullptr, kProgramClass, kProgramCaption); window;
         window = FindWindowExW(nullptr, window, kProgramClass, kProgramCaption)) {
        if (IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

// Ends a process a failed test left behind, so that the run goes on.
void EndProcess(DWORD id)
{
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
}

// NSIS's window, of the installer or of the uninstaller (which goes on in a
// copy of itself): the shown top-level dialog with the frame NSIS puts its
// pages in.
const int kNsisPageFrame = 1018;

HWND NsisWindow()
{
    HWND found = nullptr;
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            if (ClassOf(window) == L"#32770" && IsWindowVisible(window) && GetDlgItem(window, kNsisPageFrame)) {
                *reinterpret_cast<HWND *>(data) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// A page of the installer or the uninstaller, known by a control that is
// shown only once the page is built and has set the window's caption.
struct Page {
    const char *name;
    std::function<HWND(HWND window)> mark;
};

std::function<HWND(HWND)> ControlWithId(int id)
{
    return [id](HWND window) { return ShownControl(window, [id](HWND c) { return GetDlgCtrlID(c) == id; }); };
}

// MUI's last page: its own dialog inside NSIS's, with «Готово» to end.
HWND LastPage(HWND window)
{
    if (Shown(GetDlgItem(window, IDOK)) != L"Готово")
        return nullptr;
    return ShownControl(window, [window](HWND c) { return GetParent(c) == window && ClassOf(c) == L"#32770"; });
}

HWND StartCheckbox(HWND window)
{
    return ShownControl(window, [](HWND c) { return ClassOf(c) == L"Button" && Shown(c) == L"Запустить Velorith"; });
}

// Goes through `pages` in turn, as a user would, pressing the default
// button (Next, Install) on each but the last; on each, the window's
// caption must be `caption`. Gives NSIS's window on the last page, or null
// when a page did not come.
HWND GoThrough(const std::vector<Page> &pages, const std::wstring &caption)
{
    HWND window = nullptr;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const Page &page = pages[i];
        SCOPED_TRACE(page.name);
        if (!WaitFor([&] {
                window = NsisWindow();
                return window && page.mark(window);
            })) {
            ADD_FAILURE() << "the page did not come";
            return nullptr;
        }
        EXPECT_EQ(RunningProgram::Text(window), caption);
        // Posted, so that a box the button brings up blocks only NSIS.
        if (i + 1 < pages.size())
            PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
    return window;
}

// At the end of a test, what a failure left open: NSIS's window, the
// program started from it, so that test_packages.sh's wineserver -w ends.
struct EndsLeftovers {
    ~EndsLeftovers()
    {
        if (HWND window = NsisWindow()) {
            ADD_FAILURE() << "the installer or uninstaller did not end";
            EndProcess(ProcessOf(window));
        }
        for (DWORD process : ProgramProcesses())
            EndProcess(process);
    }
};

// The program found its page and its texts.
void ExpectProgramWorks(const fs::path &program)
{
    RunningProgram running(InPlace{program});
    ASSERT_TRUE(running.Main());
    EXPECT_EQ(running.ErrorBox(), nullptr);
    EXPECT_EQ(RunningProgram::FirstLine(running.Control(ids::instructionView)), L"Числа Вашего имени и\u00A0планеты");
    const RunningProgram::Clicked clicked = running.Calculate(L"Анна", L"Иванова");
    EXPECT_FALSE(clicked.box) << Narrow(clicked.box.value_or(L""));
    EXPECT_EQ(RunningProgram::FirstLine(running.Control(ids::numberTextView)), L"Число 10\u00A0— Плутон");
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

// A silent install shows no page: nothing may start the program.
// test_packages.sh asks as soon as the installer has ended, before anything
// else starts it. A program it started might not have its window yet, but
// its process is there from the moment it was started.
TEST_F(Installed, SilentInstallStartedNothing)
{
    EXPECT_EQ(ProgramWindow(), nullptr);
    const std::vector<DWORD> started = ProgramProcesses();
    EXPECT_TRUE(started.empty()) << started.size() << " velorith.exe running";
    for (DWORD process : started)
        EndProcess(process);
}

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
        // The version the program's title shows, as its About dialog does.
        {L"DisplayVersion", Widen(TitleVersion())},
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

class InstallOnScreen : public StageTest {
protected:
    void SetUp() override { RunIn("InstallOnScreen"); }
};

// The licence, the folder, then, after the copying, the last page with
// «Запустить Velorith» checked; «Готово» starts the installed program.
TEST_F(InstallOnScreen, LastPageStartsTheProgram)
{
    const EndsLeftovers leftovers;
    velorith::test::RunOptions options;
    options.readOutput = false;
    velorith::test::StartedProgram setup(velorith::test::PathArgument("setup"), {}, options);
    ASSERT_TRUE(setup.Started()) << setup.StartError();
    const std::vector<Page> pages = {
        {"licence", ControlWithId(1000)},
        {"folder", ControlWithId(1019)},
        {"last", [](HWND window) { return LastPage(window) ? StartCheckbox(window) : nullptr; }},
    };
    HWND window = GoThrough(pages, L"Установка " + Widen(VELORITH_TITLE));
    if (window) {
        EXPECT_EQ(SendMessageW(StartCheckbox(window), BM_GETCHECK, 0, 0), BST_CHECKED);
        PostMessageW(window, WM_COMMAND, IDOK, 0);
        HWND program = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (program = ProgramWindow()) != nullptr; })) << "the program did not start";
        if (program) {
            HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, ProcessOf(program));
            ASSERT_TRUE(process);
            wchar_t image[MAX_PATH] = {};
            DWORD size = MAX_PATH;
            QueryFullProcessImageNameW(process, 0, image, &size);
            EXPECT_TRUE(fs::equivalent(image, InstallFolder() / "velorith.exe")) << Narrow(image);
            PostMessageW(program, WM_CLOSE, 0, 0);
            EXPECT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0) << "the program did not end";
            CloseHandle(process);
        }
    }
    EXPECT_TRUE(setup.Wait(std::chrono::seconds(10)).finished) << "the installer did not end";
}

class UninstallOnScreen : public StageTest {
protected:
    void SetUp() override { RunIn("UninstallOnScreen"); }
};

// The confirmation, then, after the removal, the last page; «Готово» ends it.
TEST_F(UninstallOnScreen, GoesThroughItsPages)
{
    const EndsLeftovers leftovers;
    velorith::test::RunOptions options;
    options.readOutput = false;
    velorith::test::StartedProgram uninstaller(InstallFolder() / "uninstall.exe", {}, options);
    ASSERT_TRUE(uninstaller.Started()) << uninstaller.StartError();
    const std::vector<Page> pages = {
        {"confirmation", ControlWithId(1000)},
        {"last", LastPage},
    };
    if (HWND window = GoThrough(pages, L"Удаление " + Widen(VELORITH_TITLE))) {
        PostMessageW(window, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(WaitFor([] { return NsisWindow() == nullptr; })) << "the uninstaller did not end";
    }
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
