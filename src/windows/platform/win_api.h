#pragma once
// The Windows headers as every file of the Win32 front end includes them:
// Unicode (W) functions, the Windows 10 declarations (functions newer than
// Windows 7 are looked up at run time where they are used), and no min/max
// macros in the way of the standard library.

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif

#include <windows.h>
