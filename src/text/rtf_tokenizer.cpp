#include "rtf_tokenizer.h"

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

} // namespace

RtfTokenizer::RtfTokenizer(std::string_view input)
    : m_input(input)
{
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
        if (!rtf_detail::IsTextEscape(next)) {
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
