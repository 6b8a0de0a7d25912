#pragma once
// Builds a QTextDocument from what a text reader hands on, for the rich text
// view. The document's default font and colour are the view's own; a run
// whose format says nothing of its own (plain text) is shown in them
// entirely, bold navy Tahoma included.

#include "text/text_document.h"
#include "text/text_sink.h"

#include <QTextCursor>

class QTextDocument;
class QTextEdit;

namespace velorith::qt {

class DocumentSink : public TextSink {
public:
    // Appends to `document`, which should be empty.
    explicit DocumentSink(QTextDocument &document);
    // Writes at `cursor`, which should stand in an empty document.
    explicit DocumentSink(const QTextCursor &cursor);

    void Text(std::string_view utf8, const CharFormat &format) override;
    // QChar::LineSeparator, the break Qt keeps inside a paragraph.
    void LineBreak(const CharFormat &format) override;
    void ParagraphEnd(const ParagraphFormat &format) override;

private:
    // Opens the paragraph a paragraph end left pending.
    void OpenParagraph();

    QTextCursor m_cursor;
    // A paragraph was ended; its successor opens with the next text or end.
    bool m_paragraphPending = false;
};

// Replaces everything `view` holds by `text`, in one edit, so the view lays
// the new text out once and with the width it already has; then shows its
// beginning.
void ReplaceContent(QTextEdit &view, const TextDocument &text);

} // namespace velorith::qt
