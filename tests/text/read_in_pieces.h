#pragma once
// Reading an RTF document in pieces, as the loader reads a file, for the
// tests and the fuzzer to compare with reading it whole. Plain C++, no Qt,
// so that the fuzzer shares it.

#include "text/rtf_reader.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velorith::test {

// Reads `rtf` into `document` in pieces of `pieceSize` bytes; a piece
// grows to take in a token cut short, as the bytes the reader left unread
// at the end of one piece come first in the next. Gives the reader's
// status, or nothing when the last piece did not bring it to an end.
inline std::optional<RtfStatus> ReadInPieces(std::string_view rtf, std::size_t pieceSize, TextDocument &document,
                                             const TextLimits &limits = {})
{
    RtfPieceReader reader(document, limits);
    std::string piece;
    std::size_t next = 0;
    for (;;) {
        const std::size_t take = std::min(std::max(pieceSize, piece.size()), rtf.size() - next);
        piece.append(rtf.substr(next, take));
        next += take;
        const bool last = next == rtf.size();
        if (const std::optional<RtfStatus> status = reader.Read(piece, last))
            return status;
        if (last)
            return std::nullopt;
        piece.erase(0, piece.size() - reader.Unread());
    }
}

} // namespace velorith::test
