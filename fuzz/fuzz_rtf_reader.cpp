// Feeds arbitrary bytes to the RTF reader and to the loader's RTF-or-plain
// reading, and checks what comes out: no crash, hang or leak (the
// sanitizers see to those), valid UTF-8 without NUL, sizes in range, nothing
// kept when the reader gives up, limits that refuse a document whole and
// never hide damage, the same reading when the bytes come in pieces, and
// JSON for the web page that is valid and holds the document's text.

#include "text/read_in_pieces.h"
#include "valid_utf8.h"
#include "web_json_check.h"

#include "text/rtf_reader.h"
#include "text/text_loader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace velorith;

// The web page's JSON for `document` is valid and holds its text.
void CheckJson(const TextDocument &document)
{
    const std::string fault = fuzz::WebJsonFault(document);
    if (!fault.empty()) {
        std::fprintf(stderr, "web page JSON: %s\n", fault.c_str());
        std::abort();
    }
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
        if (!fuzz::IsValidUtf8(utf8))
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
    const std::optional<RtfStatus> piecesStatus = test::ReadInPieces(rtf, pieceSize, pieces);
    if (!piecesStatus || !(*piecesStatus == status))
        std::abort();
    CheckingSink inPieces(/*rtf=*/true);
    pieces.Replay(inPieces);
    if (!inPieces.Same(sink))
        std::abort();

    // The loader's reading: RTF, or the same bytes as plain text.
    // A document beyond the loader's limits is refused, and nothing else.
    CheckingSink loaded(/*rtf=*/false);
    bool sameAsReader = false;
    try {
        const TextDocument text = ReadTextBytes(bytes);
        text.Replay(loaded);
        // The web page shows what the loader reads, as JSON.
        CheckJson(text);
        sameAsReader = loaded.Same(sink);
    } catch (const LoadError &error) {
        if (std::string_view(error.what()) != "Failed to Load Stream")
            std::abort();
    }
    // The reader's own document too, unless it was that one: its JSON costs
    // several times its reading.
    if (!sameAsReader)
        CheckJson(document);
    return 0;
}
