// The whole program driven from another process, as an automation tool
// would: the window found by its caption, the names put into the fields,
// «Рассчитать» clicked, and what the views, the error box and the About
// dialog then show read back through window messages.

#include "calc/typed_names.h"
#include "windows/app/control_ids.h"
#include "windows/platform/fonts.h"
#include "program_driver.h"
#include "windows/platform/text_utf.h"
#include "system_words.h"
#include "windows_files.h"
#include "velorith_config.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace ids = velorith::win::ids;
using velorith::test::RunningProgram;
using velorith::win::Narrow;

const std::wstring kPlaceholderFirstLine = L"Число 1 — Солнце";

RECT ClientOnScreen(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

bool SameRect(const RECT &a, const RECT &b)
{
    return EqualRect(&a, &b) != FALSE;
}

// The window and the label just before it among its siblings, where screen
// readers look for the name of a control that has none of its own.
std::wstring LabelBefore(HWND control)
{
    HWND label = GetWindow(control, GW_HWNDPREV);
    wchar_t className[16] = {};
    GetClassNameW(label, className, 16);
    if (lstrcmpiW(className, L"Static") != 0)
        return L"(no label)";
    return RunningProgram::Text(label);
}

// A row's name as GoogleTest takes it: letters, digits and underscores.
std::string TestName(const char *name)
{
    std::string out;
    for (const char c : std::string(name))
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

class ProgramTest : public testing::Test {};

TEST_F(ProgramTest, OpensOnTheInstructionPage)
{
    RunningProgram program;
    ASSERT_TRUE(program.Main());
    HWND browser = program.Control(ids::instructionView);
    HWND view = program.Control(ids::numberTextView);
    HWND panel = program.Control(ids::contentPanel);
    EXPECT_EQ(program.ErrorBox(), nullptr);

    // The window: fixed size, no maximise, the stored client size, the
    // stored place where it fits on the screen.
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(program.Main(), GWL_STYLE));
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    RECT client{};
    GetClientRect(program.Main(), &client);
    EXPECT_EQ(client.right, 609);
    EXPECT_EQ(client.bottom, 505);
    EXPECT_EQ(WindowRect(program.Main()).left, 220);
    EXPECT_EQ(WindowRect(program.Main()).top, 119);

    // The page, fitted over the panel; the text view hidden behind it with
    // the placeholder for number 1.
    EXPECT_TRUE(IsWindowVisible(browser));
    EXPECT_TRUE(SameRect(WindowRect(browser), ClientOnScreen(panel)));
    // The page as read HTML: its first paragraph, none of its markup, its
    // style sheet or its head's title.
    const std::wstring page = RunningProgram::Text(browser);
    EXPECT_EQ(RunningProgram::FirstLine(browser), L"Числа Вашего имени и\u00A0планеты");
    EXPECT_NE(page.find(L"Как узнать своё число"), std::wstring::npos);
    for (const wchar_t *markup : {L"<", L"&", L"font-size", L"<title>"})
        EXPECT_EQ(page.find(markup), std::wstring::npos) << Narrow(markup);
    EXPECT_FALSE(IsWindowVisible(view));
    EXPECT_EQ(RunningProgram::FirstLine(view), kPlaceholderFirstLine);

    // What screen readers call the fields and views.
    EXPECT_EQ(LabelBefore(program.Control(ids::firstNameEdit)), L"Имя ");
    EXPECT_EQ(LabelBefore(program.Control(ids::surnameEdit)), L"Фамилия");
    EXPECT_EQ(LabelBefore(browser), L"Инструкция");
    EXPECT_EQ(LabelBefore(view), L"Описание числа");
    EXPECT_EQ(RunningProgram::Text(program.Control(ids::calculateButton)), L"Рассчитать");
}

TEST_F(ProgramTest, ShowsTheTextOfAnnaIvanova)
{
    RunningProgram program;
    ASSERT_TRUE(program.Main());
    const RunningProgram::Clicked clicked = program.Calculate(L"Анна", L"Иванова");
    EXPECT_FALSE(clicked.box) << Narrow(clicked.box.value_or(L""));
    HWND view = program.Control(ids::numberTextView);
    HWND browser = program.Control(ids::instructionView);
    EXPECT_TRUE(IsWindowVisible(view));
    EXPECT_TRUE(SameRect(WindowRect(view), ClientOnScreen(program.Control(ids::contentPanel))));
    EXPECT_EQ(RunningProgram::FirstLine(view), L"Число 10\u00A0— Плутон");
    EXPECT_EQ(LabelBefore(view), L"Описание числа 10");
    // The covered page is no longer a stop for Tab; its window stays shown.
    EXPECT_TRUE(IsWindowVisible(browser));
    EXPECT_FALSE(GetWindowLongPtrW(browser, GWL_STYLE) & WS_TABSTOP);
}

// Names as anyone may type or paste them, with their numbers: the rows
// every front end is tested with (tests/fixtures/typed_names.json).
std::wstring Wide(const std::u16string &text)
{
    return std::wstring(text.begin(), text.end());
}

TEST_F(ProgramTest, GivesTheNumberOfAnyName)
{
    RunningProgram program;
    ASSERT_TRUE(program.Main());
    HWND view = program.Control(ids::numberTextView);
    HWND label = GetWindow(view, GW_HWNDPREV);
    // What the checks read is overwritten before each click: where two rows
    // in a row give the same number, a click that did nothing would
    // otherwise leave the right text in place.
    const std::wstring unset = L"(before the click)";
    for (const velorith::test::TypedNameRow &row : velorith::test::TypedNameRows()) {
        SCOPED_TRACE(row.name);
        RunningProgram::SetText(view, unset);
        RunningProgram::SetText(label, unset);
        ASSERT_EQ(RunningProgram::FirstLine(view), unset) << "the test could not overwrite the view";
        ASSERT_EQ(LabelBefore(view), unset) << "the test could not overwrite the label";
        const RunningProgram::Clicked clicked = program.Calculate(Wide(row.first), Wide(row.surname));
        EXPECT_FALSE(clicked.box) << Narrow(clicked.box.value_or(L""));
        if (row.number == 0) {
            // No text for 0: the panel stays as it was.
            EXPECT_EQ(RunningProgram::FirstLine(view), unset);
            EXPECT_EQ(LabelBefore(view), unset);
            continue;
        }
        const std::wstring number = std::to_wstring(row.number);
        EXPECT_EQ(LabelBefore(view), L"Описание числа " + number);
        EXPECT_EQ(RunningProgram::FirstLine(view).rfind(L"Число " + number + L"\u00A0— ", 0), 0u)
            << Narrow(RunningProgram::FirstLine(view));
    }
}

// Number texts that cannot be shown, put in place of gs10 (Анна Иванова).
struct UnloadableRow {
    const char *name;
    void (*make)(const fs::path &text);
    bool holdForWriting; // another program has it open for writing
    const char *words;   // Windows' words for why a text cannot be opened; none: "Failed to Load Stream"
};

void WriteBytes(const fs::path &file, const std::string &bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!(out << bytes).flush())
        throw velorith::test::FixtureError("could not write " + Narrow(file.wstring()));
}

