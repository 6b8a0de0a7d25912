#include "main_unit.h"

#include "about_unit.h"
#include "application.h"
#include "content_panel.h"
#include "control_ids.h"
#include "controls.h"
#include "field_text.h"
#include "guard.h"
#include "model/main_window.h"
#include "model/number_texts.h"
#include "program_texts.h"
#include "resource_ids.h"
#include "stored_data.h"
#include "text_utf.h"
#include "window_placement.h"

#include <algorithm>
#include <string_view>

namespace velorith::win {

TYouNameAndPlanet *YouNameAndPlanet = nullptr;

namespace {

// Where the window is first placed and its client size (kForm), and each
// control's stored rectangle, relative to its parent.
namespace layout = forms::main_window;
// A single fixed border: system menu, minimise and close; no maximise.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

constexpr COLORREF kMoneyGreen = RGB(192, 220, 192);
constexpr COLORREF kCalculateBlue = RGB(0, 0, 255);


HICON LoadProgramIcon(int size)
{
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(VELORITH_RES_ICON),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

} // namespace

TYouNameAndPlanet::TYouNameAndPlanet()
{
    // Set before anything else runs, so that what runs during the creation
    // (a failure's box) finds the window.
    YouNameAndPlanet = this;

    m_icon = LoadProgramIcon(GetSystemMetrics(SM_CXICON));
    m_smallIcon = LoadProgramIcon(GetSystemMetrics(SM_CXSMICON));
    const std::wstring caption = Widen(texts::kMainWindowCaption);
    CreateFormWindow(L"TYouNameAndPlanet", caption.c_str(), kStyle, kExStyle, nullptr,
                     reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), m_icon, m_smallIcon,
                     RECT{layout::kForm.left, layout::kForm.top, layout::kForm.left + layout::kForm.width,
                          layout::kForm.top + layout::kForm.height});
    ACCEL f1{FVIRTKEY, VK_F1, ids::AboutCommand};
    m_accelerators = CreateAcceleratorTableW(&f1, 1);

    CreateControls();
    ApplyDpi(DpiOf(Handle()));
    PlaceOnScreen();
    // The hidden view's text is not needed for the first sight of the window.
    if (Application *application = Application::Instance())
        application->WhenShown([this] { LoadPlaceholderText(); });
    else
        LoadPlaceholderText();

    // A failure here is reported while the window is being created; the
    // rest of FormCreate is skipped and the window is made all the same.
    RunGuarded([this] { FormCreate(); });

    // People start by typing the first name.
    m_lastFocus = Edit1;
}

TYouNameAndPlanet::~TYouNameAndPlanet()
{
    if (YouNameAndPlanet == this)
        YouNameAndPlanet = nullptr;
    if (m_accelerators)
        DestroyAcceleratorTable(m_accelerators);
    // The icons go once the window that shows them is gone.
    if (HWND window = Handle())
        DestroyWindow(window);
    if (m_icon)
        DestroyIcon(m_icon);
    if (m_smallIcon)
        DestroyIcon(m_smallIcon);
}

void TYouNameAndPlanet::CreateControls()
{
    HWND window = Handle();
    // Created in tab order: the content panel first (the text view, then
    // the browser, which the view lies over), then the strip (the fields,
    // the Calculate button). Each view and field comes right after the
    // label that names it, where screen readers look for its name.
    MainPanel = CreatePanel(window, ids::MainPanel, GetSysColor(COLOR_WINDOW), true);
    RichEdit1Name = CreateLabel(MainPanel, ids::RichEdit1Name, Widen(NumberTextName(0)).c_str(), SS_LEFT, false);
    RichEdit1 = CreateTextView(MainPanel, ids::RichEdit1, false);
    WebBrowserName = CreateLabel(MainPanel, ids::WebBrowserName, Widen(texts::kInstructionName).c_str(), SS_LEFT, false);
    WebBrowserView = CreateTextView(MainPanel, ids::WebBrowser, true);
    m_browser = std::make_unique<WebBrowser>(WebBrowserView);
    PrepareRichEdit(RichEdit1, GetSysColor(COLOR_INFOBK));
    PrepareRichEdit(WebBrowserView, GetSysColor(COLOR_WINDOW));

    InputPanel = CreatePanel(window, ids::InputPanel, kMoneyGreen, true);
    Label1 = CreateLabel(InputPanel, ids::Label1, Widen(texts::kFirstNameLabel).c_str());
    Edit1 = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0,
                            0, 0, 0, InputPanel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ids::Edit1)),
                            GetModuleHandleW(nullptr), nullptr);
    senameLabel = CreateLabel(InputPanel, ids::senameLabel, Widen(texts::kSurnameLabel).c_str());
    Edit2 = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0,
                            0, 0, 0, InputPanel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ids::Edit2)),
                            GetModuleHandleW(nullptr), nullptr);
    // No length limit of their own: as much as the control can hold.
    SendMessageW(Edit1, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(Edit2, EM_SETLIMITTEXT, 0, 0);
    BitBtn1 = CreateColouredButton(InputPanel, ids::BitBtn1, Widen(texts::kCalculateButton).c_str());
    AboutButton = CreateFlatButton(InputPanel, ids::AboutButton, Widen(texts::kAboutButton).c_str());

    m_layout.Place(MainPanel, layout::kContentPanel);
    m_layout.Place(RichEdit1, layout::kNumberTextView);
    m_layout.Place(WebBrowserView, layout::kInstructionView);
    m_layout.Place(InputPanel, layout::kInputPanel);
    m_layout.Place(Label1, layout::kFirstNameLabel);
    m_layout.Place(Edit1, layout::kFirstNameEdit);
    m_layout.Place(senameLabel, layout::kSurnameLabel);
    m_layout.Place(Edit2, layout::kSurnameEdit);
    m_layout.Place(BitBtn1, layout::kCalculateButton);
    m_layout.Place(AboutButton, layout::kAboutButton);
}

