#include "plain_text.h"

#include "utf8_table.h"

namespace velorith {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A line goes into the document a block at a time, the limits looked at
// after each, so that one endless line never costs more than a block past
// them.
constexpr std::size_t kBlockBytes = 64 * 1024;

// Where to end a block of at most `most` bytes of `line`: never inside a
// UTF-8 sequence, so that the document reads each one whole, as it would
// from the whole line. A sequence is a lead byte and at most three
// continuation bytes (10xxxxxx).
std::size_t BlockEnd(std::string_view line, std::size_t most, bool utf8)
{
    if (line.size() <= most)
        return line.size();
    if (!utf8)
        return most;
    for (std::size_t back = 0; back < 4; ++back) {
        if ((static_cast<unsigned char>(line[most - back]) & 0xC0u) != 0x80u)
            return most - back;
    }
    return most; // no sequence reaches past three continuation bytes
}

std::size_t DecodeCp1251(std::string_view in, char *out)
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
    // UTF-8 goes in as it is: the document keeps what it may hold, and
    // makes each malformed sequence U+FFFD. A Windows-1251 byte takes at
    // most three bytes of UTF-8.
    const auto appendLine = [&](std::string_view line) {
        while (!line.empty()) {
            const std::string_view block = line.substr(0, BlockEnd(line, kBlockBytes, utf8));
            if (utf8)
                document.AppendText(block, format);
            else
                document.CommitText(DecodeCp1251(block, document.TextSpace(3 * block.size())), format);
            if (document.Exceeds(limits))
                return false;
            line.remove_prefix(block.size());
        }
        return true;
    };
    const auto refuse = [&] {
        document.Clear();
        return false;
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        if (!appendLine(bytes.substr(start, i - start)))
            return refuse();
        document.AppendParagraphEnd(paragraph);
        if (document.Exceeds(limits))
            return refuse();
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (!appendLine(bytes.substr(start)))
        return refuse();
    return true;
}

} // namespace velorith
