#pragma once
// Windows' own libraries, loaded only from the system folder, and functions
// looked up in them at run time: those newer than Windows 7, which the
// program uses where Windows has them, and those of a library that is not
// among Windows' known DLLs, which the loader would otherwise look for in
// the program's own folder and the current folder first, where anyone who
// can write a file there could put a library of the same name.

#include "win_api.h"

#include <type_traits>

namespace velorith::win {

// Leaves the program's folder and the current folder out of every later
// search for a library (SetDefaultDllDirectories, where Windows has it:
// Windows 8, and Windows 7 with its 2011 security update). Called first
// thing at start.
void SearchSystemFolderOnly();

// A library of Windows by its file name (L"msftedit.dll"), loaded from the
// system folder: with LOAD_LIBRARY_SEARCH_SYSTEM32 where Windows has it,
// else by its full path there. Null when it is missing; the caller frees it.
HMODULE LoadSystemLibrary(const wchar_t *fileName);

namespace detail {

// Only a pointer to a function of Windows' calling convention (WINAPI,
// which is __stdcall on 32-bit Windows) is a lookup's result: a pointer
// without it would compile for 64-bit and call with the wrong convention
// on 32-bit Windows, so the 32-bit build refuses it.
template <typename Function>
struct IsWinapiFunctionPointer : std::false_type {};
template <typename Result, typename... Arguments>
struct IsWinapiFunctionPointer<Result(WINAPI *)(Arguments...)> : std::true_type {};

void (*FindAnyFunction(HMODULE module, const char *name))();

} // namespace detail

// A function of a loaded library by name, as the type the caller declares
// it with; null when the library or the function is missing.
template <typename Function>
Function FindFunction(HMODULE module, const char *name)
{
    static_assert(detail::IsWinapiFunctionPointer<Function>::value,
                  "a function looked up in Windows is declared WINAPI");
    // void (*)() is the function pointer type the language lets stand for
    // any other; the declared type is the function's real one.
    return reinterpret_cast<Function>(detail::FindAnyFunction(module, name));
}

} // namespace velorith::win
