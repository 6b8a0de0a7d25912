#include "system_library.h"

#include <string>

namespace velorith::win {

namespace {

HMODULE Kernel32()
{
    // Loaded in every process, from the system folder.
    return GetModuleHandleW(L"kernel32.dll");
}

// Windows 8, and Windows 7 with its 2011 security update, take the
// LOAD_LIBRARY_SEARCH_* flags; AddDllDirectory came with them, so it tells.
bool HasSearchFlags()
{
    static const bool has = FindFunction<DLL_DIRECTORY_COOKIE(WINAPI *)(PCWSTR)>(Kernel32(), "AddDllDirectory");
    return has;
}

} // namespace

namespace detail {

void (*FindAnyFunction(HMODULE module, const char *name))()
{
    if (!module)
        return nullptr;
    // FARPROC's own type says nothing of the function: it goes through the
    // one function pointer type that stands for any.
    return reinterpret_cast<void (*)()>(GetProcAddress(module, name));
}

} // namespace detail

void SearchSystemFolderOnly()
{
    if (auto setDefault = FindFunction<BOOL(WINAPI *)(DWORD)>(Kernel32(), "SetDefaultDllDirectories"))
        setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE LoadSystemLibrary(const wchar_t *fileName)
{
    if (HasSearchFlags())
        return LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    std::wstring path(folder, length);
    path += L'\\';
    path += fileName;
    // By its full path; what it needs in turn is looked for beside it first.
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

} // namespace velorith::win
