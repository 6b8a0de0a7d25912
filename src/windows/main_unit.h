#pragma once
// The main window: the two name fields and the Calculate button on a green
// strip at the top, and below it the content panel, which shows the
// instruction page in the browser until a calculation covers it with the
// number's text in the rich text view. What it says and does is the program
// model's (model/); this class draws it and takes input.
//
// The controls keep their stored names (Edit1, BitBtn1 …); the handlers
// are named after them and run through the guard, so a failure ends up in
// the error box.

#include "fonts.h"
#include "form.h"
#include "layout.h"
#include "web_browser.h"

#include <memory>

namespace velorith::win {

class WinContentPanel;

class TYouNameAndPlanet final : public Form {
public:
    // Sets YouNameAndPlanet, creates the window with its controls, hidden,
    // and runs FormCreate.
    TYouNameAndPlanet();
    ~TYouNameAndPlanet() override;

    // Runs once while the window is created: the instruction page, and the
    // browser fitted to the panel.
    void FormCreate();
    // "Рассчитать": the name number of the two fields, and its text.
    void BitBtn1Click();
    // "о программе": the About dialog, modally.
    void AboutButtonClick();
    // The text of `number` in the rich text view, over the instruction page.
    void ShowNumberText(int number);

    bool PreTranslateMessage(MSG &message) override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateControls();
    void ApplyDpi(int dpi);
    void FitLabelsToCaptions();
    void PlaceOnScreen();
    void LoadPlaceholderText();
    WinContentPanel Panel();

    Layout m_layout;
    Font m_tahoma11;
    Font m_tahoma11Bold;
    Font m_tahoma9;
    HICON m_icon = nullptr;
    HICON m_smallIcon = nullptr;
    HACCEL m_accelerators = nullptr;

    HWND InputPanel = nullptr;
    HWND Label1 = nullptr;
    HWND Edit1 = nullptr;
    HWND senameLabel = nullptr;
    HWND Edit2 = nullptr;
    HWND BitBtn1 = nullptr;
    HWND AboutButton = nullptr;
    HWND MainPanel = nullptr;
    HWND RichEdit1Name = nullptr;
    HWND RichEdit1 = nullptr;
    HWND WebBrowserName = nullptr;
    HWND WebBrowserView = nullptr;
    std::unique_ptr<WebBrowser> m_browser;
};

// The single main window, from its creation to exit.
extern TYouNameAndPlanet *YouNameAndPlanet;

} // namespace velorith::win
