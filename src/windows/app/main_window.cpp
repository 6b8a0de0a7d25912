#include "main_window.h"

#include "about_dialog.h"
#include "windows/platform/application.h"
#include "content_panel.h"
#include "control_ids.h"
#include "windows/platform/controls.h"
#include "windows/platform/field_text.h"
#include "windows/platform/guard.h"
#include "windows/platform/look.h"
#include "model/main_window.h"
#include "model/number_texts.h"
#include "program_texts.h"
#include "resource_ids.h"
#include "windows/platform/stored_data.h"
#include "windows/platform/text_utf.h"
#include "windows/platform/window_placement.h"

#include <algorithm>
#include <string_view>

namespace velorith::win {

namespace {

// Where the window is first placed and its client size (kForm), and each
// control's stored rectangle, relative to its parent.
namespace layout = forms::main_window;
// A single fixed border: system menu, minimise and close; no maximise.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

constexpr COLORREF kStripColor = ColorRef(look::colors::kStrip);
constexpr COLORREF kLinkColor = ColorRef(look::colors::kLink);


HICON LoadProgramIcon(int size)
{
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(VELORITH_RES_ICON),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

} // namespace

MainWindow::MainWindow()
{
    m_icon = LoadProgramIcon(GetSystemMetrics(SM_CXICON));
    m_smallIcon = LoadProgramIcon(GetSystemMetrics(SM_CXSMICON));
    const std::wstring caption = Widen(texts::kMainWindowCaption);
    CreateFormWindow(L"MainWindow", caption.c_str(), kStyle, kExStyle, nullptr,
                     reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), m_icon, m_smallIcon,
                     RECT{layout::kForm.left, layout::kForm.top, layout::kForm.left + layout::kForm.width,
                          layout::kForm.top + layout::kForm.height});
    ACCEL f1{FVIRTKEY, VK_F1, ids::showAboutCommand};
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
    // rest of ShowInstructionPage is skipped and the window is made all the
    // same.
    RunGuarded([this] { ShowInstructionPage(); });

    // People start by typing the first name.
    m_lastFocus = m_firstNameEdit;
}

MainWindow::~MainWindow()
{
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

void MainWindow::CreateControls()
{
    HWND window = Handle();
    // Created in tab order: the content panel first (the number's text view,
    // then the instruction page's, which the text view lies over), then the strip (the fields,
    // the Calculate button). Each view and field comes right after the
    // label that names it, where screen readers look for its name.
    m_contentPanel = CreatePanel(window, ids::contentPanel, GetSysColor(COLOR_WINDOW), true);
    m_numberTextViewName =
        CreateLabel(m_contentPanel, ids::numberTextViewName, Widen(NumberTextName(0)).c_str(), SS_LEFT, false);
    m_numberTextView = CreateTextView(m_contentPanel, ids::numberTextView, false);
    m_instructionViewName =
        CreateLabel(m_contentPanel, ids::instructionViewName, Widen(texts::kInstructionName).c_str(), SS_LEFT, false);
    m_instructionView = CreateTextView(m_contentPanel, ids::instructionView, true);
    m_instructionPage = std::make_unique<HtmlView>(m_instructionView);
    PrepareRichEdit(m_numberTextView, GetSysColor(COLOR_INFOBK));
    PrepareRichEdit(m_instructionView, GetSysColor(COLOR_WINDOW));

    m_inputPanel = CreatePanel(window, ids::inputPanel, kStripColor, true);
    m_firstNameLabel = CreateLabel(m_inputPanel, ids::firstNameLabel, Widen(texts::kFirstNameLabel).c_str());
    m_firstNameEdit =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0,
                        m_inputPanel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ids::firstNameEdit)),
                        GetModuleHandleW(nullptr), nullptr);
    m_surnameLabel = CreateLabel(m_inputPanel, ids::surnameLabel, Widen(texts::kSurnameLabel).c_str());
    m_surnameEdit =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0,
                        m_inputPanel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ids::surnameEdit)),
                        GetModuleHandleW(nullptr), nullptr);
    // No length limit of their own: as much as the control can hold.
    SendMessageW(m_firstNameEdit, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(m_surnameEdit, EM_SETLIMITTEXT, 0, 0);
    m_calculateButton =
        CreateColouredButton(m_inputPanel, ids::calculateButton, Widen(texts::kCalculateButton).c_str());
    m_aboutButton = CreateFlatButton(m_inputPanel, ids::aboutButton, Widen(texts::kAboutButton).c_str());

    m_layout.Place(m_contentPanel, layout::kContentPanel);
    m_layout.Place(m_numberTextView, layout::kNumberTextView);
    m_layout.Place(m_instructionView, layout::kInstructionView);
    m_layout.Place(m_inputPanel, layout::kInputPanel);
    m_layout.Place(m_firstNameLabel, layout::kFirstNameLabel);
    m_layout.Place(m_firstNameEdit, layout::kFirstNameEdit);
    m_layout.Place(m_surnameLabel, layout::kSurnameLabel);
    m_layout.Place(m_surnameEdit, layout::kSurnameEdit);
    m_layout.Place(m_calculateButton, layout::kCalculateButton);
    m_layout.Place(m_aboutButton, layout::kAboutButton);
}

