#pragma once
// Why the RTF reader gave up on a text, and where. The loader then reads the
// same bytes as plain text, or refuses a text too large; these never reach
// the user.

#include <cstddef>

namespace velorith {

enum class RtfError {
    None,
    NotRtf,          // the bytes do not begin with "{\rtf"
    NestingTooDeep,  // more groups open at once than the reader keeps state for
    BinaryPastEnd,   // a \binN whose N bytes run past the end of the text
    TooLarge,        // sound, but beyond the limits it was read with
};

struct RtfStatus {
    RtfError error = RtfError::None;
    std::size_t offset = 0; // byte offset of the token that made the reader give up;
                            // for TooLarge, of the one that went past a limit (a
                            // run of text read in pieces may be several tokens)

    bool Ok() const { return error == RtfError::None; }
    friend bool operator==(const RtfStatus &, const RtfStatus &) = default;
};

// A short English name for logs and test failures.
const char *RtfErrorName(RtfError error);

} // namespace velorith
