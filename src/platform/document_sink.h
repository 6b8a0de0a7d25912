#pragma once
// Builds a QTextDocument from what a text reader hands on, for the rich text
// view. The document's default font and colour are the view's own; a run
// whose format says nothing of its own (plain text) is shown in them
// entirely, bold navy Tahoma included.

#include "text/text_sink.h"

#include <QTextCursor>

class QTextDocument;

namespace velorith {

class DocumentSink : public TextSink {
public:
    // Appends to `document`, which should be empty.
    explicit DocumentSink(QTextDocument &document);

    void Text(std::string_view utf8, const CharFormat &format) override;
    void ParagraphEnd(const ParagraphFormat &format) override;

private:
    QTextCursor m_cursor;
    // A paragraph was ended; its successor opens with the next text or end.
    bool m_paragraphPending = false;
};

} // namespace velorith
