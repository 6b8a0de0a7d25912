#pragma once
// The About dialog: the product's name, the terms on which it may be used,
// where its texts come from, and two links to the maker's site. What it says
// and opens is the program model's (model/about_dialog.h). It is created
// hidden at start, shown modally by the main window's About button and
// hidden again when closed (the title bar's close button, the system menu
// or Esc); its captions are set once, at creation.

#include "fonts.h"
#include "form.h"
#include "layout.h"

namespace velorith::win {

class TAbout final : public Form {
public:
    // Sets About, creates the dialog with its controls, hidden, and runs
    // FormCreate.
    TAbout();
    ~TAbout() override;

    // Runs once while the dialog is created: the captions of L1, L2, l5.
    void FormCreate();
    // Opens the address L3 shows, as it reads at the time of the click.
    void L3Click();
    // Opens the maker's page about new versions.
    void l4Click();

    // Shows the dialog centred over the main window, the keyboard on the
    // first link, and returns when it is closed.
    void ShowModal();

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool Escape() override;

private:
    void CreateControls();
    void ApplyDpi(int dpi);
    void ShowPicture();
    // Places the captions sized to their texts, and sizes the dialog.
    void PlaceCaptions();
    int NeededWidth(HWND control, HFONT font) const;
    void PlaceOverOwner();
    void Close();

    Layout m_layout;
    Font m_tahoma11;
    Font m_tahoma11Bold;
    Font m_tahoma11Underlined;
    Font m_tahoma9;
    HBITMAP m_picture = nullptr;

    HWND Image1 = nullptr;
    HWND L3 = nullptr;
    HWND L2 = nullptr;
    HWND l4 = nullptr;
    HWND l5 = nullptr;
    HWND Bevel1 = nullptr;
    HWND L1 = nullptr;
};

// The single About dialog, from its creation to exit.
extern TAbout *About;

} // namespace velorith::win
