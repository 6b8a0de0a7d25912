/*
 * Hands on one token per call of Next(), moving a single read position over the caller's bytes
 * without copying them. Next() first settles what the call before left open, the rest of a text
 * run or of \bin data, then tells the token by its first byte or two and leaves backslash and
 * letter to ReadControl(). When a piece ends too early, NeedMore() puts the position at the first
 * byte to be seen again. Continue() belongs after that token, since it replaces the input a text
 * run may still be reading.
 */
#include "rtf_tokenizer.h"

#include <algorithm>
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

RtfTokenizer::RtfTokenizer(std::string_view input, bool last)
    : m_input(input)
    , m_last(last)
{
}

void RtfTokenizer::Continue(std::string_view input, bool last)
{
    // Must come before m_pos is reset: of a 100-byte piece read up to 97, the next one starts 97
    // further on, with the 3 unread bytes first.
    m_base += m_pos;
    m_input = input;
    m_pos = 0;
    m_last = last;
}

RtfToken RtfTokenizer::NeedMore(std::size_t from)
{
    m_pos = from;
    RtfToken token;
    token.kind = RtfTokenKind::NeedMore;
    token.offset = m_base + from;
    return token;
}

bool RtfTokenizer::FinishText()
{
    // The bytes are thrown away; only the position counts, and HadText() also remembers bytes the
    // reader took earlier.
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
    if (m_binaryLeft > 0) {
        const std::size_t skipped = std::min(m_binaryLeft, size - m_pos);
        m_pos += skipped;
        m_binaryLeft -= skipped;
        if (m_binaryLeft > 0) {
            if (!m_last)
                return NeedMore(m_pos);
            // m_binaryLeft stays above zero, so a further call ends here again.
            m_status = {RtfError::BinaryPastEnd, m_binaryOffset};
            RtfToken end;
            end.offset = m_binaryOffset;
            return end;
        }
    }
    // Skipped before the offset is taken, so that it points at the token itself.
    while (m_pos < size && (m_input[m_pos] == '\r' || m_input[m_pos] == '\n'))
        ++m_pos;
    RtfToken token;
    token.offset = m_base + m_pos;
    if (m_pos >= size)
        return m_last ? token : NeedMore(m_pos);
    const char c = m_input[m_pos];
    if (c == '{' || c == '}') {
        ++m_pos;
        token.kind = c == '{' ? RtfTokenKind::GroupOpen : RtfTokenKind::GroupClose;
        return token;
    }
    if (c == '\\') {
        if (m_pos + 1 >= size) {
            if (!m_last)
                return NeedMore(m_pos);
            m_pos = size; // a lone backslash at the very end
            return token;
        }
        const char next = m_input[m_pos + 1];
        if (IsLetter(next))
            return ReadControl();
        if (!rtf_detail::IsTextEscape(next)) {
            // No space is consumed after a symbol: one that follows is text.
            m_pos += 2;
            token.kind = RtfTokenKind::ControlSymbol;
            token.symbol = (next == '\r' || next == '\n') ? '\n' : next;
            return token;
        }
        // RtfText::Next() stops at the same condition without moving, so a run started here would
        // come back empty, again and again.
        if (next == '\'' && m_pos + 3 >= size && !m_last)
            return NeedMore(m_pos);
    }
    m_text = RtfText(m_input, m_pos, m_last);
    m_inText = true;
    token.kind = RtfTokenKind::Text;
    return token;
}

RtfToken RtfTokenizer::ReadControl()
{
    const std::size_t size = m_input.size();
    const std::size_t start = m_pos;
    RtfToken token;
    token.kind = RtfTokenKind::ControlWord;
    token.offset = m_base + start;
    ++m_pos;
    while (m_pos < size && IsLetter(m_input[m_pos]))
        ++m_pos;
    // A view into the piece, valid only as long as its bytes are.
    token.name = m_input.substr(start + 1, m_pos - start - 1);

    // A word, its number and the space after it may go on in the next
    // piece.
    if (m_pos + 1 >= size && !m_last)
        return NeedMore(start);
    // A minus without a digit after it is left as text: "\b-x" gives the word b, then "-x".
    const bool negative = m_pos + 1 < size && m_input[m_pos] == '-' && IsDigit(m_input[m_pos + 1]);
    if (negative || (m_pos < size && IsDigit(m_input[m_pos]))) {
        if (negative)
            ++m_pos;
        // Every digit is read; the value stops growing at the first one past
        // the 32-bit range, so a damaged number is clamped, never wrapped.
        constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
        std::int64_t value = 0;
        while (m_pos < size && IsDigit(m_input[m_pos])) {
            // The last step starts below 2147483648, so the value stays far inside 64 bits.
            if (value < kCap)
                value = value * 10 + (m_input[m_pos] - '0');
            ++m_pos;
        }
        if (m_pos >= size && !m_last)
            return NeedMore(start);
        // Negated before clamping, so that -2147483648 comes through exactly.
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
        // braces and backslashes included. It is skipped as it comes.
        const std::size_t length =
            token.hasParameter && token.parameter > 0 ? static_cast<std::size_t>(token.parameter) : 0;
        if (m_last && length > size - m_pos) {
            m_status = {RtfError::BinaryPastEnd, token.offset};
            m_pos = size;
            RtfToken end;
            end.offset = token.offset;
            return end;
        }
        token.kind = RtfTokenKind::Binary;
        // With \bin10 and 4 bytes left in the piece, 4 are skipped here and the next calls of
        // Next() skip the other 6.
        m_binaryLeft = length;
        m_binaryOffset = token.offset;
        const std::size_t skipped = std::min(length, size - m_pos);
        m_pos += skipped;
        m_binaryLeft -= skipped;
    }
    return token;
}

} // namespace velorith
