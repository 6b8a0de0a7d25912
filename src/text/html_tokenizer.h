#pragma once
// Splits HTML into text, start tags with their attributes, and end tags, as
// a browser's tokenizer does; comments, the doctype and processing
// instructions are passed over. Knows nothing of the elements' meaning but
// which ones hold raw text (script, style, title, textarea, …): their
// content up to their own end tag comes as one RawText token, never as
// markup.
//
// Every byte is looked at a bounded number of times, whatever the damage:
// a '<' that starts no tag is text; a tag, comment or raw text cut short by
// the end of the input takes the rest of it, as browsers have it.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velorith {

enum class HtmlTokenKind : std::uint8_t {
    Text,     // bytes of text, character references still in them
    StartTag, // name as written; attributes through Attribute()
    EndTag,   // name as written
    RawText,  // the content of the raw-text element whose start tag came last
    End,
};

struct HtmlToken {
    HtmlTokenKind kind = HtmlTokenKind::End;
    std::string_view text; // the text, or the tag's name
};

struct HtmlAttribute {
    std::string_view name; // as written
    std::string_view value; // as written, quotes removed, references not decoded
};

class HtmlTokenizer {
public:
    explicit HtmlTokenizer(std::string_view bytes)
        : m_in(bytes)
    {
    }

    HtmlToken Next();

    // The value of the last start tag's attribute `name` (lower case), or
    // nullptr when it has none; of a name given twice, the first.
    const std::string_view *Attribute(std::string_view name) const;

private:
    bool StartsMarkup(std::size_t at) const;
    HtmlToken ReadTag(std::size_t start);
    void ReadAttributes();
    HtmlToken ReadRawText();
    void SkipPast(std::string_view end);

    std::string_view m_in;
    std::size_t m_pos = 0;
    // The raw-text element whose content comes next (lower case), if any.
    std::string_view m_rawTextOf;
    std::vector<HtmlAttribute> m_attributes;
};

} // namespace velorith
