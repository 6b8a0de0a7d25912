#include "about_dialog.h"

#include "windows/platform/application.h"
#include "control_ids.h"
#include "windows/platform/controls.h"
#include "windows/platform/field_text.h"
#include "windows/platform/guard.h"
#include "windows/platform/look.h"
#include "model/about_dialog.h"
#include "model/centred_caption.h"
#include "windows/platform/picture.h"
#include "program_texts.h"
#include "resource_ids.h"
#include "windows/platform/stored_data.h"
#include "windows/platform/system_library.h"
#include "windows/platform/text_utf.h"
#include "windows/platform/window_placement.h"

#include <commctrl.h>

#include <algorithm>

namespace velorith::win {

namespace {

// The dialog's client size (kForm) and each control's stored rectangle.
namespace layout = forms::about;
// A dialog border that cannot be resized; on the title bar the system menu
// and its close button only.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr COLORREF kStripColor = ColorRef(look::colors::kStrip);

// The bevel is a line along its bottom edge.
constexpr int kBevelLine = 2;
constexpr StoredRect kBevelLineRect{layout::kBevel.left, layout::kBevel.top + layout::kBevel.height - kBevelLine,
                                    layout::kBevel.width, kBevelLine};

HBRUSH StripBrush()
{
    static const HBRUSH brush = CreateSolidBrush(kStripColor);
    return brush;
}

void Open(HWND owner, const std::wstring &address)
{
    // The shell, and the libraries it needs in turn, loaded when a link is
    // first opened, from the system folder alone; not imported, so that
    // none of them is looked for beside the program at its start.
    using ShellExecuteFunction = HINSTANCE(WINAPI *)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static const ShellExecuteFunction shellExecute =
        FindFunction<ShellExecuteFunction>(LoadSystemLibrary(L"shell32.dll"), "ShellExecuteW");
    // Empty strings, not null ones, for the parameters and the folder; what
    // the shell makes of it is not looked at.
    if (shellExecute)
        shellExecute(owner, L"open", address.c_str(), L"", L"", SW_SHOWNORMAL);
}

} // namespace

AboutDialog::AboutDialog()
{
    HWND owner = nullptr;
    if (const Application *application = Application::Instance(); application && application->MainForm())
        owner = application->MainForm()->Handle();
    const std::wstring caption = Widen(texts::kAboutCaption);
    CreateFormWindow(L"AboutDialog", caption.c_str(), kStyle, kExStyle, owner, StripBrush(), nullptr, nullptr,
                     RECT{0, 0, layout::kForm.width, layout::kForm.height});
    CreateControls();
    ApplyDpi(DpiOf(Handle()));
    RunGuarded([this] { SetCaptions(); });
    // Sized to the captions SetCaptions gave.
    PlaceCaptions();
}

AboutDialog::~AboutDialog()
{
    if (HWND window = Handle())
        DestroyWindow(window);
    if (m_pictureBitmap)
        DeleteObject(m_pictureBitmap);
}

void AboutDialog::CreateControls()
{
    HWND dialog = Handle();
    m_picture = CreateLabel(dialog, ids::picture, L"", SS_BITMAP);
    // The maker's address, fixed when the program is built.
    m_makerLink = CreateLink(dialog, ids::makerLink, Widen(MakerLinkCaption()).c_str(), kStripColor);
    m_productLabel = CreateLabel(dialog, ids::productLabel, L"productLabel", SS_CENTER);
    m_newVersionLink = CreateLink(dialog, ids::newVersionLink, Widen(texts::kNewVersionLink).c_str(), kStripColor);
    m_useNoteLabel = CreateLabel(dialog, ids::useNoteLabel, L" ", SS_CENTER);
    m_bevel = CreateLabel(dialog, ids::bevel, L"", SS_ETCHEDHORZ);
    m_sourceNoteLabel = CreateLabel(dialog, ids::sourceNoteLabel, L"sourceNoteLabel", SS_CENTER);
    m_layout.Place(m_picture, layout::kPicture);
    m_layout.Place(m_makerLink, layout::kMakerLink);
    m_layout.Place(m_productLabel, layout::kProductLabel);
    m_layout.Place(m_newVersionLink, layout::kNewVersionLink);
    m_layout.Place(m_useNoteLabel, layout::kUseNoteLabel);
    m_layout.Place(m_bevel, kBevelLineRect);
    m_layout.Place(m_sourceNoteLabel, layout::kSourceNoteLabel);
}

void AboutDialog::ApplyDpi(int dpi)
{
    m_layout.SetDpi(dpi);
    m_textFont = Font(look::fonts::kText, dpi);
    m_strongFont = Font(look::fonts::kStrong, dpi);
    m_linkFont = Font(look::fonts::kLink, dpi);
    m_smallFont = Font(look::fonts::kSmall, dpi);
    SetFont(m_makerLink, m_linkFont);
    SetFont(m_newVersionLink, m_linkFont);
    SetFont(m_productLabel, m_strongFont);
    SetFont(m_useNoteLabel, m_textFont);
    SetFont(m_sourceNoteLabel, m_smallFont);

    if (m_pictureBitmap)
        ShowPicture();
    m_layout.Apply();
    PlaceCaptions();
}

void AboutDialog::ShowPicture()
{
    // The picture at its own size, from the top-left corner, not stretched.
    if (HBITMAP decoded = DecodePicture(StoredData(VELORITH_RES_ABOUT_PICTURE), m_layout.Dpi())) {
        SendMessageW(m_picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(decoded));
        if (m_pictureBitmap)
            DeleteObject(m_pictureBitmap);
        m_pictureBitmap = decoded;
    }
}

int AboutDialog::NeededWidth(HWND control, HFONT font) const
{
    // The widest line, in stored pixels, rounded up.
    const std::wstring text = WindowText(control);
    LONG widest = 0;
    if (control == m_makerLink || control == m_newVersionLink) {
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

void AboutDialog::PlaceCaptions()
{
    // Each caption as wide as its text; where the stand-in for Tahoma (or
    // the density's rounding) makes a text wider than the dialog has room
    // for, the dialog grows by the shortfall and nothing is cut.
    const int besidePicture = layout::kPicture.left + layout::kPicture.width;
    const int width = layout::kForm.width;
    const int maker = NeededWidth(m_makerLink, m_linkFont.Get());
    const int product = NeededWidth(m_productLabel, m_strongFont.Get());
    const int newVersion = NeededWidth(m_newVersionLink, m_linkFont.Get());
    const int useNote = NeededWidth(m_useNoteLabel, m_textFont.Get());
    const int sourceNote = NeededWidth(m_sourceNoteLabel, m_smallFont.Get());
    const int grow = std::max({CentredShortfall(layout::kMakerLink, maker, besidePicture, width),
                               CentredShortfall(layout::kProductLabel, product, besidePicture, width),
                               layout::kNewVersionLink.left + newVersion - width,
                               CentredShortfall(layout::kUseNoteLabel, useNote, 0, width),
                               CentredShortfall(layout::kSourceNoteLabel, sourceNote, 0, width), 0});
    const int grown = width + grow;
    // A link is as wide as its text, so that only the text opens it; a
    // label keeps at least its stored width.
    constexpr OddPixel odd = OddPixel::Right;
    m_layout.Place(m_makerLink, CentredCaption(layout::kMakerLink, maker, besidePicture, grown, grow, odd));
    m_layout.Place(m_productLabel, CentredLabel(layout::kProductLabel, product, besidePicture, grown, grow, odd));
    const StoredRect &newVersionRect = layout::kNewVersionLink;
    m_layout.Place(m_newVersionLink, StoredRect{newVersionRect.left, newVersionRect.top,
                                                std::min(newVersion, grown - newVersionRect.left),
                                                newVersionRect.height});
    m_layout.Place(m_useNoteLabel, CentredLabel(layout::kUseNoteLabel, useNote, 0, grown, grow, odd));
    m_layout.Place(m_sourceNoteLabel, CentredLabel(layout::kSourceNoteLabel, sourceNote, 0, grown, grow, odd));
    m_layout.Place(m_bevel, StoredRect{kBevelLineRect.left, kBevelLineRect.top, kBevelLineRect.width + grow,
                                     kBevelLineRect.height});
    SizeForClient(Handle(), grown, layout::kForm.height, m_layout.Dpi());
}

void AboutDialog::SetCaptions()
{
    const AboutCaptions captions = AboutFormCaptions();
    SetWindowTextW(m_sourceNoteLabel, LabelCaption(captions.sourceNote).c_str());
    SetWindowTextW(m_productLabel, LabelCaption(captions.product).c_str());
    SetWindowTextW(m_useNoteLabel, LabelCaption(captions.useNote).c_str());
}

void AboutDialog::OpenMakerSite()
{
    Open(Handle(), LinkCaption(m_makerLink));
}

void AboutDialog::OpenNewVersionPage()
{
    Open(Handle(), Widen(NewVersionAddress()));
}

void AboutDialog::PlaceOverOwner()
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

void AboutDialog::ShowModal()
{
    HWND dialog = Handle();
    if (!dialog || IsWindowVisible(dialog))
        return;
    HWND owner = GetWindow(dialog, GW_OWNER);
    PlaceOverOwner();
    // Decoded when first shown, not at start: the imaging component takes
    // a while to load, and most runs never open the dialog.
    if (!m_pictureBitmap)
        ShowPicture();
    // The keyboard starts on the first link, whichever had it last time.
    m_lastFocus = m_makerLink;
    if (owner)
        EnableWindow(owner, FALSE);
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    if (Application *application = Application::Instance())
        application->RunWhileShown(dialog);
    if (owner && IsWindow(owner))
        EnableWindow(owner, TRUE);
}

void AboutDialog::Close()
{
    // The owner is enabled first, so that it, not another program, becomes
    // the active window once the dialog is hidden.
    if (HWND owner = GetWindow(Handle(), GW_OWNER))
        EnableWindow(owner, TRUE);
    ShowWindow(Handle(), SW_HIDE);
}

bool AboutDialog::Escape()
{
    Close();
    return true;
}

LRESULT AboutDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // Hidden, never destroyed before the program ends.
        Close();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == kLinkActivated) {
            if (LOWORD(wParam) == ids::makerLink)
                OpenMakerSite();
            else if (LOWORD(wParam) == ids::newVersionLink)
                OpenNewVersionPage();
        }
        return 0;
    case WM_NOTIFY: {
        const auto &header = *reinterpret_cast<const NMHDR *>(lParam);
        if (header.code == NM_CLICK || header.code == NM_RETURN) {
            if (header.idFrom == ids::makerLink)
                OpenMakerSite();
            else if (header.idFrom == ids::newVersionLink)
                OpenNewVersionPage();
        }
        return 0;
    }
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, kStripColor);
        return reinterpret_cast<LRESULT>(StripBrush());
    }
    case WM_ACTIVATE:
        if (KeepFocusOnActivate(Handle(), wParam, m_lastFocus, m_makerLink))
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
