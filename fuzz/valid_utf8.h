#pragma once
// The fuzzers' judge of UTF-8: the C library's converter, not the readers'
// own decoding, since a check that shared their code would share their
// faults. glibc's refuses what Unicode does (overlong forms, surrogates,
// anything past U+10FFFF, a sequence cut short).

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace velorith::fuzz {

inline bool IsValidUtf8(std::string_view text)
{
    static const iconv_t toUtf32 = iconv_open("UTF-32LE", "UTF-8");
    if (toUtf32 == reinterpret_cast<iconv_t>(std::intptr_t{-1}))
        std::abort();
    iconv(toUtf32, nullptr, nullptr, nullptr, nullptr);
    char *in = const_cast<char *>(text.data());
    std::size_t inLeft = text.size();
    char out[4096];
    while (inLeft > 0) {
        char *outAt = out;
        std::size_t outLeft = sizeof out;
        if (iconv(toUtf32, &in, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1) && errno != E2BIG)
            return false;
    }
    return true;
}

} // namespace velorith::fuzz
