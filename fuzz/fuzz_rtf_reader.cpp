// Feeds arbitrary bytes to the RTF reader and to the loader's RTF-or-plain
// reading, and checks what comes out: no crash, hang or leak (the
// sanitizers see to those), valid UTF-8 without NUL, sizes in range, nothing
// kept when the reader gives up, limits that refuse a document whole and
// never hide damage, and the same reading when the bytes come in pieces.

#include "text/rtf_reader.h"
#include "text/text_loader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace velorith;

// Written apart from the readers' own UTF-8 handling on purpose: a check
// that shared their code would share their faults.
bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07u;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u)
                return false;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
            || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += length;
    }
    return true;
}

class CheckingSink : public TextSink {
public:
    explicit CheckingSink(bool rtf)
        : m_rtf(rtf)
    {
    }

    void Text(std::string_view utf8, const CharFormat &format) override
    {
        ++calls;
        if (!IsValidUtf8(utf8))
            std::abort();
        if (m_rtf && (utf8.empty() || utf8.find('\0') != std::string_view::npos))
            std::abort();
        if (m_rtf && (format.halfPoints < 1 || format.halfPoints > 3276))
            std::abort();
        text.append(utf8);
        text.push_back('\0');
        formats.push_back(format);
    }

    // Kept among the runs as a "\n" of its own, which no run holds.
    void LineBreak(const CharFormat &format) override
    {
        ++calls;
        if (m_rtf && (format.halfPoints < 1 || format.halfPoints > 3276))
            std::abort();
        text.append("\n");
        text.push_back('\0');
        formats.push_back(format);
    }

    void ParagraphEnd(const ParagraphFormat &format) override
    {
        ++calls;
        paragraphs.push_back(format);
    }

    bool Same(const CheckingSink &other) const
    {
        return text == other.text && formats == other.formats && paragraphs == other.paragraphs;
    }

    std::size_t calls = 0;
    std::string text; // every run's text and line break, a NUL after each
    std::vector<CharFormat> formats;
    std::vector<ParagraphFormat> paragraphs;

private:
    bool m_rtf;
};

// Reads `rtf` in pieces of `pieceSize` bytes (more when a token cut short
// needs them), as the loader reads a file.
RtfStatus ReadInPieces(std::string_view rtf, std::size_t pieceSize, TextDocument &document)
{
    RtfPieceReader reader(document);
    std::string piece;
    std::size_t next = 0;
    for (;;) {
        const std::size_t take = std::min(std::max(pieceSize, piece.size()), rtf.size() - next);
        piece.append(rtf.substr(next, take));
        next += take;
        const bool last = next == rtf.size();
        if (const std::optional<RtfStatus> status = reader.Read(piece, last))
            return *status;
        if (last)
            std::abort(); // the last piece must bring the reader to an end
        piece.erase(0, piece.size() - reader.Unread());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    // The reader itself, always on RTF: inputs without the signature get one.
    std::string withSignature;
    std::string_view rtf = bytes;
    if (bytes.substr(0, 5) != "{\\rtf") {
        withSignature = "{\\rtf1 ";
        withSignature.append(bytes);
        rtf = withSignature;
    }
    TextDocument document;
    const RtfStatus status = ReadRtf(rtf, document);
    if (!status.Ok() && (!document.Empty() || status.offset >= rtf.size()))
        std::abort();
    CheckingSink sink(/*rtf=*/true);
    document.Replay(sink);

    // The same with small limits: refused whole past them; damage reported
    // as without them; and within them, the same document.
    constexpr TextLimits kSmall{16, 256};
    TextDocument limited;
    const RtfStatus limitedStatus = ReadRtf(rtf, limited, kSmall);
    if (status.Ok()) {
        const bool fits = !document.Exceeds(kSmall);
        if (limitedStatus.Ok() != fits || (!fits && limitedStatus.error != RtfError::TooLarge))
            std::abort();
        if (fits) {
            CheckingSink again(/*rtf=*/true);
            limited.Replay(again);
            if (!again.Same(sink))
                std::abort();
        }
    } else if (!(limitedStatus == status)) {
        std::abort();
    }
    if (!limitedStatus.Ok() && !limited.Empty())
        std::abort();

    // In pieces, of a size the input's last byte picks: the same document.
    // Where a document went past a limit may differ, as a run of text may
    // come as several tokens; there are no limits here.
    TextDocument pieces;
    const std::size_t pieceSize = size > 0 ? 1 + data[size - 1] % 16 : 1;
    if (!(ReadInPieces(rtf, pieceSize, pieces) == status))
        std::abort();
    CheckingSink inPieces(/*rtf=*/true);
    pieces.Replay(inPieces);
    if (!inPieces.Same(sink))
        std::abort();

    // The loader's reading: RTF, or the same bytes as plain text.
    // A document beyond the loader's limits is refused, and nothing else.
    CheckingSink loaded(/*rtf=*/false);
    try {
        ReadTextBytes(bytes).Replay(loaded);
    } catch (const LoadError &error) {
        if (std::string_view(error.what()) != "Failed to Load Stream")
            std::abort();
    }
    return 0;
}
