#pragma once
// The control identifiers of the forms, by the controls' stored names. Tools
// that drive the program from outside (its tests) find the controls by them.

namespace velorith::win::ids {

// Main window. No control is IDOK or IDCANCEL (1, 2): the Calculate button
// is not the window's default button.
inline constexpr int InputPanel = 100;
inline constexpr int Label1 = 101;
inline constexpr int Edit1 = 102;
inline constexpr int senameLabel = 103;
inline constexpr int Edit2 = 104;
inline constexpr int BitBtn1 = 105;
inline constexpr int AboutButton = 106;
inline constexpr int MainPanel = 110;
inline constexpr int RichEdit1Name = 111; // the hidden label that names RichEdit1
inline constexpr int RichEdit1 = 112;
inline constexpr int WebBrowserName = 113; // the hidden label that names WebBrowser
inline constexpr int WebBrowser = 114;

// The main window's commands.
inline constexpr int AboutCommand = 120; // F1

// About dialog.
inline constexpr int Image1 = 201;
inline constexpr int L3 = 202;
inline constexpr int L2 = 203;
inline constexpr int l4 = 204;
inline constexpr int l5 = 205;
inline constexpr int Bevel1 = 206;
inline constexpr int L1 = 207;

} // namespace velorith::win::ids
