#pragma once
// The content panel under the name fields shows one of two views in the same
// place: the instruction page in the browser, from start-up on, and the text
// of a name number in the rich text view, from the first calculation on.
// There is no way back to the instruction page but a restart.

#include <QString>

#include <filesystem>
#include <optional>

class QTextEdit;
class QWidget;

// Where the instruction page and the number texts are: found from the
// program's own folder (see FindDataFolder).
std::filesystem::path DataFolder();

// Makes DataFolder look in another program folder (for tests); nullopt puts
// back the running program's folder.
void SetProgramFolder(std::optional<std::filesystem::path> folder);

// Sends the browser to new_goroskop/instruct.html of the data folder.
void OpenInstructionPage();

// Makes the browser visible (its Visible property) and fits it over the
// whole panel.
void ShowInstructionPage();

// Fits `view` over the panel, shows it, replaces its content by the text of
// `number` (gstxt/gs<number>) and sets the browser's Visible to false. When
// the text cannot be loaded, the view keeps its content, stands fitted and
// shown, the browser's Visible keeps its value, and the load error goes on
// to the caller.
void ShowNumberText(QTextEdit &view, int number);

// What screen readers call the text view: which number's text it shows,
// once it shows one (0: none yet).
QString NumberTextName(int number = 0);

// The browser takes the focus only while it can be seen: while the text
// view lies over it, Tab and Ctrl+Tab pass it by, and it gets the focus back
// when the view no longer covers it. Called whenever either of them is
// shown, hidden, moved or resized.
void KeepFocusOffCoveredPage(QWidget &browser, QWidget &view);
