#pragma once
// Texts and bytes in the core's GoogleTest tables: repeated and hex-written
// bytes, and a comparison of texts that may be megabytes long.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace velorith::test {

inline std::string Repeated(std::string_view text, std::size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// "fffe3c00" → the bytes FF FE 3C 00.
inline std::string FromHex(std::string_view hex)
{
    const auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1])));
    return bytes;
}

// The code points of UTF-8 text, each with where it starts; a byte that
// starts no well-formed character is U+FFFD on its own.
struct CodePoint {
    char32_t value;
    std::size_t at;
    std::size_t length;
};

inline std::vector<CodePoint> CodePoints(std::string_view utf8)
{
    std::vector<CodePoint> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = lead < 0x80   ? 1
            : lead >= 0xC2 && lead <= 0xDF ? 2
            : lead >= 0xE0 && lead <= 0xEF ? 3
            : lead >= 0xF0 && lead <= 0xF4 ? 4
                                           : 0;
        char32_t value = length == 1 ? lead : length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
                length = 0;
                break;
            }
            value = value << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        }
        // Overlong forms, surrogates and what lies past U+10FFFF are no characters.
        if ((length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF)))
            || (length == 4 && (value < 0x10000 || value > 0x10FFFF)))
            length = 0;
        if (length == 0) {
            out.push_back({0xFFFD, i, 1});
            ++i;
        } else {
            out.push_back({value, i, length});
            i += length;
        }
    }
    return out;
}

// Whether the bytes are well-formed UTF-8.
inline bool IsUtf8(std::string_view bytes)
{
    for (const CodePoint &c : CodePoints(bytes)) {
        if (c.value == 0xFFFD && c.length == 1)
            return false;
    }
    return true;
}

// Unicode's white space (the White_Space property).
inline bool IsWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The words of a text, whatever white space stands between them.
inline std::vector<std::string> Words(std::string_view utf8)
{
    std::vector<std::string> words;
    std::string word;
    for (const CodePoint &c : CodePoints(utf8)) {
        if (IsWhiteSpace(c.value)) {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += utf8.substr(c.at, c.length);
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// A text as it is printed in a failure: UTF-8 as it is, control bytes
// written out.
inline std::string Printable(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

// EXPECT_PRED_FORMAT2(SameText, actual, expected): on a failure, a long
// text is not printed whole, only where the two part.
inline testing::AssertionResult SameText(
    const char *actualExpression, const char *expectedExpression, std::string_view actual, std::string_view expected)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    constexpr std::size_t kWhole = 2000;
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << actualExpression << " is not " << expectedExpression << "\n";
    if (actual.size() <= kWhole && expected.size() <= kWhole)
        return failure << "  actual:   " << Printable(actual) << "\n  expected: " << Printable(expected);
    const auto parted = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const auto at = static_cast<std::size_t>(parted.first - actual.begin());
    const std::size_t from = at > 40 ? at - 40 : 0;
    return failure << "  sizes " << actual.size() << " and " << expected.size() << ", parting at byte " << at
                   << "\n  actual:   …" << Printable(actual.substr(from, 80)) << "\n  expected: …"
                   << Printable(expected.substr(from, 80));
}

} // namespace velorith::test
