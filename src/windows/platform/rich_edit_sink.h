#pragma once
// Puts a TextDocument into a Rich Edit control: the document is written as
// RTF by this sink, run by run, and streamed into the control a few
// paragraphs at a time (those in a row that share a paragraph format), each
// laid out once. The RTF is only ever ours, made from what the core's
// readers have already read: a text file's own bytes never reach the
// control's RTF reader. Paragraph formats are given through the control's
// messages, not in the RTF: not every Rich Edit's reader takes them all
// (Wine's drops justification and line spacing).
//
// Runs whose format says nothing of its own (plain text) take the view's
// own look, bold navy Tahoma in the number text's view (NumberTextLook).

#include "text/text_document.h"
#include "text/text_sink.h"
#include "win_api.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorith::win {

// What a view shows where a text says nothing of its own; each view gives
// its own, from the program's look (src/model/program_look.json).
struct ViewLook {
    const wchar_t *face = L"";
    int pixels = 0; // character height at 96 dots per inch
    bool bold = false;
    COLORREF color = RGB(0, 0, 0);
};

class RichEditSink final : public TextSink {
public:
    // Writes for a view whose own character format is `look`'s.
    explicit RichEditSink(const ViewLook &look);

    void Text(std::string_view utf8, const CharFormat &format) override;
    void LineBreak(const CharFormat &format) override;
    void ParagraphEnd(const ParagraphFormat &format) override;

    // Paragraphs in a row in one format: their text and its character
    // formats as the body of an RTF document, each ended by its mark.
    struct ParagraphSpan {
        ParagraphFormat format;
        std::string rtf;
    };
    struct Written {
        std::string header;                    // an open RTF document's fonts and colours
        std::vector<ParagraphSpan> paragraphs; // every paragraph, in order
    };
    // The whole document. A last paragraph left open keeps the default
    // paragraph format.
    Written Finish();

private:
    // Starts a group in `format` unless the open one is in it.
    void Use(const CharFormat &format);
    void CloseGroup();
    // Adds the paragraph just written, in `format`.
    void AddParagraph(const ParagraphFormat &format);
    void WriteCharFormat(const CharFormat &format);
    int ColorIndex(const Rgb &rgb);

    ViewLook m_look;
    std::string m_body; // the paragraph being written
    std::vector<ParagraphSpan> m_paragraphs;
    std::optional<CharFormat> m_open;     // the format of the group now open
    std::optional<CharFormat> m_lastText; // the last text's, which a paragraph mark takes
    std::vector<Rgb> m_colors;            // the colour table, from index 1
    std::u16string m_units;
};

// Sets up a read-only view: no undo, full justification, its background.
void PrepareRichEdit(HWND view, COLORREF background);

// Replaces everything `view` holds by `text`, drawn once when complete, and
// shows its beginning.
void ReplaceRichEditContent(HWND view, const ViewLook &look, const TextDocument &text);

} // namespace velorith::win
