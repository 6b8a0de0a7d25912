#pragma once
// The RTF reader: turns an RTF document into a TextDocument, runs of text
// with their character format and paragraph ends with their paragraph
// format, in one pass over the bytes.
//
// How it fits together: RtfTokenizer splits the bytes into tokens; the
// reader keeps the state of every open group (character and paragraph
// format, \uc, font, destination) on an explicit stack, looks each control
// word up in the table of rtf_control_words.h and acts on it; text is
// decoded by the code page in force straight into the document, one run
// per stretch of text in one format.
//
// Damage the reader recovers from, showing what it can:
//   - a missing final brace, or several: the text read so far is the
//     document;
//   - text after the final brace: ignored;
//   - a } too many inside the text: it ends the document there;
//   - unknown control words: ignored, the text around them kept;
//   - a broken \' escape, a lone backslash at the end: dropped;
//   - NUL and other control characters in the text, as bytes, \'hh or \uN:
//     left out, as the document leaves them out of any text;
//   - numbers too big for 32 bits: clamped; sizes, colours and \u values out
//     of their range: the nearest sensible value, or U+FFFD for a character;
//   - \uN followed by fewer fallback characters than \uc says: skipping
//     stops at the end of the group;
//   - a lone surrogate half in \uN: U+FFFD;
//   - bytes in a code page the reader does not decode (anything but
//     Windows-1251 and Windows-1252): ASCII kept, other bytes U+FFFD.
// Damage that makes it give up (the loader then reads the bytes as plain
// text):
//   - the bytes do not begin with "{\rtf";
//   - groups nested deeper than kRtfMaxNesting;
//   - a \binN whose N bytes run past the end.
// A document beyond the limits it is read with is refused (TooLarge) once
// the rest of it has been checked for that damage, so that whether bytes
// are read as RTF or as plain text never depends on their size.
// When the reader gives up or refuses, the document is left empty: a text
// is read whole or not at all.

#include "rtf_error.h"
#include "text_document.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace velorith {

// Deepest nesting of groups the reader accepts. Real documents stay far
// below a hundred.
inline constexpr std::size_t kRtfMaxNesting = 1000;

// RTF's own default size, 12 pt: where every run's size starts and where
// \plain puts it back. An RTF run therefore never has the all-default
// CharFormat that marks plain text.
inline constexpr int kRtfDefaultHalfPoints = 24;

// Reads a whole RTF document into `document`, which should be empty.
RtfStatus ReadRtf(std::string_view bytes, TextDocument &document, const TextLimits &limits = {});

class RtfReader;

// Reads an RTF document that comes in pieces, as a file is read, so that
// its bytes never have to be held whole: what it reads is what ReadRtf
// reads from the same bytes.
class RtfPieceReader {
public:
    // Reads into `document`, which should be empty.
    explicit RtfPieceReader(TextDocument &document, const TextLimits &limits = {});
    ~RtfPieceReader();
    RtfPieceReader(const RtfPieceReader &) = delete;
    RtfPieceReader &operator=(const RtfPieceReader &) = delete;

    // Reads the next piece: the Unread() bytes the last piece ended with,
    // then the bytes that follow them; `last` when nothing follows. Gives
    // the status once the document is read or given up on (the document
    // then left empty), and nothing while it wants more.
    std::optional<RtfStatus> Read(std::string_view piece, bool last);
    // How many bytes at the end of the last piece were not read: they might
    // be a token cut short.
    std::size_t Unread() const;

private:
    TextDocument &m_document;
    std::unique_ptr<RtfReader> m_reader;
};

} // namespace velorith
