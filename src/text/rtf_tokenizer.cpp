#include "rtf_tokenizer.h"

#include <array>
#include <limits>

namespace velorith {

namespace {

constexpr bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of a hex digit; -1 for any other byte.
constexpr std::array<std::int8_t, 256> kHexValue = [] {
    std::array<std::int8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        if (c >= '0' && c <= '9')
            table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A' + 10);
        else
            table[static_cast<std::size_t>(c)] = -1;
    }
    return table;
}();

// Bytes that are not simply text where they stand.
constexpr std::array<bool, 256> kNotPlainText = [] {
    std::array<bool, 256> table{};
    for (const char c : {'{', '}', '\\', '\r', '\n'})
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

// After a backslash: the escapes that stand for text and stay inside a run
// of it (\'hh, \{, \}, \\), as against control words and symbols.
constexpr bool IsTextEscape(char next)
{
    return next == '\'' || next == '{' || next == '}' || next == '\\';
}

} // namespace

RtfTokenizer::RtfTokenizer(std::string_view input)
    : m_input(input)
{
}

bool RtfText::Next(std::uint8_t &byte)
{
    const std::size_t size = m_input.size();
    while (m_pos < size) {
        const auto c = static_cast<std::uint8_t>(m_input[m_pos]);
        if (!kNotPlainText[c]) {
            ++m_pos;
            byte = c;
            m_hadText = true;
            return true;
        }
        if (c == '\r' || c == '\n') {
            ++m_pos;
            continue;
        }
        if (c != '\\' || m_pos + 1 >= size)
            return false; // a brace, or a lone backslash at the very end
        const char next = m_input[m_pos + 1];
        if (!IsTextEscape(next))
            return false;
        if (next != '\'') {
            byte = static_cast<std::uint8_t>(next);
            m_pos += 2;
            m_hadText = true;
            return true;
        }
        const int high = m_pos + 2 < size ? kHexValue[static_cast<unsigned char>(m_input[m_pos + 2])] : -1;
        const int low = m_pos + 3 < size ? kHexValue[static_cast<unsigned char>(m_input[m_pos + 3])] : -1;
        if (high < 0 || low < 0) {
            m_pos += 2; // a broken \' is dropped; what follows reads as usual
            continue;
        }
        byte = static_cast<std::uint8_t>(high * 16 + low);
        m_pos += 4;
        m_hadText = true;
        return true;
    }
    return false;
}

bool RtfTokenizer::FinishText()
{
    std::uint8_t byte = 0;
    while (m_text.Next(byte)) {
    }
    m_pos = m_text.Position();
    m_inText = false;
    return m_text.HadText();
}

RtfToken RtfTokenizer::Next()
{
    if (m_inText)
        FinishText();
    const std::size_t size = m_input.size();
    while (m_pos < size && (m_input[m_pos] == '\r' || m_input[m_pos] == '\n'))
        ++m_pos;
    RtfToken token;
    token.offset = m_pos;
    if (m_pos >= size)
        return token;
    const char c = m_input[m_pos];
    if (c == '{' || c == '}') {
        ++m_pos;
        token.kind = c == '{' ? RtfTokenKind::GroupOpen : RtfTokenKind::GroupClose;
        return token;
    }
    if (c == '\\') {
        if (m_pos + 1 >= size) { // a lone backslash at the end
            m_pos = size;
            return token;
        }
        const char next = m_input[m_pos + 1];
        if (IsLetter(next))
            return ReadControl();
        if (!IsTextEscape(next)) {
            m_pos += 2;
            token.kind = RtfTokenKind::ControlSymbol;
            token.symbol = (next == '\r' || next == '\n') ? '\n' : next;
            return token;
        }
    }
    m_text = RtfText(m_input, m_pos);
    m_inText = true;
    token.kind = RtfTokenKind::Text;
    return token;
}

RtfToken RtfTokenizer::ReadControl()
{
    const std::size_t size = m_input.size();
    RtfToken token;
    token.kind = RtfTokenKind::ControlWord;
    token.offset = m_pos;
    const std::size_t start = ++m_pos;
    while (m_pos < size && IsLetter(m_input[m_pos]))
        ++m_pos;
    token.name = m_input.substr(start, m_pos - start);

    const bool negative = m_pos + 1 < size && m_input[m_pos] == '-' && IsDigit(m_input[m_pos + 1]);
    if (negative || (m_pos < size && IsDigit(m_input[m_pos]))) {
        if (negative)
            ++m_pos;
        // Every digit is read; the value stops growing at the first one past
        // the 32-bit range, so a damaged number is clamped, never wrapped.
        constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
        std::int64_t value = 0;
        while (m_pos < size && IsDigit(m_input[m_pos])) {
            if (value < kCap)
                value = value * 10 + (m_input[m_pos] - '0');
            ++m_pos;
        }
        if (negative)
            value = -value;
        if (value > std::numeric_limits<std::int32_t>::max())
            value = std::numeric_limits<std::int32_t>::max();
        if (value < std::numeric_limits<std::int32_t>::min())
            value = std::numeric_limits<std::int32_t>::min();
        token.hasParameter = true;
        token.parameter = static_cast<std::int32_t>(value);
    }
    if (m_pos < size && m_input[m_pos] == ' ')
        ++m_pos;

    if (token.name == "bin") {
        // The data follows the delimiting space; it may hold any byte,
        // braces and backslashes included.
        const std::size_t length =
            token.hasParameter && token.parameter > 0 ? static_cast<std::size_t>(token.parameter) : 0;
        if (length > size - m_pos) {
            m_status = {RtfError::BinaryPastEnd, token.offset};
            m_pos = size;
            RtfToken end;
            end.offset = token.offset;
            return end;
        }
        token.kind = RtfTokenKind::Binary;
        token.bytes = m_input.substr(m_pos, length);
        m_pos += length;
    }
    return token;
}

} // namespace velorith
