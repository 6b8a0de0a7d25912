#include "plain_text.h"

#include "utf8_table.h"

#include <cstring>

namespace velorith {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Valid UTF-8 is passed on as it is; a malformed sequence becomes U+FFFD per
// bad byte, so a damaged file still shows what can be read. `out` has room
// for three bytes a byte; gives how many it took.
std::size_t CleanUtf8(std::string_view in, char *out)
{
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < in.size()) {
        const auto lead = static_cast<unsigned char>(in[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            out[used++] = static_cast<char>(lead);
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07u;
        }
        bool ok = length != 0 && i + length <= in.size();
        for (std::size_t k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(in[i + k]);
            ok = (next & 0xC0u) == 0x80u;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if (ok)
            ok = !(length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
                 && !(length == 4 && (cp < 0x10000 || cp > 0x10FFFF));
        if (!ok) {
            used += WriteUtf8(out + used, 0xFFFD);
            ++i;
            continue;
        }
        std::memcpy(out + used, in.data() + i, length);
        used += length;
        i += length;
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
