// Feeds arbitrary bytes to the RTF reader and to the loader's RTF-or-plain
// reading, and checks what comes out: no crash, hang or leak (the
// sanitizers see to those), valid UTF-8 without NUL, sizes in range, and
// nothing handed on when the reader gives up.

#include "text/rtf_reader.h"
#include "text/text_loader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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
    }

    void ParagraphEnd(const ParagraphFormat &) override { ++calls; }

    std::size_t calls = 0;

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
    CheckingSink sink(/*rtf=*/true);
    const RtfStatus status = ReadRtf(rtf, sink);
    if (!(status == CheckRtf(rtf)))
        std::abort();
    if (!status.Ok() && (sink.calls != 0 || status.offset >= rtf.size()))
        std::abort();

    // The loader's reading: RTF, or the same bytes as plain text.
    // A document beyond the loader's limits is refused, and nothing else.
    CheckingSink loaded(/*rtf=*/false);
    try {
        ReadTextBytes(bytes, loaded);
    } catch (const LoadError &error) {
        if (std::string_view(error.what()) != "Failed to Load Stream")
            std::abort();
    }
    return 0;
}