const UnloadableRow kUnloadable[] = {
    {"missing", [](const fs::path &text) { fs::remove(text); }, false, velorith::test::kFileNotFoundWords},
    {"directory",
     [](const fs::path &text) {
         fs::remove(text);
         fs::create_directory(text);
     },
     false, velorith::test::kAccessDeniedWords},
    {"written by another program", [](const fs::path &) {}, true, velorith::test::kSharingViolationWords},
    // A copy of the program without its data: the texts are looked for
    // beside it, where Windows programs keep theirs.
    {"no data folders",
     [](const fs::path &text) {
         const fs::path data = text.parent_path().parent_path();
         fs::remove_all(data / "gstxt");
         fs::remove_all(data / "new_goroskop");
     },
     false, velorith::test::kPathNotFoundWords},
    {"too many lines", [](const fs::path &text) { WriteBytes(text, std::string(100001, '\n')); }, false, nullptr},
    {"over 64 MiB",
     [](const fs::path &text) { velorith::test::MakeFileOfSize(text, std::uint64_t{64} * 1024 * 1024 + 1); }, false,
     nullptr},
};

class UnloadableTextTest : public testing::TestWithParam<UnloadableRow> {};

TEST_P(UnloadableTextTest, IsReportedAndTheProgramGoesOn)
{
    const UnloadableRow &row = GetParam();
    const fs::path original = velorith::test::ProgramUnderTest().parent_path() / "gstxt" / "gs10";
    RunningProgram program([&](const fs::path &data) { row.make(data / "gstxt" / "gs10"); });
    ASSERT_TRUE(program.Main());
    const fs::path text = program.DataFolder() / "gstxt" / "gs10";
    HANDLE held = INVALID_HANDLE_VALUE;
    if (row.holdForWriting) {
        held = CreateFileW(text.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    HWND view = program.Control(ids::numberTextView);
    HWND browser = program.Control(ids::instructionView);
    const std::wstring page = RunningProgram::Text(browser);

    const RunningProgram::Clicked failed = program.Calculate(L"Анна", L"Иванова");
    const std::wstring expected = row.words ? L"Cannot open file \"" + text.wstring() + L"\". "
                                                  + velorith::win::Widen(row.words) + L"."
                                            : std::wstring(L"Failed to Load Stream.");
    EXPECT_EQ(failed.box.value_or(L"(no box)"), expected) << Narrow(failed.box.value_or(L"(no box)"));
    // The view stands fitted and shown over the page with what it held.
    EXPECT_TRUE(IsWindowVisible(view));
    EXPECT_TRUE(SameRect(WindowRect(view), ClientOnScreen(program.Control(ids::contentPanel))));
    EXPECT_EQ(RunningProgram::FirstLine(view), kPlaceholderFirstLine);
    EXPECT_EQ(LabelBefore(view), L"Описание числа");
    EXPECT_EQ(RunningProgram::Text(browser), page);

    // Mended, the next calculation shows the text.
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);
    fs::remove_all(text);
    fs::create_directories(text.parent_path());
    fs::copy_file(original, text);
    const RunningProgram::Clicked mended = program.Calculate(L"Анна", L"Иванова");
    EXPECT_FALSE(mended.box) << Narrow(mended.box.value_or(L""));
    EXPECT_EQ(RunningProgram::FirstLine(view), L"Число 10\u00A0— Плутон");
}

INSTANTIATE_TEST_SUITE_P(Texts, UnloadableTextTest, testing::ValuesIn(kUnloadable),
                         [](const testing::TestParamInfo<UnloadableRow> &row) { return TestName(row.param.name); });

TEST_F(ProgramTest, ShowsDamagedRtfAsPlainText)
{
    RunningProgram program(
        [](const fs::path &data) { WriteBytes(data / "gstxt" / "gs10", "{\\rtf1 " + std::string(2000, '{')); });
    ASSERT_TRUE(program.Main());
    const RunningProgram::Clicked clicked = program.Calculate(L"Анна", L"Иванова");
    EXPECT_FALSE(clicked.box) << Narrow(clicked.box.value_or(L""));
    EXPECT_EQ(RunningProgram::FirstLine(program.Control(ids::numberTextView)).rfind(L"{\\rtf1 {{{", 0), 0u);
}

// The view's scroll bar follows its text, whatever came before: a text
// longer than the view shows it, a short one does not.
TEST_F(ProgramTest, ScrollBarFollowsTheText)
{
    // gs10 (Анна Иванова) empty, gs11 (Й) a line; gs9 (Пётр Сидоров) as
    // shipped, pages long.
    RunningProgram program([](const fs::path &data) {
        WriteBytes(data / "gstxt" / "gs10", "");
        WriteBytes(data / "gstxt" / "gs11", "\xca\xee\xf0\xee\xf2\xea\xee");
    });
    ASSERT_TRUE(program.Main());
    HWND view = program.Control(ids::numberTextView);
    auto scrollBarShown = [view] { return (GetWindowLongPtrW(view, GWL_STYLE) & WS_VSCROLL) != 0; };
    const struct {
        const wchar_t *firstName;
        const wchar_t *surname;
        bool long_;
    } steps[] = {
        {L"Пётр", L"Сидоров", true},
        {L"Анна", L"Иванова", false},
        {L"Пётр", L"Сидоров", true},
        {L"Й", L"", false},
        {L"Пётр", L"Сидоров", true},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(Narrow(std::wstring(step.firstName) + L" " + step.surname));
        const RunningProgram::Clicked clicked = program.Calculate(step.firstName, step.surname);
        EXPECT_FALSE(clicked.box) << Narrow(clicked.box.value_or(L""));
        program.Settle();
        EXPECT_EQ(scrollBarShown(), step.long_);
    }
    EXPECT_EQ(RunningProgram::FirstLine(view).rfind(L"Число 9\u00A0— ", 0), 0u);
}

// Instruction pages that cannot be shown: the browser shows an empty page
// and the program says nothing, then works as ever.
struct UnreadablePageRow {
    const char *name;
    void (*make)(const fs::path &data);
};

const UnreadablePageRow kUnreadablePages[] = {
    {"no folder", [](const fs::path &data) { fs::remove_all(data / "new_goroskop"); }},
    {"no page", [](const fs::path &data) { fs::remove(data / "new_goroskop" / "instruct.html"); }},
    {"a folder in its place",
     [](const fs::path &data) {
         fs::remove(data / "new_goroskop" / "instruct.html");
         fs::create_directory(data / "new_goroskop" / "instruct.html");
     }},
    {"over 64 MiB",
     [](const fs::path &data) {
         velorith::test::MakeFileOfSize(data / "new_goroskop" / "instruct.html", std::uint64_t{64} * 1024 * 1024 + 1);
     }},
};

class UnreadablePageTest : public testing::TestWithParam<UnreadablePageRow> {};

TEST_P(UnreadablePageTest, ShowsAnEmptyPageAndNothingElse)
{
    RunningProgram program([](const fs::path &data) { GetParam().make(data); });
    ASSERT_TRUE(program.Main());
    EXPECT_EQ(program.ErrorBox(), nullptr);
    HWND browser = program.Control(ids::instructionView);
    EXPECT_EQ(RunningProgram::Text(browser), L"");
    EXPECT_TRUE(SameRect(WindowRect(browser), ClientOnScreen(program.Control(ids::contentPanel))));
    const RunningProgram::Clicked clicked = program.Calculate(L"Анна", L"Иванова");
    EXPECT_FALSE(clicked.box);
    EXPECT_EQ(RunningProgram::FirstLine(program.Control(ids::numberTextView)), L"Число 10\u00A0— Плутон");
}

INSTANTIATE_TEST_SUITE_P(Pages, UnreadablePageTest, testing::ValuesIn(kUnreadablePages),
                         [](const testing::TestParamInfo<UnreadablePageRow> &row) {
                             return TestName(row.param.name);
                         });

TEST_F(ProgramTest, AboutDialogOpensOverTheWindowAndCloses)
{
    RunningProgram program;
    ASSERT_TRUE(program.Main());
    program.BringToFront();
    HWND surname = program.Control(ids::surnameEdit);
    program.PostClick(surname);
    program.Settle();
    ASSERT_EQ(program.Focus(), surname);

    // «о программе», clicked: the dialog comes up; the button takes no focus.
    program.PostClick(program.Control(ids::aboutButton));
    HWND about = nullptr;
    ASSERT_TRUE(velorith::test::WaitFor([&] {
        about = program.FindWindowOf(L"AboutDialog", L"О программе");
        return about != nullptr;
    }));
    EXPECT_FALSE(IsWindowEnabled(program.Main())); // modal
    EXPECT_EQ(RunningProgram::Text(program.Control(ids::productLabel, about)), L"" VELORITH_TITLE);
    EXPECT_EQ(RunningProgram::Text(program.Control(ids::useNoteLabel, about)),
              L"Программа бесплатная и предоставляется\r\n«как есть», без каких-либо гарантий.");
    EXPECT_EQ(RunningProgram::Text(program.Control(ids::sourceNoteLabel, about)).rfind(L"Программа создана по материалам сайта\r\nhttp", 0),
              0u);
    EXPECT_NE(RunningProgram::Text(program.Control(ids::makerLink, about)).find(L"http"), std::wstring::npos);
    EXPECT_NE(RunningProgram::Text(program.Control(ids::newVersionLink, about)).find(L"Проверить новую версию"), std::wstring::npos);
    EXPECT_NE(SendMessageW(program.Control(ids::picture, about), STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    // Centred over the main window.
    const RECT main = WindowRect(program.Main());
    const RECT dialog = WindowRect(about);
    EXPECT_NEAR((dialog.left + dialog.right) / 2, (main.left + main.right) / 2, 1);
    EXPECT_NEAR((dialog.top + dialog.bottom) / 2, (main.top + main.bottom) / 2, 1);

    // Closed with the title bar's button: hidden, and the window goes on,
    // the keyboard where it was.
    PostMessageW(about, WM_CLOSE, 0, 0);
    ASSERT_TRUE(velorith::test::WaitFor([&] { return !IsWindowVisible(about); }));
    EXPECT_TRUE(IsWindowEnabled(program.Main()));
    program.Settle();
    EXPECT_EQ(program.Focus(), surname);
    EXPECT_TRUE(IsWindow(about)); // hidden, not destroyed
}

// The screen's density that programs started from now on take (Windows'
// own setting), for as long as it lives; the prefix's own afterwards.
class ScreenDensity {
public:
    explicit ScreenDensity(DWORD dpi)
    {
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"LogPixels", REG_DWORD, &dpi, sizeof dpi);
    }
    ~ScreenDensity() { RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"LogPixels"); }
    ScreenDensity(const ScreenDensity &) = delete;
    ScreenDensity &operator=(const ScreenDensity &) = delete;

private:
    static constexpr const wchar_t *kKey = L"Control Panel\\Desktop";
};

// A control that shows text, and the font its form gives it.
struct TextControl {
    int id;
    velorith::look::Font font;
};

std::vector<std::wstring> Lines(const std::wstring &text)
{
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find_first_of(L"\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::wstring::npos)
            return lines;
        start = text.find_first_not_of(L"\r\n", end);
        if (start == std::wstring::npos)
            return lines;
    }
}

// Each line of each control's text fits inside the control, measured in its
// font at `dpi`; each control lies inside its parent, and that inside the
// window.
void ExpectTextsFit(const RunningProgram &program, HWND window, const std::vector<TextControl> &controls, int dpi)
{
    HDC dc = GetDC(nullptr);
    for (const TextControl &text : controls) {
        HWND control = program.Control(text.id, window);
        ASSERT_NE(control, nullptr) << text.id;
        const velorith::win::Font font(text.font, dpi);
        HGDIOBJ old = SelectObject(dc, font.Get());
        RECT inside{};
        GetClientRect(control, &inside);
        std::wstring caption = RunningProgram::Text(control);
        // A link's caption is marked up as one.
        for (const wchar_t *tag : {L"<a>", L"</a>"}) {
            if (const std::size_t at = caption.find(tag); at != std::wstring::npos)
                caption.erase(at, std::wcslen(tag));
        }
        for (const std::wstring &line : Lines(caption)) {
            SIZE size{};
            GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
            EXPECT_LE(size.cx, inside.right) << Narrow(line) << " at " << dpi << " dpi";
        }
        SelectObject(dc, old);
        for (HWND child = control; child != window; child = GetParent(child)) {
            const RECT own = WindowRect(child);
            const RECT parent = ClientOnScreen(GetParent(child));
            RECT both{};
            UnionRect(&both, &own, &parent);
            EXPECT_TRUE(SameRect(both, parent)) << "control " << text.id << " at " << dpi << " dpi";
        }
    }
    ReleaseDC(nullptr, dc);
}

class DensityTest : public testing::TestWithParam<int> {};

// At any screen density both windows show every caption whole.
TEST_P(DensityTest, ShowsEveryCaptionWhole)
{
    namespace fonts = velorith::look::fonts;
    const int dpi = GetParam();
    const ScreenDensity density(static_cast<DWORD>(dpi));
    // The windows measured as they are, not as a program laid out for 96
    // dots an inch would be shown them.
    const DPI_AWARENESS_CONTEXT before = SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    const struct Restore {
        DPI_AWARENESS_CONTEXT context;
        ~Restore() { SetThreadDpiAwarenessContext(context); }
    } restore{before};
    RunningProgram program;
    ASSERT_TRUE(program.Main());
    RECT client{};
    GetClientRect(program.Main(), &client);
    EXPECT_EQ(client.right, MulDiv(609, dpi, 96));
    EXPECT_EQ(client.bottom, MulDiv(505, dpi, 96));
    ExpectTextsFit(program, program.Main(),
                   {{ids::firstNameLabel, fonts::kText},
                    {ids::surnameLabel, fonts::kText},
                    {ids::calculateButton, fonts::kStrong},
                    {ids::aboutButton, fonts::kSmall}},
                   dpi);

    program.PostClick(program.Control(ids::aboutButton));
    HWND about = nullptr;
    ASSERT_TRUE(velorith::test::WaitFor([&] {
        about = program.FindWindowOf(L"AboutDialog", L"О программе");
        return about != nullptr;
    }));
    program.Settle();
    ExpectTextsFit(program, about,
                   {{ids::makerLink, fonts::kLink},
                    {ids::productLabel, fonts::kStrong},
                    {ids::newVersionLink, fonts::kLink},
                    {ids::useNoteLabel, fonts::kText},
                    {ids::sourceNoteLabel, fonts::kSmall}},
                   dpi);
    PostMessageW(about, WM_CLOSE, 0, 0);
    ASSERT_TRUE(velorith::test::WaitFor([&] { return !IsWindowVisible(about); }));
}

INSTANTIATE_TEST_SUITE_P(Dpi, DensityTest, testing::Values(96, 120, 144, 192),
                         [](const testing::TestParamInfo<int> &row) { return std::to_string(row.param); });

// The keyboard, as a person uses it: each row starts on a control, presses
// keys and says where the focus is then, and what happened.
TEST_F(ProgramTest, KeyboardGoesWhereThePartsSay)
{
    RunningProgram program;
    ASSERT_TRUE(program.Main());
    program.BringToFront();
    HWND first = program.Control(ids::firstNameEdit);
    HWND second = program.Control(ids::surnameEdit);
    HWND calculate = program.Control(ids::calculateButton);
    HWND browser = program.Control(ids::instructionView);
    HWND view = program.Control(ids::numberTextView);
    program.PostClick(first);
    program.Settle();
    ASSERT_EQ(program.Focus(), first);

    // Tab goes round the strip and the page; Shift+Tab back. The page is
    // read with a caret and keeps Tab; Ctrl+Shift+Tab leaves it.
    program.Press(VK_TAB);
    EXPECT_EQ(program.Focus(), second);
    program.Press(VK_TAB);
    EXPECT_EQ(program.Focus(), calculate);
    program.Press(VK_TAB);
    EXPECT_EQ(program.Focus(), browser);
    program.Press(VK_TAB, true);
    EXPECT_EQ(program.Focus(), browser);
    program.Press(VK_TAB, true, true);
    EXPECT_EQ(program.Focus(), calculate);
    program.Press(VK_TAB, true);
    EXPECT_EQ(program.Focus(), second);

    // Enter in a name field does not calculate.
    RunningProgram::SetText(first, L"Анна");
    RunningProgram::SetText(second, L"Иванова");
    program.PostClick(second);
    program.Press(VK_RETURN);
    EXPECT_FALSE(IsWindowVisible(view));
    EXPECT_EQ(program.Focus(), second);

    // Enter on «Рассчитать» does.
    program.Press(VK_TAB);
    ASSERT_EQ(program.Focus(), calculate);
    program.Press(VK_RETURN);
    EXPECT_TRUE(IsWindowVisible(view));
    EXPECT_EQ(RunningProgram::FirstLine(view), L"Число 10\u00A0— Плутон");

    // And so does Space, with another name.
    RunningProgram::SetText(first, L"Пётр");
    RunningProgram::SetText(second, L"Сидоров");
    program.Press(VK_SPACE);
    EXPECT_EQ(RunningProgram::FirstLine(view).rfind(L"Число 9\u00A0— ", 0), 0u);

    // The text now covers the page: Tab reaches the text, not the page;
    // inside the text Tab stays, Ctrl+Tab leaves.
    program.Press(VK_TAB);
    EXPECT_EQ(program.Focus(), view);
    program.Press(VK_TAB);
    EXPECT_EQ(program.Focus(), view);
    program.Press(VK_TAB, false, true);
    EXPECT_EQ(program.Focus(), first);
    program.Press(VK_TAB, true, true);
    EXPECT_EQ(program.Focus(), view);
    program.Press(VK_TAB, true, true);
    EXPECT_EQ(program.Focus(), calculate);

    // F1 opens the About dialog on its first link; Tab goes to the second;
    // Esc closes it and the keyboard is back where it was.
    program.Press(VK_F1);
    HWND about = nullptr;
    ASSERT_TRUE(velorith::test::WaitFor([&] {
        about = program.FindWindowOf(L"AboutDialog", L"О программе");
        return about != nullptr;
    }));
    program.Settle();
    EXPECT_EQ(program.Focus(), program.Control(ids::makerLink, about));
    program.Press(VK_TAB);
    EXPECT_EQ(program.Focus(), program.Control(ids::newVersionLink, about));
    program.Press(VK_ESCAPE);
    ASSERT_TRUE(velorith::test::WaitFor([&] { return !IsWindowVisible(about); }));
    program.Settle();
    EXPECT_EQ(program.Focus(), calculate);
}

} // namespace
