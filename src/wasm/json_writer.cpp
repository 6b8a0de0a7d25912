/*
 * Appends JSON to one string, using a single flag for commas instead of a stack of open
 * containers. A value writes the comma that is due before it; a key or an opening bracket clears
 * the flag, and a closing one sets it. Nesting is not checked, so callers must pair each Begin
 * with its End and put a Key before each value in an object.
 */
#include "json_writer.h"

#include <cmath>

namespace velorith::web {

void JsonWriter::BeforeValue()
{
    if (m_needComma)
        m_out += ',';
    m_needComma = true;
}

void JsonWriter::BeginObject()
{
    BeforeValue();
    m_out += '{';
    m_needComma = false;
}

void JsonWriter::EndObject()
{
    m_out += '}';
    m_needComma = true;
}

void JsonWriter::BeginArray()
{
    BeforeValue();
    m_out += '[';
    m_needComma = false;
}

void JsonWriter::EndArray()
{
    m_out += ']';
    m_needComma = true;
}

void JsonWriter::Key(std::string_view key)
{
    String(key);
    m_out += ':';
    m_needComma = false;
}

void JsonWriter::String(std::string_view utf8)
{
    BeforeValue();
    m_out += '"';
    for (const char c : utf8) {
        // Unsigned, because where char is signed the bytes of non-ASCII UTF-8 would be negative
        // and pass for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            m_out += '\\';
            m_out += c;
        } else if (byte < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            m_out += "\\u00";
            m_out += kHex[byte >> 4];
            m_out += kHex[byte & 0x0F];
        } else {
            m_out += c;
        }
    }
    m_out += '"';
}

void JsonWriter::Integer(std::int64_t value)
{
    BeforeValue();
    m_out += std::to_string(value);
}

void JsonWriter::Hundredths(std::int64_t hundredths)
{
    BeforeValue();
    // The sign is written apart, since the whole part of -50 is 0 and would lose it: this gives
    // -0.5.
    if (hundredths < 0) {
        m_out += '-';
        hundredths = -hundredths;
    }
    m_out += std::to_string(hundredths / 100);
    const std::int64_t fraction = hundredths % 100;
    // Zeros at the end are dropped but not one after the point: 1200 gives 12, 2850 gives 28.5 and
    // 2805 gives 28.05.
    if (fraction != 0) {
        m_out += '.';
        m_out += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            m_out += static_cast<char>('0' + fraction % 10);
    }
}

void JsonWriter::Number(double value)
{
    Hundredths(std::llround(value * 100));
}

void JsonWriter::Boolean(bool value)
{
    BeforeValue();
    m_out += value ? "true" : "false";
}

void JsonWriter::Null()
{
    BeforeValue();
    m_out += "null";
}

} // namespace velorith::web
