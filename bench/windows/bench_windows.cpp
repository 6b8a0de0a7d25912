// Figures of the Windows edition, printed (bench/windows.sh runs it under
// Wine): the time from starting velorith.exe to its window being shown,
// beside the same for a bare Win32 window holding one Rich Edit; and the
// time from a click on «Рассчитать» to the Rich Edit holding the text.
//
//   bench_windows.exe --program=velorith.exe --bare=bare_rich_edit_window.exe [--runs=N]

#include "windows/app/control_ids.h"
#include "program_windows.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace ids = velorith::win::ids;

const std::wstring kCaption = velorith::tools::MainWindowCaption();
// Must equal the title bare_rich_edit_window.cpp gives its window; otherwise Started finds nothing
// and waits out its 30 seconds.
const std::wstring kBareCaption = L"Bare Rich Edit window";

// The value of the first argument that begins with the prefix, so --runs=5 gives 5. A missing
// option and one with nothing after the equals sign both give an empty string.
std::wstring Option(int argc, wchar_t **argv, const std::wstring &name)
{
    const std::wstring prefix = L"--" + name + L"=";
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        if (argument.rfind(prefix, 0) == 0)
            return argument.substr(prefix.size());
    }
    return {};
}

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the two middle
// values: of 10 times, the sixth smallest.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One run of a program: the constructor starts it and waits for its window, the destructor closes
// it and waits for it to end. After a failed start or a timeout Window() is null and Took() is no
// start time.
class Started {
public:
    Started(const std::wstring &program, const std::wstring &caption)
    {
        // With no application name given, CreateProcessW takes the program from the command line,
        // where an unquoted space could split the path. It may also write to the string, so this
        // is not const.
        std::wstring commandLine = L"\"" + program + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        const Clock::time_point start = Clock::now();
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &m_process))
            return;
        const Clock::time_point end = start + std::chrono::seconds(30);
        // The time is late by up to one sleep and one search; both programs go through the same
        // loop, so their figures stay comparable.
        while (!(m_window = velorith::tools::FindShownWindow(m_process.dwProcessId, caption)) && Clock::now() < end)
            Sleep(1);
        m_took = Clock::now() - start;
    }
    ~Started()
    {
        if (!m_process.hProcess)
            return;
        // Posted, not sent, so a hung program cannot block this one; it has 10 seconds to quit
        // before it is ended by force.
        if (m_window)
            PostMessageW(m_window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(m_process.hProcess, 10000) != WAIT_OBJECT_0)
            TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    // A copy would close the same process and thread handles a second time.
    Started(const Started &) = delete;
    Started &operator=(const Started &) = delete;

    HWND Window() const { return m_window; }
    Clock::duration Took() const { return m_took; }

private:
    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
    Clock::duration m_took{};
};

std::wstring FirstLine(HWND view)
{
    std::wstring text(4096, L'\0');
    // WM_GETTEXT returns the length without the closing null, so the resize leaves just the text.
    // Without a line break in it, the whole text is returned.
    const auto got = SendMessageW(view, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text.substr(0, text.find_first_of(L"\r\n"));
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const std::wstring program = velorith::tools::WindowsPath(Option(argc, argv, L"program"));
    const std::wstring bare = velorith::tools::WindowsPath(Option(argc, argv, L"bare"));
    const std::wstring runsOption = Option(argc, argv, L"runs");
    // Zero or a negative number counts as one run, so there is a time to take the median of.
    const int runs = runsOption.empty() ? 10 : std::max(1, std::stoi(runsOption));
    if (program.empty() || bare.empty()) {
        std::fputs("usage: bench_windows.exe --program=velorith.exe --bare=bare_rich_edit_window.exe [--runs=N]\n",
                   stderr);
        return 2;
    }

    // Start to a shown window, warm: one start of each first, not counted.
    { Started warm(program, kCaption); }
    { Started warm(bare, kBareCaption); }
    std::vector<double> programStarts;
    std::vector<double> bareStarts;
    // Each round starts both programs, so a change in the machine's load falls on both medians.
    // The inner scopes close one before the other starts.
    for (int i = 0; i < runs; ++i) {
        {
            Started started(program, kCaption);
            if (!started.Window())
                return std::fputs("velorith.exe showed no window\n", stderr), 1;
            programStarts.push_back(Milliseconds(started.Took()));
        }
        {
            Started started(bare, kBareCaption);
            if (!started.Window())
                return std::fputs("the bare window did not show\n", stderr), 1;
            bareStarts.push_back(Milliseconds(started.Took()));
        }
    }

    // A click to the text in the view: BM_CLICK returns once the handler
    // has replaced the view's content. Two names in turn, so that every
    // click loads and shows a text.
    std::vector<double> clicks;
    {
        Started started(program, kCaption);
        HWND window = started.Window();
        HWND first = velorith::tools::FindControl(window, ids::firstNameEdit);
        HWND surname = velorith::tools::FindControl(window, ids::surnameEdit);
        HWND button = velorith::tools::FindControl(window, ids::calculateButton);
        HWND view = velorith::tools::FindControl(window, ids::numberTextView);
        // First name, surname and the start of the line expected. The two numbers differ, so a
        // text left from the click before fails the check.
        const wchar_t *names[2][3] = {{L"Анна", L"Иванова", L"Число 10\u00A0— "}, {L"Пётр", L"Сидоров", L"Число 9\u00A0— "}};
        // 10 runs give 50 clicks, 3 runs give the minimum of 20.
        for (int i = 0; i < std::max(runs * 5, 20); ++i) {
            const auto &name = names[i % 2];
            SendMessageW(first, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name[0]));
            SendMessageW(surname, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name[1]));
            const Clock::time_point start = Clock::now();
            SendMessageW(button, BM_CLICK, 0, 0);
            // Taken before the text is read back, so the check is not timed.
            const Clock::time_point end = Clock::now();
            if (FirstLine(view).rfind(name[2], 0) != 0)
                return std::fputs("the click did not show the text\n", stderr), 1;
            clicks.push_back(Milliseconds(end - start));
        }
    }

    const double programStart = Median(programStarts);
    const double bareStart = Median(bareStarts);
    std::printf("start to a shown window (median of %d, warm):\n", runs);
    std::printf("  velorith.exe            %7.1f ms\n", programStart);
    std::printf("  bare Rich Edit window   %7.1f ms\n", bareStart);
    std::printf("  ratio                   %7.2f (goal: at most 1.5)\n", bareStart > 0 ? programStart / bareStart : 0);
    std::printf("click on «Рассчитать» to the text in the view (%zu clicks):\n", clicks.size());
    std::printf("  median                  %7.2f ms\n", Median(clicks));
    std::printf("  slowest                 %7.2f ms (goal: at most 16)\n", *std::max_element(clicks.begin(), clicks.end()));
    return 0;
}