void TYouNameAndPlanet::ApplyDpi(int dpi)
{
    m_layout.SetDpi(dpi);
    m_tahoma11 = Font(FontStyle{11}, dpi);
    m_tahoma11Bold = Font(FontStyle{11, true}, dpi);
    m_tahoma9 = Font(FontStyle{9}, dpi);
    for (HWND control : {Label1, Edit1, senameLabel, Edit2})
        SetFont(control, m_tahoma11);
    SetFont(BitBtn1, m_tahoma11Bold);
    SetFont(AboutButton, m_tahoma9);
    ScaleTextView(RichEdit1, dpi);
    ScaleTextView(WebBrowserView, dpi);

    SizeForClient(Handle(), layout::kForm.width, layout::kForm.height, dpi);
    m_layout.Apply();
    FitLabelsToCaptions();
}

void TYouNameAndPlanet::FitLabelsToCaptions()
{
    // The labels are as wide as their captions in Tahoma. Where the stand-in
    // for Tahoma runs wider, a label grows to the right instead of cutting
    // its caption off.
    for (HWND label : {Label1, senameLabel}) {
        const std::wstring caption = WindowText(label);
        const SIZE needed = TextExtent(label, m_tahoma11.Get(), caption.c_str());
        RECT rect{};
        GetWindowRect(label, &rect);
        if (needed.cx > rect.right - rect.left)
            SetWindowPos(label, nullptr, 0, 0, needed.cx, rect.bottom - rect.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TYouNameAndPlanet::PlaceOnScreen()
{
    // The stored place where the window fits on its monitor; moved onto
    // the monitor's free area where it would not.
    MoveOntoScreen(Handle(), POINT{layout::kForm.left, layout::kForm.top});
}

void TYouNameAndPlanet::LoadPlaceholderText()
{
    // The view holds a text for number 1 until the first one is loaded; it
    // is seen only when that first load fails.
    const std::string_view stored = StoredData(VELORITH_RES_PLACEHOLDER);
    if (!stored.empty())
        ReplaceRichEditContent(RichEdit1, NumberTextLook(), ReadPlaceholderText(stored));
}

WinContentPanel TYouNameAndPlanet::Panel()
{
    return WinContentPanel(m_layout,
                           ContentPanelControls{MainPanel, m_browser.get(), WebBrowserView, RichEdit1, RichEdit1Name});
}

void TYouNameAndPlanet::FormCreate()
{
    WinContentPanel panel = Panel();
    PrepareContentPanel(panel, DataFolder());
}

void TYouNameAndPlanet::BitBtn1Click()
{
    WinContentPanel panel = Panel();
    Calculate(panel, DataFolder(), FieldToCp1251(Edit1), FieldToCp1251(Edit2));
}

void TYouNameAndPlanet::ShowNumberText(int number)
{
    WinContentPanel panel = Panel();
    velorith::ShowNumberText(panel, DataFolder(), number);
}

void TYouNameAndPlanet::AboutButtonClick()
{
    if (About)
        About->ShowModal();
}

bool TYouNameAndPlanet::PreTranslateMessage(MSG &message)
{
    // F1, the key for help and About, presses «о программе», which takes
    // no focus and so cannot be reached with Tab.
    if (m_accelerators && TranslateAcceleratorW(Handle(), m_accelerators, &message))
        return true;
    return Form::PreTranslateMessage(message);
}

LRESULT TYouNameAndPlanet::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case ids::BitBtn1:
            if (HIWORD(wParam) == BN_CLICKED)
                BitBtn1Click();
            return 0;
        case ids::AboutButton:
            if (HIWORD(wParam) == BN_CLICKED)
                AboutButtonClick();
            return 0;
        case ids::AboutCommand:
            AboutButtonClick();
            return 0;
        default:
            return 0;
        }
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (item.hwndItem == BitBtn1)
            DrawColouredButton(item, kCalculateBlue);
        else if (item.hwndItem == AboutButton)
            DrawFlatButton(item, kMoneyGreen);
        return TRUE;
    }
    case WM_ACTIVATE:
        if (KeepFocusOnActivate(Handle(), wParam, m_lastFocus, Edit1))
            return 0;
        break;
    case WM_SETFOCUS:
        if (m_lastFocus && IsWindow(m_lastFocus) && IsWindowVisible(m_lastFocus))
            SetFocus(m_lastFocus);
        else
            SetFocus(Edit1);
        return 0;
    case WM_SYSCOMMAND:
        // The size is fixed: a maximise asked for all the same (a double
        // click on the title bar, a tool) is refused.
        if ((wParam & 0xFFF0) == SC_MAXIMIZE)
            return 0;
        break;
    case WM_DPICHANGED:
        ApplyDpi(MoveForNewDpi(Handle(), wParam, lParam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return Form::HandleMessage(message, wParam, lParam);
}

} // namespace velorith::win
