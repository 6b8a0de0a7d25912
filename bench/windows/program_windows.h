#pragma once
// Finding and starting the programs the Windows tools time and fill.

#include <windows.h>

#include <string>

namespace velorith::tools {

// The program's main window's caption, as the program says it
// (src/model/program_texts.json).
std::wstring MainWindowCaption();

// A shown top-level window of process `process` (any, when 0) with this
// caption; null when there is none.
HWND FindShownWindow(DWORD process, const std::wstring &caption);

// A control at any depth below `window`, by its identifier.
HWND FindControl(HWND window, int id);

// A Unix path as Wine sees it (on its Z: drive); a Windows path unchanged.
std::wstring WindowsPath(std::wstring path);

} // namespace velorith::tools
