#include "main_window.h"

#include "calc/name_number.h"
#include "data_folder.h"
#include "number_texts.h"

namespace velorith {

void PrepareContentPanel(ContentPanelView &panel, const std::filesystem::path &dataFolder)
{
    panel.NavigatePageView(InstructionPagePath(dataFolder));
    ShowInstructionPage(panel);
}

void ShowInstructionPage(ContentPanelView &panel)
{
    panel.SetPageViewVisible(true);
    panel.FitPageViewToPanel();
}

void ShowNumberText(ContentPanelView &panel, const std::filesystem::path &dataFolder, int number)
{
    panel.FitAndShowTextView();
    // Read whole before the view is touched: a text that fails to load
    // leaves the view as it was.
    panel.ReplaceText(LoadNumberText(dataFolder, number));
    panel.SetPageViewVisible(false);
    panel.NameTextView(NumberTextName(number));
}

int Calculate(ContentPanelView &panel, const std::filesystem::path &dataFolder, std::string_view firstName,
              std::string_view surname)
{
    const int number = NameNumber(firstName, surname);
    if (HasText(number))
        ShowNumberText(panel, dataFolder, number);
    return number;
}

} // namespace velorith
