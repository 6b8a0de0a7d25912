#pragma once
// Files the Windows tests' fixtures make with Windows' own calls. A step
// that fails throws FixtureError, naming the step and Windows' error code,
// so that a test can say its fixture failed rather than the program.

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace velorith::test {

class FixtureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes `file` exactly `size` bytes long, made if need be, the bytes past
// what it held zeros. The file is extended where it stands: nothing asks
// the volume for its free space first (as the C library's truncate does
// under MinGW, which Wine may refuse while it is busy starting other
// programs).
inline void MakeFileOfSize(const std::filesystem::path &file, std::uint64_t size)
{
    const auto fail = [&file](const char *step, DWORD error) {
        const std::u8string path = file.u8string();
        throw FixtureError(std::string(step) + " failed for \"" + std::string(path.begin(), path.end())
                           + "\", Windows error " + std::to_string(error));
    };
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        fail("CreateFileW", GetLastError());
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool sized = SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
    const DWORD error = sized ? ERROR_SUCCESS : GetLastError();
    CloseHandle(handle);
    if (!sized)
        fail("SetFilePointerEx and SetEndOfFile", error);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data))
        fail("GetFileAttributesExW", GetLastError());
    if ((std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow) != size)
        throw FixtureError("the file is not " + std::to_string(size) + " bytes long after SetEndOfFile");
}

} // namespace velorith::test
