#pragma once
// Plays a TextDocument into a Rich Edit control: every run inserted with its
// character format, every paragraph given its paragraph format, through the
// control's messages. The control's own RTF reader is never used: texts are
// read by the core's readers alone, for every front end.
//
// Runs whose format says nothing of its own (plain text) take the view's
// own look, bold navy Tahoma in the number text's view.

#include "text/text_document.h"
#include "text/text_sink.h"
#include "win_api.h"

#include <string>
#include <string_view>
#include <vector>

namespace velorith::win {

// What a view shows where a text says nothing of its own.
struct ViewLook {
    const wchar_t *face = L"Tahoma";
    int pixels = 13; // character height at 96 dots per inch
    bool bold = false;
    COLORREF color = RGB(0, 0, 0);
};

class RichEditSink final : public TextSink {
public:
    // Writes at the end of `view`, which should be empty, when finished.
    RichEditSink(HWND view, const ViewLook &look);

    void Text(std::string_view utf8, const CharFormat &format) override;
    void LineBreak(const CharFormat &format) override;
    void ParagraphEnd(const ParagraphFormat &format) override;
    // Puts the document into the view. A last paragraph left open keeps the
    // default format.
    void Finish();

private:
    struct Piece {
        enum class Kind : unsigned char { Text, ParagraphEnd } kind;
        std::size_t end;    // where its text ends in m_text
        std::size_t format; // into m_charFormats or m_paragraphFormats, by kind
    };

    void AddText(std::wstring_view text, const CharFormat &format);
    // The format of the paragraph that piece `piece` belongs to.
    const ParagraphFormat &FormatOfParagraphAt(std::size_t piece) const;

    HWND m_view;
    ViewLook m_look;
    std::wstring m_text; // paragraphs ended by CR, as the control counts them
    std::wstring m_run;
    std::vector<Piece> m_pieces;
    std::vector<CharFormat> m_charFormats;
    std::vector<ParagraphFormat> m_paragraphFormats;
};

// Sets up a read-only view: no undo, full justification, its background.
void PrepareRichEdit(HWND view, COLORREF background);

// Replaces everything `view` holds by `text`, drawn once when complete, and
// shows its beginning.
void ReplaceRichEditContent(HWND view, const ViewLook &look, const TextDocument &text);

} // namespace velorith::win
