#include "about_unit.h"

#include "application.h"
#include "control_ids.h"
#include "controls.h"
#include "guard.h"
#include "model/about_dialog.h"
#include "picture.h"
#include "program_texts.h"
#include "resource_ids.h"
#include "stored_data.h"
#include "text_utf.h"
#include "window_placement.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

namespace velorith::win {

TAbout *About = nullptr;

namespace {

// The dialog's client size (kForm) and each control's stored rectangle.
namespace layout = forms::about;
// A dialog border that cannot be resized; on the title bar the system menu
// and its close button only.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr COLORREF kMoneyGreen = RGB(192, 220, 192);

// The bevel is a line along its bottom edge.
constexpr int kBevelLine = 2;
constexpr StoredRect kBevelLineRect{layout::kBevel1.left, layout::kBevel1.top + layout::kBevel1.height - kBevelLine,
                                    layout::kBevel1.width, kBevelLine};

HBRUSH MoneyGreenBrush()
{
    static const HBRUSH brush = CreateSolidBrush(kMoneyGreen);
    return brush;
}

void Open(HWND owner, const std::wstring &address)
{
    // Empty strings, not null ones, for the parameters and the folder; what
    // the shell makes of it is not looked at.
    ShellExecuteW(owner, L"open", address.c_str(), L"", L"", SW_SHOWNORMAL);
}

// A link of fixed size with centred text is as wide as its caption needs,
// kept centred where it is stored and within [left, right): so it shows
// the caption whole where the stored width is too small for it.
StoredRect Centred(const StoredRect &stored, int needed, int left, int right)
{
    const int twiceCentre = 2 * stored.left + stored.width;
    const int room = std::min(twiceCentre - 2 * left, 2 * right - twiceCentre);
    const int width = std::min(needed, room);
    return StoredRect{(twiceCentre - width) / 2, stored.top, width, stored.height};
}

} // namespace

TAbout::TAbout()
{
    About = this;
    HWND owner = nullptr;
    if (const Application *application = Application::Instance(); application && application->MainForm())
        owner = application->MainForm()->Handle();
    const std::wstring caption = Widen(texts::kAboutCaption);
    CreateFormWindow(L"TAbout", caption.c_str(), kStyle, kExStyle, owner, MoneyGreenBrush(), nullptr, nullptr,
                     RECT{0, 0, layout::kForm.width, layout::kForm.height});
    CreateControls();
    ApplyDpi(DpiOf(Handle()));
    RunGuarded([this] { FormCreate(); });
}

TAbout::~TAbout()
{
    if (About == this)
        About = nullptr;
    if (HWND window = Handle())
        DestroyWindow(window);
    if (m_picture)
        DeleteObject(m_picture);
}

void TAbout::CreateControls()
{
    HWND dialog = Handle();
    Image1 = CreateLabel(dialog, ids::Image1, L"", SS_BITMAP);
    // The maker's address, fixed when the program is built.
    L3 = CreateLink(dialog, ids::L3, Widen(MakerLinkCaption()).c_str(), kMoneyGreen);
    L2 = CreateLabel(dialog, ids::L2, L"L2", SS_CENTER);
    l4 = CreateLink(dialog, ids::l4, Widen(texts::kNewVersionLink).c_str(), kMoneyGreen);
    l5 = CreateLabel(dialog, ids::l5, L" ", SS_CENTER);
    Bevel1 = CreateLabel(dialog, ids::Bevel1, L"", SS_ETCHEDHORZ);
    L1 = CreateLabel(dialog, ids::L1, L"L1", SS_CENTER);
    m_layout.Place(Image1, layout::kImage1);
    m_layout.Place(L3, layout::kL3);
    m_layout.Place(L2, layout::kL2);
    m_layout.Place(l4, layout::kl4);
    m_layout.Place(l5, layout::kl5);
    m_layout.Place(Bevel1, kBevelLineRect);
    m_layout.Place(L1, layout::kL1);
}

void TAbout::ApplyDpi(int dpi)
{
    m_layout.SetDpi(dpi);
    m_tahoma11 = Font(FontStyle{11}, dpi);
    m_tahoma11Bold = Font(FontStyle{11, true}, dpi);
    m_tahoma11Underlined = Font(FontStyle{11, false, true}, dpi);
    m_tahoma9 = Font(FontStyle{9}, dpi);
    SetFont(L3, m_tahoma11Underlined);
    SetFont(l4, m_tahoma11Underlined);
    SetFont(L2, m_tahoma11Bold);
    SetFont(l5, m_tahoma11);
    SetFont(L1, m_tahoma9);

    if (m_picture)
        ShowPicture();
    SizeForClient(Handle(), layout::kForm.width, layout::kForm.height, dpi);
    m_layout.Apply();
    PlaceLinks();
}

void TAbout::ShowPicture()
{
    // The picture at its own size, from the top-left corner, not stretched.
    if (HBITMAP picture = DecodePicture(StoredData(VELORITH_RES_ABOUT_PICTURE), m_layout.Dpi())) {
        SendMessageW(Image1, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
        if (m_picture)
            DeleteObject(m_picture);
        m_picture = picture;
    }
}

void TAbout::PlaceLinks()
{
    const int dpi = m_layout.Dpi();
    // In stored pixels, rounded up.
    auto stored = [dpi](LONG pixels) { return static_cast<int>((pixels * kLayoutDpi + dpi - 1) / dpi); };
    // L3 beside the picture, centred; l4 from where it is stored, sized to
    // its caption.
    const int besidePicture = layout::kImage1.left + layout::kImage1.width;
    m_layout.Place(L3, Centred(layout::kL3, stored(LinkIdealSize(L3).cx), besidePicture, layout::kForm.width));
    const int fourthWidth = std::min(stored(LinkIdealSize(l4).cx), layout::kForm.width - layout::kl4.left);
    m_layout.Place(l4, StoredRect{layout::kl4.left, layout::kl4.top, fourthWidth, layout::kl4.height});
}

void TAbout::FormCreate()
{
    const AboutCaptions captions = AboutFormCaptions();
    SetWindowTextW(L1, LabelCaption(captions.sourceNote).c_str());
    SetWindowTextW(L2, LabelCaption(captions.product).c_str());
    SetWindowTextW(l5, LabelCaption(captions.useNote).c_str());
}

void TAbout::L3Click()
{
    Open(Handle(), LinkCaption(L3));
}

void TAbout::l4Click()
{
    Open(Handle(), Widen(NewVersionAddress()));
}

void TAbout::PlaceOverOwner()
{
    HWND owner = GetWindow(Handle(), GW_OWNER);
    if (!owner || !IsWindowVisible(owner))
        return;
    // Laid out for the owner's monitor before it goes there.
    if (const int dpi = DpiOf(owner); dpi != m_layout.Dpi())
        ApplyDpi(dpi);
    RECT ownerRect{};
    RECT own{};
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(Handle(), &own);
    const LONG width = own.right - own.left;
    const LONG height = own.bottom - own.top;
    const POINT corner{(ownerRect.left + ownerRect.right - width) / 2, (ownerRect.top + ownerRect.bottom - height) / 2};
    MoveOntoScreen(Handle(), corner);
}

void TAbout::ShowModal()
{
    HWND dialog = Handle();
    if (!dialog || IsWindowVisible(dialog))
        return;
    HWND owner = GetWindow(dialog, GW_OWNER);
    PlaceOverOwner();
    // Decoded when first shown, not at start: the imaging component takes
    // a while to load, and most runs never open the dialog.
    if (!m_picture)
        ShowPicture();
    // The keyboard starts on the first link, whichever had it last time.
    m_lastFocus = L3;
    if (owner)
        EnableWindow(owner, FALSE);
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    if (Application *application = Application::Instance())
        application->RunWhileShown(dialog);
    if (owner && IsWindow(owner))
        EnableWindow(owner, TRUE);
}

void TAbout::Close()
{
    // The owner is enabled first, so that it, not another program, becomes
    // the active window once the dialog is hidden.
    if (HWND owner = GetWindow(Handle(), GW_OWNER))
        EnableWindow(owner, TRUE);
    ShowWindow(Handle(), SW_HIDE);
}

bool TAbout::Escape()
{
    Close();
    return true;
}

LRESULT TAbout::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // Hidden, never destroyed before the program ends.
        Close();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == kLinkActivated) {
            if (LOWORD(wParam) == ids::L3)
                L3Click();
            else if (LOWORD(wParam) == ids::l4)
                l4Click();
        }
        return 0;
    case WM_NOTIFY: {
        const auto &header = *reinterpret_cast<const NMHDR *>(lParam);
        if (header.code == NM_CLICK || header.code == NM_RETURN) {
            if (header.idFrom == ids::L3)
                L3Click();
            else if (header.idFrom == ids::l4)
                l4Click();
        }
        return 0;
    }
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, kMoneyGreen);
        return reinterpret_cast<LRESULT>(MoneyGreenBrush());
    }
    case WM_ACTIVATE:
        if (KeepFocusOnActivate(Handle(), wParam, m_lastFocus, L3))
            return 0;
        break;
    case WM_DPICHANGED:
        ApplyDpi(MoveForNewDpi(Handle(), wParam, lParam));
        return 0;
    default:
        break;
    }
    return Form::HandleMessage(message, wParam, lParam);
}

} // namespace velorith::win
