#include "about_unit.h"

#include "application.h"
#include "control_ids.h"
#include "controls.h"
#include "field_text.h"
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
constexpr StoredRect kBevelLineRect{layout::kBevel.left, layout::kBevel.top + layout::kBevel.height - kBevelLine,
                                    layout::kBevel.width, kBevelLine};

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

// A centred caption is `needed` wide about its stored centre moved right by
// half of `growth` (how much the dialog grew), within [left, right).
StoredRect Centred(const StoredRect &stored, int needed, int left, int right, int growth = 0)
{
    const int twiceCentre = 2 * stored.left + stored.width + growth;
    const int room = std::min(twiceCentre - 2 * left, 2 * right - twiceCentre);
    const int width = std::min(needed, room);
    return StoredRect{(twiceCentre - width + 1) / 2, stored.top, width, stored.height};
}

// How much wider than `stored` a centred caption's room in [left, right)
// must be for `needed`: the dialog grows by that much, and the caption's
// centre moves by half of it, so its room grows by all of it.
int Shortfall(const StoredRect &stored, int needed, int left, int right)
{
    const int twiceCentre = 2 * stored.left + stored.width;
    const int room = std::min(twiceCentre - 2 * left, 2 * right - twiceCentre);
    return std::max(0, needed - room);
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
    // Sized to the captions FormCreate gave.
    PlaceCaptions();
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
    m_layout.Place(Image1, layout::kPicture);
    m_layout.Place(L3, layout::kMakerLink);
    m_layout.Place(L2, layout::kProductLabel);
    m_layout.Place(l4, layout::kNewVersionLink);
    m_layout.Place(l5, layout::kUseNoteLabel);
    m_layout.Place(Bevel1, kBevelLineRect);
    m_layout.Place(L1, layout::kSourceNoteLabel);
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
    m_layout.Apply();
    PlaceCaptions();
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

int TAbout::NeededWidth(HWND control, HFONT font) const
{
    // The widest line, in stored pixels, rounded up.
    const std::wstring text = WindowText(control);
    LONG widest = 0;
    if (control == L3 || control == l4) {
        widest = LinkIdealSize(control).cx;
    } else {
        for (std::size_t start = 0; start <= text.size();) {
            std::size_t end = text.find_first_of(L"\r\n", start);
            if (end == std::wstring::npos)
                end = text.size();
            const std::wstring line = text.substr(start, end - start);
            widest = std::max(widest, TextExtent(control, font, line.c_str()).cx);
            start = text.find_first_not_of(L"\r\n", end);
            if (start == std::wstring::npos)
                break;
        }
    }
    const int dpi = m_layout.Dpi();
    return static_cast<int>((widest * kLayoutDpi + dpi - 1) / dpi);
}

void TAbout::PlaceCaptions()
{
    // Each caption as wide as its text; where the stand-in for Tahoma (or
    // the density's rounding) makes a text wider than the dialog has room
    // for, the dialog grows by the shortfall and nothing is cut.
    const int besidePicture = layout::kPicture.left + layout::kPicture.width;
    const int width = layout::kForm.width;
    const int l3 = NeededWidth(L3, m_tahoma11Underlined.Get());
    const int l2 = NeededWidth(L2, m_tahoma11Bold.Get());
    const int fourth = NeededWidth(l4, m_tahoma11Underlined.Get());
    const int fifth = NeededWidth(l5, m_tahoma11.Get());
    const int first = NeededWidth(L1, m_tahoma9.Get());
    const int grow = std::max({Shortfall(layout::kMakerLink, l3, besidePicture, width),
                               Shortfall(layout::kProductLabel, l2, besidePicture, width),
                               layout::kNewVersionLink.left + fourth - width, Shortfall(layout::kUseNoteLabel, fifth, 0, width),
                               Shortfall(layout::kSourceNoteLabel, first, 0, width), 0});
    const int grown = width + grow;
    // A link is as wide as its text, so that only the text opens it; a
    // label keeps at least its stored width.
    auto label = [](const StoredRect &stored, int needed) { return std::max(stored.width, needed); };
    m_layout.Place(L3, Centred(layout::kMakerLink, l3, besidePicture, grown, grow));
    m_layout.Place(L2, Centred(layout::kProductLabel, label(layout::kProductLabel, l2), besidePicture, grown, grow));
    m_layout.Place(l4, StoredRect{layout::kNewVersionLink.left, layout::kNewVersionLink.top, std::min(fourth, grown - layout::kNewVersionLink.left),
                                  layout::kNewVersionLink.height});
    m_layout.Place(l5, Centred(layout::kUseNoteLabel, label(layout::kUseNoteLabel, fifth), 0, grown, grow));
    m_layout.Place(L1, Centred(layout::kSourceNoteLabel, label(layout::kSourceNoteLabel, first), 0, grown, grow));
    m_layout.Place(Bevel1, StoredRect{kBevelLineRect.left, kBevelLineRect.top, kBevelLineRect.width + grow,
                                      kBevelLineRect.height});
    SizeForClient(Handle(), grown, layout::kForm.height, m_layout.Dpi());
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
