/*
 * Chooses the data folder by looking at the disk, then builds the paths of files in it by name
 * alone, without checking that they exist.
 */
#include "data_folder.h"

#include <string>
#include <system_error>

namespace velorith {

namespace {
bool IsFolder(const std::filesystem::path &path)
{
    // With an error code a failed lookup does not throw; it counts as no folder.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}
} // namespace

std::filesystem::path FindDataFolder(const std::filesystem::path &programFolder)
{
    if (IsFolder(programFolder / "gstxt") || IsFolder(programFolder / "new_goroskop"))
        return programFolder;
    // Works on the path's text alone: /opt/v/bin gives /opt/v/share/velorith, whether or not that
    // folder exists.
    return (programFolder / ".." / "share" / "velorith").lexically_normal();
}

std::filesystem::path NumberTextPath(const std::filesystem::path &dataFolder, int number)
{
    return dataFolder / "gstxt" / ("gs" + std::to_string(number));
}

std::filesystem::path InstructionPagePath(const std::filesystem::path &dataFolder)
{
    return dataFolder / "new_goroskop" / "instruct.html";
}

} // namespace velorith
