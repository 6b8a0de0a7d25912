#include "plain_text.h"

#include "utf8_table.h"


namespace velorith {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Valid UTF-8 is passed on as it is; a malformed sequence becomes U+FFFD per
// bad byte, so a damaged file still shows what can be read. `out` has room
// for three bytes a byte; gives how many it took.
std::size_t CleanUtf8(std::string_view in, char *out)
{
    std::size_t used = 0;
    for (std::size_t i = 0; i < in.size();) {
        char32_t cp = 0;
        i += ReadUtf8(in.substr(i), cp);
        used += WriteUtf8(out + used, cp);
    }
    return used;
}

std::size_t DecodeCp1251Line(std::string_view in, char *out)
{
    const Utf8ByteTable &table = Utf8TableOf(CodePage::Cp1251);
    std::size_t used = 0;
    for (const char c : in) {
        const Utf8OfByte &utf8 = table[static_cast<unsigned char>(c)];
        out[used] = utf8.bytes[0];
        out[used + 1] = utf8.bytes[1];
        out[used + 2] = utf8.bytes[2];
        used += utf8.length;
    }
    return used;
}

} // namespace

bool ReadPlainText(std::string_view bytes, TextDocument &document, const TextLimits &limits)
{
    const bool utf8 = bytes.starts_with(kUtf8Bom);
    if (utf8)
        bytes.remove_prefix(kUtf8Bom.size());

    const CharFormat format;
    const ParagraphFormat paragraph;
    const auto appendLine = [&](std::string_view line) {
        // A bad byte of UTF-8 and a Windows-1251 byte both take at most
        // three bytes.
        char *out = document.TextSpace(3 * line.size());
        document.CommitText(utf8 ? CleanUtf8(line, out) : DecodeCp1251Line(line, out), format);
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        appendLine(bytes.substr(start, i - start));
        document.AppendParagraphEnd(paragraph);
        if (document.Exceeds(limits)) {
            document.Clear();
            return false;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    appendLine(bytes.substr(start));
    if (document.Exceeds(limits)) {
        document.Clear();
        return false;
    }
    return true;
}

} // namespace velorith
