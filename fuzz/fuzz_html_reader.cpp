// Feeds arbitrary bytes to the HTML reader and to the loader's reading of
// a page, and checks what comes out: no crash, hang or leak (the sanitizers
// see to those), never a failure without limits, valid UTF-8 with no control
// character but the tab and the line break, sizes, indents and spacing in
// range, and limits that refuse a page whole and change nothing within them.

#include "valid_utf8.h"

#include "text/html_reader.h"
#include "text/text_loader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace velorith;

constexpr int kMaxTwips = 31680;

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

class CheckingSink : public TextSink {
public:
    void Text(std::string_view utf8, const CharFormat &format) override
    {
        if (utf8.empty() || !fuzz::IsValidUtf8(utf8))
            std::abort();
        for (const char c : utf8) {
            const auto byte = static_cast<unsigned char>(c);
            if ((byte < 0x20 && c != '\t') || byte == 0x7F)
                std::abort();
        }
        // C1 controls (U+0080 to U+009F, C2 80 to C2 9F in UTF-8) are not shown either.
        for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
            if (static_cast<unsigned char>(utf8[i]) == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) < 0xA0)
                std::abort();
        }
        if (!InRange(format.halfPoints, 1, 3276) || format.highlight)
            std::abort();
        text.append(utf8);
        text.push_back('\0');
        formats.push_back(format);
    }

    void LineBreak(const CharFormat &format) override
    {
        if (!InRange(format.halfPoints, 1, 3276) || format.highlight)
            std::abort();
        text.append("\n");
        text.push_back('\0');
        formats.push_back(format);
    }

    void ParagraphEnd(const ParagraphFormat &format) override
    {
        if (format.lineSpacingRule != LineSpacing::Auto || format.lineSpacing != 0)
            std::abort();
        if (!InRange(format.leftIndent, 0, kMaxTwips) || !InRange(format.rightIndent, 0, kMaxTwips)
            || (format.firstLineIndent != 0 && format.firstLineIndent != -360)
            || !InRange(format.spaceBefore, 0, kMaxTwips) || !InRange(format.spaceAfter, 0, kMaxTwips))
            std::abort();
        paragraphs.push_back(format);
    }

    bool Same(const CheckingSink &other) const
    {
        return text == other.text && formats == other.formats && paragraphs == other.paragraphs;
    }

    std::string text; // every run's text, a NUL after each
    std::vector<CharFormat> formats;
    std::vector<ParagraphFormat> paragraphs;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    TextDocument document;
    if (!ReadHtml(bytes, document))
        std::abort(); // without limits a page always reads
    CheckingSink sink;
    document.Replay(sink);

    // With small limits: refused whole past them, the same page within them.
    constexpr TextLimits kSmall{16, 256};
    TextDocument limited;
    const bool fits = !document.Exceeds(kSmall);
    if (ReadHtml(bytes, limited, kSmall) != fits)
        std::abort();
    if (fits) {
        CheckingSink again;
        limited.Replay(again);
        if (!again.Same(sink))
            std::abort();
    } else if (!limited.Empty()) {
        std::abort();
    }

    // The loader's reading: the same page, or refused past its limits and
    // nothing else.
    try {
        CheckingSink loaded;
        ReadHtmlBytes(bytes).Replay(loaded);
        if (!loaded.Same(sink))
            std::abort();
    } catch (const LoadError &error) {
        if (error.Kind() != LoadError::Cause::Unreadable)
            std::abort();
    }
    return 0;
}
