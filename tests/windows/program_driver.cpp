/*
 * Starts velorith.exe as a separate process and works it through its windows. A start ends with
 * the main window's handle in m_main, which the later lookups, keys and closing go through; it
 * stays null when a start fails, so a test checks it before going on. Controls are looked up by
 * identifier and then read, filled or clicked with messages. Sent messages return when the program
 * has handled them; posted ones and synthesised keys do not, so those are followed by a poll with
 * WaitFor or by Settle.
 */
#include "program_driver.h"

#include "windows/app/control_ids.h"
#include "test_main.h"
#include "velorith_config.h"
#include "windows/platform/text_utf.h"

#include <gtest/gtest.h>

#include <exception>
#include <thread>
#include <vector>

namespace velorith::test {

namespace fs = std::filesystem;

namespace {

const wchar_t kCaption[] = L"Числа Вашего имени и планеты";
// The empty wide literal in front makes the whole joined literal wide, as the window functions
// need.
const wchar_t kTitle[] = L"" VELORITH_TITLE;

DWORD ProcessOf(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

struct Search {
    DWORD process;
    const wchar_t *className;
    std::wstring caption;
    HWND found;
};

} // namespace

// An absolute Unix path such as /tmp/a.exe comes out as Z:\tmp\a.exe; a path that does not start
// with a slash is passed on unchanged, and a missing option gives an empty path.
fs::path PathArgument(std::string_view name)
{
    std::wstring path = velorith::win::Widen(Argument(name));
    if (!path.empty() && path.front() == L'/') {
        // A Unix path: Wine's Z: drive is the Unix root.
        for (wchar_t &c : path)
            c = c == L'/' ? L'\\' : c;
        path = L"Z:" + path;
    }
    return path;
}

fs::path ProgramUnderTest()
{
    return PathArgument("program");
}

// The condition is tried before the clock, so one that already holds returns true without
// sleeping. The time limit is looked at only between tries: a slow condition can overrun it.
bool WaitFor(const std::function<bool()> &done, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Sleep(5);
    }
    return true;
}

// Each failure is reported to GoogleTest and ends the constructor early, with m_main null.
// `prepare` runs after the copying and before the start, so the program sees the changed data from
// its first read.
RunningProgram::RunningProgram(const std::function<void(const fs::path &)> &prepare)
{
    const fs::path program = ProgramUnderTest();
    m_data = std::make_unique<DataFolderFixture>(program.parent_path());
    if (!m_data->Valid()) {
        ADD_FAILURE() << "the program's data could not be copied";
        return;
    }
    m_folder = m_data->Path();
    try {
        fs::copy_file(program, m_folder / "velorith.exe");
        if (prepare)
            prepare(m_folder);
    } catch (const std::exception &error) {
        ADD_FAILURE() << "the test's fixture failed, not the program: " << error.what();
        return;
    }
    Start(m_folder / "velorith.exe");
}

// Nothing is copied here: m_data stays null, and m_folder is the program's real folder, which
// outlives this object.
RunningProgram::RunningProgram(const InPlace &installed)
    : m_folder(installed.program.parent_path())
{
    Start(installed.program);
}

RunningProgram::RunningProgram(const InPlace &installed, const fs::path &workingFolder)
    : m_folder(installed.program.parent_path())
{
    Start(installed.program, workingFolder);
}

void RunningProgram::Start(const fs::path &program, const fs::path &workingFolder)
{
    // Started from another folder: the program finds its data beside itself.
    RunOptions options;
    options.workingFolder = workingFolder.empty() ? fs::temp_directory_path() : workingFolder;
    options.readOutput = false;
    m_process = std::make_unique<StartedProgram>(program, std::vector<std::string>{}, options);
    if (!m_process->Started()) {
        ADD_FAILURE() << "velorith.exe did not start: " << m_process->StartError();
        return;
    }
    // The result of the wait is not needed: the lambda leaves m_main null if the time runs out.
    WaitFor([this] {
        m_main = FindWindowOf(L"MainWindow", kCaption);
        return m_main != nullptr;
    });
    if (!m_main)
        ADD_FAILURE() << "the main window did not come up";
}

// The order matters: a box is dismissed first, then the main window is asked to close, then the
// process gets ten seconds to end.
RunningProgram::~RunningProgram()
{
    if (m_process && m_process->Started()) {
        // An error box still open would keep the program from closing.
        if (HWND box = ErrorBox())
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        if (m_main)
            PostMessageW(m_main, WM_CLOSE, 0, 0);
        if (!m_process->Wait(std::chrono::seconds(10)).finished)
            ADD_FAILURE() << "the program did not end when its window was closed";
    }
    // Ended before its folder goes.
    m_process.reset();
}

bool RunningProgram::Running() const
{
    return m_process && m_process->Running();
}

// Caption and class narrow the search, and the process identifier decides. Each round continues
// after the window found last, so a hidden window or another program's does not end the search.
HWND RunningProgram::FindWindowOf(const wchar_t *className, const std::wstring &caption) const
{
    Search search{m_process ? m_process->Id() : 0, className, caption, nullptr};
    // FindWindowW would find another program's window of the same caption.
    for (HWND window = FindWindowExW(nullptr, nullptr, className, caption.c_str()); window;
         window = FindWindowExW(nullptr, window, className, caption.c_str())) {
        if (ProcessOf(window) == search.process && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

HWND RunningProgram::ErrorBox() const
{
    return FindWindowOf(L"#32770", kTitle);
}

HWND RunningProgram::Control(int id, HWND window) const
{
    struct Wanted {
        int id;
        HWND found;
    } wanted{id, nullptr};
    // EnumChildWindows goes down through all levels by itself, and returning FALSE stops it at the
    // first match.
    EnumChildWindows(
        window ? window : m_main,
        [](HWND child, LPARAM data) -> BOOL {
            auto *want = reinterpret_cast<Wanted *>(data);
            if (GetDlgCtrlID(child) == want->id) {
                want->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&wanted));
    return wanted.found;
}

std::wstring RunningProgram::Text(HWND window)
{
    // The messages are sent directly because GetWindowTextW does not read a control's text in
    // another process. The buffer has one character more for the closing null, which the returned
    // count leaves out, so the resize drops it.
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto got = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                  reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

void RunningProgram::SetText(HWND window, const std::wstring &text)
{
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring RunningProgram::FirstLine(HWND view)
{
    // Text without a line break is returned whole, since find_first_of then gives npos.
    const std::wstring text = Text(view);
    return text.substr(0, text.find_first_of(L"\r\n\v"));
}

RunningProgram::Clicked RunningProgram::Click(HWND button)
{
    Clicked clicked;
    bool done = false;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point end;
    // Clicked from a thread of its own: while the program shows an error
    // box, the click does not come back.
    std::thread clicker([&] {
        start = std::chrono::steady_clock::now();
        SendMessageW(button, BM_CLICK, 0, 0);
        end = std::chrono::steady_clock::now();
        done = true;
    });
    WaitFor([&] {
        if (HWND box = ErrorBox()) {
            // Its text is the static control 0xFFFF of the system's box.
            WaitFor([&] { return GetDlgItem(box, 0xFFFF) != nullptr; }, std::chrono::seconds(5));
            clicked.box = Text(GetDlgItem(box, 0xFFFF));
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            // Waiting until the box is gone keeps the next poll from finding the same one again.
            // If several boxes come up in turn, the text of the last is kept.
            WaitFor([&] { return !IsWindow(box); }, std::chrono::seconds(5));
        }
        return done;
    });
    // The times are read only after the join, when the clicking thread has written both. They
    // include however long a box stayed open.
    clicker.join();
    clicked.took = end - start;
    return clicked;
}

RunningProgram::Clicked RunningProgram::Calculate(const std::wstring &firstName, const std::wstring &surname)
{
    SetText(Control(win::ids::firstNameEdit), firstName);
    SetText(Control(win::ids::surnameEdit), surname);
    return Click(Control(win::ids::calculateButton));
}

void RunningProgram::Settle()
{
    // A message posted after the others changes the surname field's limit
    // to a value of its own; once the field has it, all before it is done.
    HWND marker = Control(win::ids::surnameEdit);
    // The counter makes each call's value new, 0x7FFF0001 for the first, so a limit left by an
    // earlier call cannot end the wait. The query is sent and may be answered ahead of posted
    // messages, so only the changed value proves they were handled.
    const LRESULT value = 0x7FFF0000 + (++m_settled);
    PostMessageW(marker, EM_SETLIMITTEXT, static_cast<WPARAM>(value), 0);
    if (!WaitFor([&] { return SendMessageW(marker, EM_GETLIMITTEXT, 0, 0) == value; }))
        ADD_FAILURE() << "the program did not go through its messages";
}

HWND RunningProgram::Focus() const
{
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the size is set; the handle then stays null from the
    // initialisation. GetFocus would see only the calling thread's own focus.
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(m_main, nullptr), &info);
    return info.hwndFocus;
}

void RunningProgram::BringToFront() const
{
    SetForegroundWindow(m_main);
    WaitFor([this] { return GetForegroundWindow() == m_main; }, std::chrono::seconds(5));
}

void RunningProgram::Press(WORD key, bool shift, bool control)
{
    // Modifiers go down before the key and come up after it in reverse order: with both, six
    // events. One SendInput call keeps other input from getting in between them.
    std::vector<INPUT> inputs;
    auto add = [&inputs](WORD virtualKey, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (control)
        add(VK_CONTROL, false);
    if (shift)
        add(VK_SHIFT, false);
    add(key, false);
    add(key, true);
    if (shift)
        add(VK_SHIFT, true);
    if (control)
        add(VK_CONTROL, true);
    if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size()) {
        ADD_FAILURE() << "the keys could not be sent, error " << GetLastError();
        return;
    }
    // A posted message would overtake the keys: a thread takes what was
    // posted to it before its input. Painting comes after both, so the main
    // window, made to need painting once the keys are queued, is painted
    // only when the program has taken the keys and done with them.
    RedrawWindow(m_main, nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_NOCHILDREN);
    if (!WaitFor([this] { return !GetUpdateRect(m_main, nullptr, FALSE); }))
        ADD_FAILURE() << "the program did not take the keys";
    // The key's handler may itself have posted messages; this waits for those too.
    Settle();
}

void RunningProgram::PostClick(HWND control)
{
    // Both messages carry the point 2,2 inside the control, and the real pointer does not move.
    // The call returns before the click is handled, so the caller has to wait for its effect.
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

} // namespace velorith::test
