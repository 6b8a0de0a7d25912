/*
 * Composes typed UTF-8 and turns it into Windows-1251 bytes. ComposedUtf8 cuts the text at
 * malformed bytes and AppendComposed runs utf8proc on each well-formed stretch between them.
 */
#include "typed_name.h"

#include "text/cp1251.h"
#include "name_text.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>
#include <new>

namespace velorith {

namespace {

// NFC of well-formed UTF-8.
void AppendComposed(std::string &out, std::string_view wellFormed)
{
    // A stretch is empty when malformed bytes are adjacent or stand at either end of the text.
    if (wellFormed.empty())
        return;
    utf8proc_uint8_t *composed = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t *>(wellFormed.data()),
                     static_cast<utf8proc_ssize_t>(wellFormed.size()), &composed,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // utf8proc_map allocates the result with malloc and leaves it to the caller, so it is owned
    // before anything below can throw.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(composed, &std::free);
    if (length == UTF8PROC_ERROR_NOMEM)
        throw std::bad_alloc();
    if (length < 0) {
        // Not expected of well-formed text; what cannot be composed is
        // counted as typed, as the Win32 program does.
        out += wellFormed;
        return;
    }
    out.append(reinterpret_cast<const char *>(composed), static_cast<std::size_t>(length));
}

} // namespace

std::string ComposedUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = WellFormedUtf8Length(utf8.substr(i));
        if (length != 0) {
            i += length;
            continue;
        }
        // For "a", 0xFF, "b" this composes "a", copies 0xFF and moves start to 2; "b" is composed
        // after the loop.
        AppendComposed(out, utf8.substr(start, i - start));
        out += utf8[i];
        start = ++i;
    }
    AppendComposed(out, utf8.substr(start));
    return out;
}

std::string TypedNameToCp1251(std::string_view utf8)
{
    return NameUtf8ToCp1251(ComposedUtf8(utf8));
}

} // namespace velorith
