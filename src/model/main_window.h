#pragma once
// What the main window does, apart from drawing it. Its content panel shows
// one of two views in the same place: the instruction page in a page view
// from start-up on, and the text of a name number in a rich text view from
// the first calculation that gives one. There is no way back to the
// instruction page but a restart.
//
// A front end hands its panel in as a ContentPanelView and carries out each
// step as told; the order of the steps, what is loaded and what happens on
// a failure are decided here.

#include "text/text_document.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace velorith {

class ContentPanelView {
public:
    virtual ~ContentPanelView() = default;

    // Sends the page view to a page given as a plain file path. What it shows
    // for a missing page is the page view's affair; raising is for a failure
    // of the call itself.
    virtual void NavigatePageView(const std::filesystem::path &page) = 0;
    // The page view's own Visible property (not its window's visibility).
    // On purpose (the program's documented behaviour): the page's window stays shown; screen readers go by this.
    virtual void SetPageViewVisible(bool visible) = 0;
    // Places the page view at the panel's top left, as large as the panel.
    virtual void FitPageViewToPanel() = 0;
    // Places the text view over the whole panel, and shows it.
    virtual void FitAndShowTextView() = 0;
    // Replaces all the text view holds by `text`, in one go.
    virtual void ReplaceText(const TextDocument &text) = 0;
    // What screen readers call the text view.
    virtual void NameTextView(const std::string &name) = 0;
};

// While the window is created: the page view goes to the instruction page of
// `dataFolder`, then is made visible over the panel. When going to the page
// raises, the page view is left where it was stored.
void PrepareContentPanel(ContentPanelView &panel, const std::filesystem::path &dataFolder);

// The page view made visible and fitted over the panel.
void ShowInstructionPage(ContentPanelView &panel);

// The text view fitted and shown, its content replaced by the text of
// `number`, and the page view's Visible set to false. When the text cannot be
// loaded, the view stands fitted and shown with what it held before, the
// page view's Visible keeps its value, and ProgramError goes on to the caller.
void ShowNumberText(ContentPanelView &panel, const std::filesystem::path &dataFolder, int number);

// «Рассчитать»: the name number of the two fields, given as the
// Windows-1251 bytes the calculation counts (calc/name_text.h), and, when
// that number has a text, the text shown. Gives the number; for 0 the panel
// is left as it is.
int Calculate(ContentPanelView &panel, const std::filesystem::path &dataFolder, std::string_view firstName,
              std::string_view surname);

} // namespace velorith