void MainWindow::ApplyDpi(int dpi)
{
    m_layout.SetDpi(dpi);
    m_textFont = Font(look::fonts::kText, dpi);
    m_strongFont = Font(look::fonts::kStrong, dpi);
    m_smallFont = Font(look::fonts::kSmall, dpi);
    for (HWND control : {m_firstNameLabel, m_firstNameEdit, m_surnameLabel, m_surnameEdit})
        SetFont(control, m_textFont);
    SetFont(m_calculateButton, m_strongFont);
    SetFont(m_aboutButton, m_smallFont);
    ScaleTextView(m_numberTextView, dpi);
    ScaleTextView(m_instructionView, dpi);

    SizeForClient(Handle(), layout::kForm.width, layout::kForm.height, dpi);
    m_layout.Apply();
    FitLabelsToCaptions();
}

void MainWindow::FitLabelsToCaptions()
{
    // The labels are as wide as their captions in Tahoma. Where the stand-in
    // for Tahoma runs wider, a label grows to the right instead of cutting
    // its caption off.
    for (HWND label : {m_firstNameLabel, m_surnameLabel}) {
        const std::wstring caption = WindowText(label);
        const SIZE needed = TextExtent(label, m_textFont.Get(), caption.c_str());
        RECT rect{};
        GetWindowRect(label, &rect);
        if (needed.cx > rect.right - rect.left)
            SetWindowPos(label, nullptr, 0, 0, needed.cx, rect.bottom - rect.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void MainWindow::PlaceOnScreen()
{
    // The stored place where the window fits on its monitor; moved onto
    // the monitor's free area where it would not.
    MoveOntoScreen(Handle(), POINT{layout::kForm.left, layout::kForm.top});
}

void MainWindow::LoadPlaceholderText()
{
    // The view holds a text for number 1 until the first one is loaded; it
    // is seen only when that first load fails.
    const std::string_view stored = StoredData(VELORITH_RES_PLACEHOLDER);
    if (!stored.empty())
        ReplaceRichEditContent(m_numberTextView, NumberTextLook(), ReadPlaceholderText(stored));
}

ContentPanel MainWindow::Panel()
{
    return ContentPanel(m_layout, ContentPanelControls{m_contentPanel, m_instructionPage.get(), m_instructionView,
                                                          m_numberTextView, m_numberTextViewName});
}

void MainWindow::ShowInstructionPage()
{
    ContentPanel panel = Panel();
    PrepareContentPanel(panel, DataFolder());
}

void MainWindow::Calculate()
{
    ContentPanel panel = Panel();
    velorith::Calculate(panel, DataFolder(), FieldToCp1251(m_firstNameEdit), FieldToCp1251(m_surnameEdit));
}

void MainWindow::ShowNumberText(int number)
{
    ContentPanel panel = Panel();
    velorith::ShowNumberText(panel, DataFolder(), number);
}

void MainWindow::ShowAbout()
{
    // The application object owns the one About dialog, made once this
    // window is on screen.
    if (const Application *application = Application::Instance()) {
        if (AboutDialog *about = application->FindForm<AboutDialog>())
            about->ShowModal();
    }
}

bool MainWindow::PreTranslateMessage(MSG &message)
{
    // F1, the key for help and About, presses «о программе», which takes
    // no focus and so cannot be reached with Tab.
    if (m_accelerators && TranslateAcceleratorW(Handle(), m_accelerators, &message))
        return true;
    return Form::PreTranslateMessage(message);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case ids::calculateButton:
            if (HIWORD(wParam) == BN_CLICKED)
                Calculate();
            return 0;
        case ids::aboutButton:
            if (HIWORD(wParam) == BN_CLICKED)
                ShowAbout();
            return 0;
        case ids::showAboutCommand:
            ShowAbout();
            return 0;
        default:
            return 0;
        }
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (item.hwndItem == m_calculateButton)
            DrawColouredButton(item, kLinkColor);
        else if (item.hwndItem == m_aboutButton)
            DrawFlatButton(item, kStripColor);
        return TRUE;
    }
    case WM_ACTIVATE:
        if (KeepFocusOnActivate(Handle(), wParam, m_lastFocus, m_firstNameEdit))
            return 0;
        break;
    case WM_SETFOCUS:
        if (m_lastFocus && IsWindow(m_lastFocus) && IsWindowVisible(m_lastFocus))
            SetFocus(m_lastFocus);
        else
            SetFocus(m_firstNameEdit);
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
