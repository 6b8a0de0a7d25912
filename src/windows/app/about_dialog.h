#pragma once
// The About dialog: the product's name, the terms on which it may be used,
// where its texts come from, and two links to the maker's site. What it says
// and opens is the program model's (model/about_dialog.h). It is created
// hidden at start, shown modally by the main window's About button and
// hidden again when closed (the title bar's close button, the system menu
// or Esc); its captions are set once, at creation.

#include "windows/platform/fonts.h"
#include "windows/platform/form.h"
#include "windows/platform/layout.h"

namespace velorith::win {

class AboutDialog final : public Form {
public:
    // Creates the dialog with its controls, hidden, and sets their captions.
    AboutDialog();
    ~AboutDialog() override;

    // Runs once while the dialog is created: the captions of the product's
    // name, the use note and the source note.
    void SetCaptions();
    // Opens the address the maker's link shows, as it reads at the time of
    // the click.
    void OpenMakerSite();
    // Opens the maker's page about new versions.
    void OpenNewVersionPage();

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
    Font m_textFont;
    Font m_strongFont;
    Font m_linkFont;
    Font m_smallFont;
    HBITMAP m_pictureBitmap = nullptr; // what `picture` shows, once decoded

    HWND m_picture = nullptr;
    HWND m_makerLink = nullptr;
    HWND m_productLabel = nullptr;
    HWND m_newVersionLink = nullptr;
    HWND m_useNoteLabel = nullptr;
    HWND m_bevel = nullptr;
    HWND m_sourceNoteLabel = nullptr;
};

} // namespace velorith::win
