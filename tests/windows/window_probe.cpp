// Tells what velorith.exe shows, as one line of JSON on standard output, for
// the desktop test (check_desktop.py) that types and clicks on a real X
// display and needs to know what came of it. Run under Wine in the same
// prefix as the program, so that it sees the program's windows, focus and
// clipboard. It only reads: it makes no window and sends the program nothing
// but questions (WM_GETTEXT and the like).
//
//   window_probe.exe                   the program's state
//   window_probe.exe --ids             the identifiers of the controls the
//                                      test looks for, by their names in
//                                      control_ids.h

#include "windows/app/control_ids.h"
#include "program_windows.h"
#include "velorith_config.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

namespace ids = velorith::win::ids;

const wchar_t kMainClass[] = L"MainWindow";
const wchar_t kMainCaption[] = L"Числа Вашего имени и планеты";
const wchar_t kAboutClass[] = L"AboutDialog";
const wchar_t kAboutCaption[] = L"О программе";
const wchar_t kBoxClass[] = L"#32770";
const wchar_t kBoxCaption[] = L"" VELORITH_TITLE;
// The text of a system message box is its static control of this id.
constexpr int kBoxText = 0xFFFF;

// JSON, all in ASCII: whatever is not is written as \uXXXX (UTF-16 units,
// as JSON has them), so that no code page stands between Wine and the reader.
class Json {
public:
    void Key(const char *key)
    {
        Separate();
        Quoted(key);
        m_out += ':';
        m_first = true;
        m_afterKey = true;
    }
    void Open(char bracket)
    {
        Separate();
        m_out += bracket;
        m_first = true;
    }
    void Close(char bracket)
    {
        m_out += bracket;
        m_first = false;
    }
    void Bool(bool value) { Raw(value ? "true" : "false"); }
    void Int(long long value) { Raw(std::to_string(value).c_str()); }
    void Null() { Raw("null"); }
    void String(const std::wstring &text)
    {
        Separate();
        m_out += '"';
        for (const wchar_t c : text) {
            if (c == L'"' || c == L'\\') {
                m_out += '\\';
                m_out += static_cast<char>(c);
            } else if (c >= 0x20 && c < 0x7F) {
                m_out += static_cast<char>(c);
            } else {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                m_out += escaped;
            }
        }
        m_out += '"';
    }
    void Colour(COLORREF colour)
    {
        wchar_t text[8];
        std::swprintf(text, 8, L"#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
        String(text);
    }
    void Rect(const RECT &rect)
    {
        Open('[');
        for (const LONG value : {rect.left, rect.top, rect.right, rect.bottom})
            Int(value);
        Close(']');
    }
    const std::string &Text() const { return m_out; }

private:
    void Separate()
    {
        if (!m_first && !m_afterKey)
            m_out += ',';
        m_first = false;
        m_afterKey = false;
    }
    void Quoted(const char *text)
    {
        m_out += '"';
        m_out += text;
        m_out += '"';
    }
    void Raw(const char *text)
    {
        Separate();
        m_out += text;
    }

    std::string m_out;
    bool m_first = true;
    bool m_afterKey = false;
};

HWND Shown(const wchar_t *className, const wchar_t *caption)
{
    for (HWND window = FindWindowExW(nullptr, nullptr, className, caption); window;
         window = FindWindowExW(nullptr, window, className, caption)) {
        if (IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

// A control of a window that may not be there (yet, or any more).
HWND Control(HWND window, int id)
{
    return window ? velorith::tools::FindControl(window, id) : nullptr;
}

std::wstring Text(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return L"";
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &got);
    text.resize(static_cast<std::size_t>(got));
    return text;
}

std::wstring FirstLine(const std::wstring &text)
{
    return text.substr(0, text.find_first_of(L"\r\n\v"));
}

bool HasStyle(HWND window, DWORD style)
{
    return (static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & style) != 0;
}

RECT ClientOnScreen(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

RECT WindowOnScreen(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// The program's top-level window a window belongs to, by name.
const char *Belongs(HWND window, HWND main, HWND about, HWND box)
{
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    if (!root)
        return nullptr;
    if (root == main)
        return "main";
    if (root == about)
        return "about";
    if (root == box)
        return "box";
    return "other";
}

void Where(Json &json, const char *key, HWND window, HWND main, HWND about, HWND box)
{
    json.Key(key);
    if (const char *name = Belongs(window, main, about, box))
        json.String(std::wstring(name, name + std::strlen(name)));
    else
        json.Null();
}

// A control's identifier, or null where there is none: no window, or a
// top-level window.
void Id(Json &json, HWND window)
{
    if (window && (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
        json.Int(GetDlgCtrlID(window));
    else
        json.Null();
}

void View(Json &json, const char *key, HWND view)
{
    json.Key(key);
    json.Open('{');
    json.Key("exists");
    json.Bool(view != nullptr);
    json.Key("visible");
    json.Bool(view && HasStyle(view, WS_VISIBLE));
    const std::wstring text = view ? Text(view) : std::wstring();
    // The selection's ends, as EM_GETSEL packs them in its result (a text
    // of up to 65535 characters; the number texts are far shorter).
    json.Key("selection");
    json.Open('[');
    DWORD_PTR selection = 0;
    if (view)
        SendMessageTimeoutW(view, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, 5000, &selection);
    json.Int(LOWORD(selection));
    json.Int(HIWORD(selection));
    json.Close(']');
    json.Key("first_line");
    json.String(FirstLine(text));
    json.Key("text");
    json.String(text);
    json.Close('}');
}

bool Painting(HWND window)
{
    if (!window)
        return false;
    if (GetUpdateRect(window, nullptr, FALSE))
        return true;
    bool painting = false;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            if (GetUpdateRect(child, nullptr, FALSE)) {
                *reinterpret_cast<bool *>(data) = true;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&painting));
    return painting;
}

void Clipboard(Json &json)
{
    json.Key("clipboard");
    // Another program may hold it open a moment.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (OpenClipboard(nullptr)) {
            std::wstring text;
            bool has = false;
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                if (const auto *chars = static_cast<const wchar_t *>(GlobalLock(data))) {
                    text = chars;
                    has = true;
                    GlobalUnlock(data);
                }
            }
            CloseClipboard();
            if (has)
                json.String(text);
            else
                json.Null();
            return;
        }
        Sleep(10);
    }
    json.String(L"(the clipboard could not be opened)");
}

std::string State()
{
    HWND main = Shown(kMainClass, kMainCaption);
    HWND about = Shown(kAboutClass, kAboutCaption);
    HWND box = Shown(kBoxClass, kBoxCaption);
    HWND panel = Control(main, ids::contentPanel);
    HWND textView = Control(main, ids::numberTextView);
    HWND page = Control(main, ids::instructionView);

    Json json;
    json.Open('{');
    json.Key("main");
    json.Bool(main != nullptr);
    json.Key("iconic");
    json.Bool(main && IsIconic(main));
    json.Key("enabled");
    json.Bool(main && IsWindowEnabled(main));
    json.Key("panel");
    json.Bool(panel != nullptr);
    View(json, "text_view", textView);
    View(json, "page_view", page);
    json.Key("fields");
    json.Open('[');
    json.String(Text(Control(main, ids::firstNameEdit)));
    json.String(Text(Control(main, ids::surnameEdit)));
    json.Close(']');

    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    HWND focus = nullptr;
    if (main && GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &thread))
        focus = thread.hwndFocus;
    json.Key("focus");
    Id(json, focus);
    Where(json, "focus_in", focus, main, about, box);
    Where(json, "foreground", GetForegroundWindow(), main, about, box);

    json.Key("at_panel_centre");
    if (panel) {
        const RECT rect = ClientOnScreen(panel);
        HWND at = WindowFromPoint(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        if (at && GetAncestor(at, GA_ROOT) == main)
            Id(json, at);
        else
            json.Null();
    } else {
        json.Null();
    }

    Clipboard(json);
    json.Key("about");
    json.Bool(about != nullptr);
    json.Key("box");
    if (box)
        json.String(Text(GetDlgItem(box, kBoxText)));
    else
        json.Null();

    // Whether any of the program's windows has something left to paint:
    // the screen shows what it will show only once none has.
    json.Key("painting");
    json.Bool(Painting(main) || Painting(about));

    // Where to look on the screen, and what colours to look for there.
    json.Key("text_view_client");
    if (textView)
        json.Rect(ClientOnScreen(textView));
    else
        json.Null();
    json.Key("text_view_window");
    if (textView)
        json.Rect(WindowOnScreen(textView));
    else
        json.Null();
    json.Key("main_client");
    if (main)
        json.Rect(ClientOnScreen(main));
    else
        json.Null();
    json.Key("info_background");
    json.Colour(GetSysColor(COLOR_INFOBK));
    json.Key("window_background");
    json.Colour(GetSysColor(COLOR_WINDOW));
    json.Close('}');
    return json.Text();
}

// The controls the desktop test looks for, each under its name in
// control_ids.h: the test knows them only from here.
#define VELORITH_NAMED_ID(name) {#name, ids::name}
struct NamedId {
    const char *name;
    int id;
};
constexpr NamedId kNamedIds[] = {
    VELORITH_NAMED_ID(firstNameEdit),  VELORITH_NAMED_ID(surnameEdit),     VELORITH_NAMED_ID(calculateButton),
    VELORITH_NAMED_ID(numberTextView), VELORITH_NAMED_ID(instructionView), VELORITH_NAMED_ID(makerLink),
};
#undef VELORITH_NAMED_ID

std::string ControlIds()
{
    Json json;
    json.Open('{');
    for (const NamedId &named : kNamedIds) {
        json.Key(named.name);
        json.Int(named.id);
    }
    json.Close('}');
    return json.Text();
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    std::string out;
    if (argc == 1) {
        out = State();
    } else if (argc == 2 && std::wcscmp(argv[1], L"--ids") == 0) {
        out = ControlIds();
    } else {
        std::fputs("usage: window_probe.exe [--ids]\n", stderr);
        return 2;
    }
    out += '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
    return 0;
}
