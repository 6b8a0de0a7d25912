#pragma once
// The system's words for why a file could not be opened, as the loader's
// messages give them (UTF-8, without the closing full stop), written out as
// the systems the tests run on say them: the GNU C library's, in the
// C.UTF-8 locale the native tests run in; Wine's, in the Russian locale the
// Windows tests run in (tests/windows/CMakeLists.txt). A message from
// another system, or another Wine, fails showing its own words beside
// these. Plain C++, no test framework.

namespace velorith::test {

#ifdef _WIN32
// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED,
// ERROR_SHARING_VIOLATION.
inline constexpr char kFileNotFoundWords[] = "Файл не найден";
inline constexpr char kPathNotFoundWords[] = "Путь не найден";
inline constexpr char kAccessDeniedWords[] = "Доступ запрещён";
inline constexpr char kSharingViolationWords[] = "Конфликт совместного доступа";

// A file that is not there, in a folder that is; a file in a folder that
// is not there.
inline constexpr const char *kMissingFileWords = kFileNotFoundWords;
inline constexpr const char *kMissingFolderWords = kPathNotFoundWords;
#else
// ENOENT, EISDIR, ENXIO, EACCES.
inline constexpr char kNoSuchFileWords[] = "No such file or directory";
inline constexpr char kIsADirectoryWords[] = "Is a directory";
inline constexpr char kNoSuchDeviceWords[] = "No such device or address";
inline constexpr char kPermissionDeniedWords[] = "Permission denied";

inline constexpr const char *kMissingFileWords = kNoSuchFileWords;
inline constexpr const char *kMissingFolderWords = kNoSuchFileWords;
#endif

} // namespace velorith::test
