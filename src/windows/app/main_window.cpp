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
    m_lastFocus = firstNameEdit;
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
    contentPanel = CreatePanel(window, ids::contentPanel, GetSysColor(COLOR_WINDOW), true);
    numberTextViewName =
        CreateLabel(contentPanel, ids::numberTextViewName, Widen(NumberTextName(0)).c_str(), SS_LEFT, false);
    numberTextView = CreateTextView(contentPanel, ids::numberTextView, false);
    instructionViewName =
        CreateLabel(contentPanel, ids::instructionViewName, Widen(texts::kInstructionName).c_str(), SS_LEFT, false);
    instructionView = CreateTextView(contentPanel, ids::instructionView, true);
    m_instructionPage = std::make_unique<HtmlView>(instructionView);
    PrepareRichEdit(numberTextView, GetSysColor(COLOR_INFOBK));
    PrepareRichEdit(instructionView, GetSysColor(COLOR_WINDOW));

    inputPanel = CreatePanel(window, ids::inputPanel, kStripColor, true);
    firstNameLabel = CreateLabel(inputPanel, ids::firstNameLabel, Widen(texts::kFirstNameLabel).c_str());
    firstNameEdit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                    0, 0, 0, 0, inputPanel,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(ids::firstNameEdit)),
                                    GetModuleHandleW(nullptr), nullptr);
    surnameLabel = CreateLabel(inputPanel, ids::surnameLabel, Widen(texts::kSurnameLabel).c_str());
    surnameEdit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                  0, 0, 0, 0, inputPanel,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(ids::surnameEdit)),
                                  GetModuleHandleW(nullptr), nullptr);
    // No length limit of their own: as much as the control can hold.
    SendMessageW(firstNameEdit, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(surnameEdit, EM_SETLIMITTEXT, 0, 0);
    calculateButton =
        CreateColouredButton(inputPanel, ids::calculateButton, Widen(texts::kCalculateButton).c_str());
    aboutButton = CreateFlatButton(inputPanel, ids::aboutButton, Widen(texts::kAboutButton).c_str());

    m_layout.Place(contentPanel, layout::kContentPanel);
    m_layout.Place(numberTextView, layout::kNumberTextView);
    m_layout.Place(instructionView, layout::kInstructionView);
    m_layout.Place(inputPanel, layout::kInputPanel);
    m_layout.Place(firstNameLabel, layout::kFirstNameLabel);
    m_layout.Place(firstNameEdit, layout::kFirstNameEdit);
    m_layout.Place(surnameLabel, layout::kSurnameLabel);
    m_layout.Place(surnameEdit, layout::kSurnameEdit);
    m_layout.Place(calculateButton, layout::kCalculateButton);
    m_layout.Place(aboutButton, layout::kAboutButton);
}

void MainWindow::ApplyDpi(int dpi)
{
    m_layout.SetDpi(dpi);
    m_textFont = Font(look::fonts::kText, dpi);
    m_strongFont = Font(look::fonts::kStrong, dpi);
    m_smallFont = Font(look::fonts::kSmall, dpi);
    for (HWND control : {firstNameLabel, firstNameEdit, surnameLabel, surnameEdit})
        SetFont(control, m_textFont);
    SetFont(calculateButton, m_strongFont);
    SetFont(aboutButton, m_smallFont);
    ScaleTextView(numberTextView, dpi);
    ScaleTextView(instructionView, dpi);

    SizeForClient(Handle(), layout::kForm.width, layout::kForm.height, dpi);
    m_layout.Apply();
    FitLabelsToCaptions();
}

void MainWindow::FitLabelsToCaptions()
{
    // The labels are as wide as their captions in Tahoma. Where the stand-in
    // for Tahoma runs wider, a label grows to the right instead of cutting
    // its caption off.
    for (HWND label : {firstNameLabel, surnameLabel}) {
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
        ReplaceRichEditContent(numberTextView, NumberTextLook(), ReadPlaceholderText(stored));
}

WinContentPanel MainWindow::Panel()
{
    return WinContentPanel(m_layout, ContentPanelControls{contentPanel, m_instructionPage.get(), instructionView,
                                                          numberTextView, numberTextViewName});
}

void MainWindow::ShowInstructionPage()
{
    WinContentPanel panel = Panel();
    PrepareContentPanel(panel, DataFolder());
}

void MainWindow::Calculate()
{
    WinContentPanel panel = Panel();
    velorith::Calculate(panel, DataFolder(), FieldToCp1251(firstNameEdit), FieldToCp1251(surnameEdit));
}

void MainWindow::ShowNumberText(int number)
{
    WinContentPanel panel = Panel();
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
        if (item.hwndItem == calculateButton)
            DrawColouredButton(item, kLinkColor);
        else if (item.hwndItem == aboutButton)
            DrawFlatButton(item, kStripColor);
        return TRUE;
    }
    case WM_ACTIVATE:
        if (KeepFocusOnActivate(Handle(), wParam, m_lastFocus, firstNameEdit))
            return 0;
        break;
    case WM_SETFOCUS:
        if (m_lastFocus && IsWindow(m_lastFocus) && IsWindowVisible(m_lastFocus))
            SetFocus(m_lastFocus);
        else
            SetFocus(firstNameEdit);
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
