/*
 * Builds the table of each byte's UTF-8 form once, the first time it is asked for, and hands out a
 * reference that holds until the program ends, so readers look bytes up instead of decoding them.
 */
#include "utf8_table.h"

#include <optional>

namespace velorith {

namespace {

Utf8ByteTable MakeTable(std::optional<CodePage> page)
{
    Utf8ByteTable table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        const auto value = static_cast<std::uint8_t>(byte);
        char32_t cp = U'\uFFFD';
        // With no page, a byte such as 0x80 keeps U+FFFD and so takes three bytes, EF BF BD.
        if (byte < 0x80)
            cp = value;
        else if (page)
            cp = DecodeByte(*page, value);
        char utf8[4];
        Utf8OfByte &entry = table[byte];
        entry.length = static_cast<std::uint8_t>(WriteUtf8(utf8, cp));
        for (std::size_t i = 0; i < entry.length; ++i)
            entry.bytes[i] = utf8[i];
    }
    return table;
}

} // namespace

const Utf8ByteTable &Utf8TableOf(CodePage page)
{
    static const Utf8ByteTable cp1251 = MakeTable(CodePage::Cp1251);
    static const Utf8ByteTable cp1252 = MakeTable(CodePage::Cp1252);
    return page == CodePage::Cp1252 ? cp1252 : cp1251;
}

const Utf8ByteTable &AsciiOnlyUtf8Table()
{
    static const Utf8ByteTable table = MakeTable(std::nullopt);
    return table;
}

} // namespace velorith
