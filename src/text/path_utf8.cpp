/*
 * Re-types a path's UTF-8 as plain char.
 */
#include "path_utf8.h"

namespace velorith {

std::string PathToUtf8(const std::filesystem::path &path)
{
    const std::u8string utf8 = path.u8string();
    // std::u8string does not convert to std::string; copy each unit.
    return std::string(utf8.begin(), utf8.end());
}

} // namespace velorith
