#include "html_tokenizer.h"

#include "ascii.h"

#include <array>

namespace velorith {

namespace {

// Elements whose content is raw text: no tags inside them.
constexpr std::array<std::string_view, 9> kRawTextElements = {
    "script", "style", "title", "textarea", "xmp", "iframe", "noembed", "noframes", "plaintext",
};

// A start tag keeps no more attributes than this; the rest are read past.
constexpr std::size_t kMaxAttributes = 32;

bool EndsTagName(char c) { return IsHtmlSpace(c) || c == '/' || c == '>'; }

} // namespace

const std::string_view *HtmlTokenizer::Attribute(std::string_view name) const
{
    for (const HtmlAttribute &attribute : m_attributes) {
        if (EqualsIgnoringAsciiCase(attribute.name, name))
            return &attribute.value;
    }
    return nullptr;
}

void HtmlTokenizer::SkipPast(std::string_view end)
{
    const std::size_t found = m_in.find(end, m_pos);
    m_pos = found == std::string_view::npos ? m_in.size() : found + end.size();
}

bool HtmlTokenizer::StartsMarkup(std::size_t at) const
{
    if (at + 1 >= m_in.size())
        return false;
    const char next = m_in[at + 1];
    return IsAsciiLetter(next) || next == '!' || next == '?' || (next == '/' && at + 2 < m_in.size());
}

HtmlToken HtmlTokenizer::Next()
{
    if (!m_rawTextOf.empty())
        return ReadRawText();
    while (m_pos < m_in.size()) {
        const std::size_t start = m_pos;
        if (m_in[start] != '<' || !StartsMarkup(start)) {
            // Text runs up to the next '<' that starts markup: a '<' before
            // a space, a digit or the end is text.
            std::size_t end = start + 1;
            while ((end = m_in.find('<', end)) != std::string_view::npos && !StartsMarkup(end))
                ++end;
            m_pos = end == std::string_view::npos ? m_in.size() : end;
            return {HtmlTokenKind::Text, m_in.substr(start, m_pos - start)};
        }
        const char next = m_in[start + 1];
        if (IsAsciiLetter(next) || (next == '/' && IsAsciiLetter(m_in[start + 2])))
            return ReadTag(start);
        if (m_in.substr(start, 4) == "<!--") {
            // "<!-->" and "<!--->" are whole, empty comments.
            m_pos = start + 4;
            if (m_in.substr(m_pos, 1) == ">")
                ++m_pos;
            else if (m_in.substr(m_pos, 2) == "->")
                m_pos += 2;
            else
                SkipPast("-->");
            continue;
        }
        // The doctype, a processing instruction, "</>" or "</ 1>": nothing
        // to show, up to the next '>'.
        m_pos = start + 2;
        SkipPast(">");
    }
    return {HtmlTokenKind::End, {}};
}

HtmlToken HtmlTokenizer::ReadTag(std::size_t start)
{
    const bool endTag = m_in[start + 1] == '/';
    std::size_t i = start + (endTag ? 2 : 1);
    const std::size_t nameStart = i;
    while (i < m_in.size() && !EndsTagName(m_in[i]))
        ++i;
    const std::string_view name = m_in.substr(nameStart, i - nameStart);
    m_pos = i;
    m_attributes.clear();
    ReadAttributes();
    if (m_pos > m_in.size()) {
        // Cut short by the end of the input: browsers drop such a tag.
        m_pos = m_in.size();
        m_attributes.clear();
        return {HtmlTokenKind::End, {}};
    }
    if (endTag) {
        m_attributes.clear();
        return {HtmlTokenKind::EndTag, name};
    }
    for (const std::string_view raw : kRawTextElements) {
        if (EqualsIgnoringAsciiCase(name, raw)) {
            m_rawTextOf = raw;
            break;
        }
    }
    return {HtmlTokenKind::StartTag, name};
}

// Reads attributes up to and past the tag's '>'; leaves m_pos past the end
// of the input when there is none.
void HtmlTokenizer::ReadAttributes()
{
    const std::size_t size = m_in.size();
    std::size_t i = m_pos;
    for (;;) {
        while (i < size && (IsHtmlSpace(m_in[i]) || m_in[i] == '/'))
            ++i;
        if (i >= size) {
            m_pos = size + 1;
            return;
        }
        if (m_in[i] == '>') {
            m_pos = i + 1;
            return;
        }
        // A name may start with '=', as browsers read it.
        const std::size_t nameStart = i;
        ++i;
        while (i < size && !EndsTagName(m_in[i]) && m_in[i] != '=')
            ++i;
        const std::string_view name = m_in.substr(nameStart, i - nameStart);
        std::string_view value;
        std::size_t j = i;
        while (j < size && IsHtmlSpace(m_in[j]))
            ++j;
        if (j < size && m_in[j] == '=') {
            ++j;
            while (j < size && IsHtmlSpace(m_in[j]))
                ++j;
            if (j < size && (m_in[j] == '"' || m_in[j] == '\'')) {
                const std::size_t close = m_in.find(m_in[j], j + 1);
                if (close == std::string_view::npos) {
                    m_pos = size + 1;
                    return;
                }
                value = m_in.substr(j + 1, close - j - 1);
                i = close + 1;
            } else {
                const std::size_t valueStart = j;
                while (j < size && !IsHtmlSpace(m_in[j]) && m_in[j] != '>')
                    ++j;
                value = m_in.substr(valueStart, j - valueStart);
                i = j;
            }
        }
        if (m_attributes.size() < kMaxAttributes && Attribute(name) == nullptr)
            m_attributes.push_back({name, value});
    }
}

HtmlToken HtmlTokenizer::ReadRawText()
{
    const std::string_view element = m_rawTextOf;
    m_rawTextOf = {};
    const std::size_t start = m_pos;
    std::size_t end = m_in.size();
    if (element != "plaintext") {
        // Up to "</element" followed by what ends a tag name, or the end.
        for (std::size_t from = start;;) {
            const std::size_t found = m_in.find("</", from);
            if (found == std::string_view::npos)
                break;
            const std::size_t after = found + 2 + element.size();
            if (EqualsIgnoringAsciiCase(m_in.substr(found + 2, element.size()), element)
                && (after >= m_in.size() || EndsTagName(m_in[after]))) {
                end = found;
                break;
            }
            from = found + 2;
        }
    }
    m_pos = end;
    return {HtmlTokenKind::RawText, m_in.substr(start, end - start)};
}

} // namespace velorith
