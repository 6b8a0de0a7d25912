#pragma once
// A number text as the page lays it out: the reader's paragraphs and runs
// with their formats, as JSON data that the page turns into elements and
// text nodes. Nothing of the text ever becomes markup.
//
// {"name": "Описание числа 10",
//  "paragraphs": [{"align": "justify", "indent": 28.33, "left": 0, "right": 0,
//                  "before": 0, "after": 8,
//                  "runs": [{"text": "…", "format": null | {"bold": true,
//                            "italic": false, "underline": false, "strike": false,
//                            "points": 12, "color": "#202020", "highlight": null}}]}]}
//
// "name", what screen readers call the text, is there when it is given.
// Lengths are CSS pixels at 96 dots an inch, as the window lays the text
// out; "points" is the font size (0: the view's own); a run whose format
// is null takes the view's own font and colour. A line break inside a
// paragraph is a "\n" in a run's text, in the run of its own format; no
// other control character but tab is ever in the text.

#include "json_writer.h"
#include "text/text_sink.h"

#include <optional>
#include <string>

namespace velorith::web {

class DocumentJson : public TextSink {
public:
    // `name` goes first, as "name", when there is one.
    explicit DocumentJson(std::optional<std::string_view> name = std::nullopt);

    void Text(std::string_view utf8, const CharFormat &format) override;
    void LineBreak(const CharFormat &format) override;
    void ParagraphEnd(const ParagraphFormat &format) override;

    // The whole document; text after the last paragraph end forms a last
    // paragraph in the default format.
    std::string Finish();

private:
    void FlushRun();
    void WriteParagraph(const ParagraphFormat &format);

    JsonWriter m_json;
    bool m_paragraphOpen = false; // "runs" has been opened
    std::string m_run;            // consecutive text in one format, merged
    CharFormat m_runFormat;
};

} // namespace velorith::web
