#pragma once
// Drives velorith.exe from another process, as automation tools do: a copy
// of the program and its data in a folder of its own (data_folder_fixture.h,
// a copy of the shipped data), started from another (run_program.h), its
// windows found by caption and class, its controls by their identifiers,
// and everything done to it through window messages and synthesised input.

#include "data_folder_fixture.h"
#include "run_program.h"

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velorith::test {

// The path a test's option --name=path gives (a Unix path, under Wine's Z:
// drive, or a Windows path).
std::filesystem::path PathArgument(std::string_view name);

// The program's own path, from the test's --program option.
std::filesystem::path ProgramUnderTest();

// Waits for `done` for up to `timeout`; gives whether it came true.
bool WaitFor(const std::function<bool()> &done, std::chrono::milliseconds timeout = std::chrono::seconds(20));

// A program where it stands, as installed or unpacked, to be started as
// it is.
struct InPlace {
    std::filesystem::path program;
};

class RunningProgram {
public:
    // Copies the program and its data, lets `prepare` change the copy's data
    // folder, and starts the copy from another current folder; waits until
    // its main window is shown.
    explicit RunningProgram(const std::function<void(const std::filesystem::path &data)> &prepare = {});
    // Starts that program from another current folder, and waits the same.
    explicit RunningProgram(const InPlace &installed);
    // The same, started from `workingFolder`.
    RunningProgram(const InPlace &installed, const std::filesystem::path &workingFolder);
    ~RunningProgram();
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    const std::filesystem::path &DataFolder() const { return m_folder; }
    HWND Main() const { return m_main; }
    // A control of a window of the program, by its identifier, at any depth.
    HWND Control(int id, HWND window = nullptr) const;
    // A shown top-level window of the program of this class and caption.
    HWND FindWindowOf(const wchar_t *className, const std::wstring &caption) const;
    // The error box, if one is shown.
    HWND ErrorBox() const;

    static std::wstring Text(HWND window);
    static void SetText(HWND window, const std::wstring &text);
    // The first line of a view's text.
    static std::wstring FirstLine(HWND view);

    // What a click on a button led to.
    struct Clicked {
        std::optional<std::wstring> box; // the error box's text, closed by the driver
        std::chrono::nanoseconds took{};  // from the click to the handler's return
    };
    // Clicks a button (BM_CLICK); an error box that comes up meanwhile is
    // read and closed with OK.
    Clicked Click(HWND button);
    // Types both names and clicks «Рассчитать».
    Clicked Calculate(const std::wstring &firstName, const std::wstring &surname);

    // Whatever the program's thread has posted to it so far is done.
    void Settle();
    // The control with the keyboard focus in the program.
    HWND Focus() const;
    // The program's window in front; keys then go to it.
    void BringToFront() const;
    // Presses and releases a key, with Shift and Ctrl held when asked, as
    // the keyboard would, then lets the program handle it.
    void Press(WORD key, bool shift = false, bool control = false);
    // A click of the left mouse button on a control, as a posted message.
    void PostClick(HWND control);

    bool Running() const;

private:
    void Start(const std::filesystem::path &program, const std::filesystem::path &workingFolder = {});

    std::unique_ptr<DataFolderFixture> m_data; // the copy's folder, removed at the end
    std::filesystem::path m_folder;
    std::unique_ptr<StartedProgram> m_process;
    HWND m_main = nullptr;
    LRESULT m_settled = 0;
};

} // namespace velorith::test
