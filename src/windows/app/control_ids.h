#pragma once
// The control identifiers of the forms, named as the controls are in the
// window layouts (resources/*.ui). Tools that drive the program from outside
// (its tests) find the controls by them.

namespace velorith::win::ids {

// Main window. No control is IDOK or IDCANCEL (1, 2): the Calculate button
// is not the window's default button.
inline constexpr int inputPanel = 100;
inline constexpr int firstNameLabel = 101;
inline constexpr int firstNameEdit = 102;
inline constexpr int surnameLabel = 103;
inline constexpr int surnameEdit = 104;
inline constexpr int calculateButton = 105;
inline constexpr int aboutButton = 106;
inline constexpr int contentPanel = 110;
inline constexpr int numberTextViewName = 111; // the hidden label that names numberTextView
inline constexpr int numberTextView = 112;
inline constexpr int instructionViewName = 113; // the hidden label that names instructionView
inline constexpr int instructionView = 114;

// The main window's commands.
inline constexpr int showAboutCommand = 120; // F1

// About dialog.
inline constexpr int picture = 201;
inline constexpr int makerLink = 202;
inline constexpr int productLabel = 203;
inline constexpr int newVersionLink = 204;
inline constexpr int useNoteLabel = 205;
inline constexpr int bevel = 206;
inline constexpr int sourceNoteLabel = 207;

} // namespace velorith::win::ids
