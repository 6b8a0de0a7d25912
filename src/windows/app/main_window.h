#pragma once
// The main window: the two name fields and the Calculate button on a green
// strip at the top (inputPanel), and below it the content panel
// (contentPanel), which shows the instruction page in its HTML view
// (instructionView) until a calculation covers it with the number's text in
// the rich text view (numberTextView). What it says and does is the program
// model's (model/); this class draws it and takes input.
//
// The controls are named as in the window layout the Qt program is built
// from, and their identifiers (control_ids.h) alike. The handlers run
// through the guard, so a failure ends up in the error box.

#include "windows/platform/fonts.h"
#include "windows/platform/form.h"
#include "windows/platform/html_view.h"
#include "windows/platform/layout.h"

#include <memory>

namespace velorith::win {

class ContentPanel;

class MainWindow final : public Form {
public:
    // Creates the window with its controls, hidden, and shows the
    // instruction page.
    MainWindow();
    ~MainWindow() override;

    // Runs once while the window is created: the instruction page, and its
    // view fitted to the panel.
    void ShowInstructionPage();
    // "Рассчитать": the name number of the two fields, and its text.
    void Calculate();
    // "о программе": the About dialog, modally.
    void ShowAbout();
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
    ContentPanel Panel();

    Layout m_layout;
    Font m_textFont;
    Font m_strongFont;
    Font m_smallFont;
    HICON m_icon = nullptr;
    HICON m_smallIcon = nullptr;
    HACCEL m_accelerators = nullptr;

    HWND m_inputPanel = nullptr;
    HWND m_firstNameLabel = nullptr;
    HWND m_firstNameEdit = nullptr;
    HWND m_surnameLabel = nullptr;
    HWND m_surnameEdit = nullptr;
    HWND m_calculateButton = nullptr;
    HWND m_aboutButton = nullptr;
    HWND m_contentPanel = nullptr;
    HWND m_numberTextViewName = nullptr;
    HWND m_numberTextView = nullptr;
    HWND m_instructionViewName = nullptr;
    HWND m_instructionView = nullptr;
    std::unique_ptr<HtmlView> m_instructionPage;
};

} // namespace velorith::win
