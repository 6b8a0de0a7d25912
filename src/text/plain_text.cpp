#include "plain_text.h"

#include "cp1251.h"

#include <string>

namespace velorith {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Valid UTF-8 is passed on as it is; a malformed sequence becomes U+FFFD per
// bad byte, so a damaged file still shows what can be read.
std::string CleanUtf8(std::string_view in)
{
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const auto lead = static_cast<unsigned char>(in[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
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
            AppendUtf8(out, 0xFFFD);
            ++i;
            continue;
        }
        out.append(in.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace

void ReadPlainText(std::string_view bytes, TextSink &sink)
{
    const bool utf8 = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
    if (utf8)
        bytes.remove_prefix(kUtf8Bom.size());

    const CharFormat format;
    const ParagraphFormat paragraph;
    std::size_t start = 0;
    const auto flushLine = [&](std::size_t end) {
        const std::string_view line = bytes.substr(start, end - start);
        if (!line.empty())
            sink.Text(utf8 ? CleanUtf8(line) : DecodeToUtf8(CodePage::Cp1251, line), format);
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        flushLine(i);
        sink.ParagraphEnd(paragraph);
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    flushLine(bytes.size());
}

} // namespace velorith
