#pragma once
// The Windows headers as every file of the Win32 front end includes them:
// Unicode (W) functions, the declarations of Windows 7, the oldest Windows
// the program runs on, so that a newer function cannot be called directly
// by mistake (those it uses where Windows has them are looked up at run
// time: system_library.h), and no min/max macros in the way of the
// standard library.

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
// The build defines the same for every file (CMakeLists.txt), since the
// compiler's own headers would otherwise set the newest version as soon as
// any standard header came before this one.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601 // _WIN32_WINNT_WIN7
#endif
#ifndef WINVER
#define WINVER 0x0601
#endif
#ifndef NTDDI_VERSION
#define NTDDI_VERSION 0x06010000 // NTDDI_WIN7
#endif
// The Windows tests alone, which drive the program with a few newer
// functions, are built against a newer API (tests/windows/CMakeLists.txt).
#if !defined(VELORITH_WINDOWS_TESTS) && (_WIN32_WINNT != 0x0601 || WINVER != 0x0601 || NTDDI_VERSION != 0x06010000)
#error "the Win32 front end is written against the Windows 7 API"
#endif

#include <windows.h>
