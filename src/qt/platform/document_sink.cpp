/*
 * Turns a stream of text runs, line breaks and paragraph ends into blocks of a QTextDocument. A
 * paragraph's format arrives only with its end, so ParagraphEnd formats the block the cursor
 * stands in and merely notes that another may follow. The next call that writes opens that block
 * through OpenParagraph. ReplaceContent empties a view's document and replays a stored text into
 * it through such a sink.
 */
#include "document_sink.h"

#include "text/paragraph_geometry.h"

#include <QColor>
#include <QtGlobal>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>

namespace velorith::qt {

namespace {

QColor ToColor(const Rgb &rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QTextCharFormat ToCharFormat(const CharFormat &format)
{
    QTextCharFormat out;
    if (format == CharFormat{})
        return out; // the view's own font and colour
    // Once a run differs from the default in anything, all four of these are set, off as well as
    // on: a run that is only coloured is shown in normal weight even if the view's font is bold.
    out.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    out.setFontItalic(format.italic);
    out.setFontUnderline(format.underline);
    out.setFontStrikeOut(format.strike);
    // Half points keep fractions, so 25 gives 12.5 pt; zero leaves the size to the view.
    if (format.halfPoints > 0)
        out.setFontPointSize(format.halfPoints / 2.0);
    if (format.color)
        out.setForeground(ToColor(*format.color));
    if (format.highlight)
        out.setBackground(ToColor(*format.highlight));
    return out;
}

Qt::Alignment ToAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Right:
        // AlignAbsolute keeps right as right in right-to-left paragraphs, where Qt would otherwise
        // mirror it.
        return Qt::AlignRight | Qt::AlignAbsolute;
    case Alignment::Justify:
        return Qt::AlignJustify;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

// RTF's line spacing as the view's line height: a multiple of the single
// height in per cent, or a height in pixels that the lines keep exactly or
// at least.
void SetLineHeight(QTextBlockFormat &block, const ParagraphFormat &format)
{
    switch (format.lineSpacingRule) {
    case LineSpacing::Auto:
        block.setLineHeight(0, QTextBlockFormat::SingleHeight);
        break;
    case LineSpacing::Multiple:
        block.setLineHeight(SpacingPercent(format.lineSpacing), QTextBlockFormat::ProportionalHeight);
        break;
    case LineSpacing::AtLeast:
        block.setLineHeight(TwipsToPixels(format.lineSpacing), QTextBlockFormat::MinimumHeight);
        break;
    case LineSpacing::Exactly:
        block.setLineHeight(TwipsToPixels(format.lineSpacing), QTextBlockFormat::FixedHeight);
        break;
    }
}

} // namespace

DocumentSink::DocumentSink(QTextDocument &document)
    : m_cursor(&document)
{
    // A fresh cursor stands at the start; without this move, text would go in front of existing
    // content.
    m_cursor.movePosition(QTextCursor::End);
}

DocumentSink::DocumentSink(const QTextCursor &cursor)
    : m_cursor(cursor)
{
}

void DocumentSink::OpenParagraph()
{
    if (m_paragraphPending) {
        m_cursor.insertBlock(QTextBlockFormat()); // a paragraph takes its own format, not the last one's
        m_paragraphPending = false;
    }
}

void DocumentSink::Text(std::string_view utf8, const CharFormat &format)
{
    // An empty run must not open a pending paragraph, or a trailing one would leave an extra blank
    // block.
    if (utf8.empty())
        return;
    OpenParagraph();
    m_cursor.insertText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), ToCharFormat(format));
}

void DocumentSink::LineBreak(const CharFormat &format)
{
    OpenParagraph();
    m_cursor.insertText(QString(QChar::LineSeparator), ToCharFormat(format));
}

void DocumentSink::ParagraphEnd(const ParagraphFormat &format)
{
    OpenParagraph(); // an empty paragraph, when one was pending, in its own format
    const ParagraphGeometry geometry = GeometryOf(format);
    QTextBlockFormat block = m_cursor.blockFormat();
    block.setAlignment(ToAlignment(format.alignment));
    block.setTextIndent(TwipsToPixels(geometry.firstLineIndent));
    block.setLeftMargin(TwipsToPixels(geometry.leftIndent));
    block.setRightMargin(TwipsToPixels(geometry.rightIndent));
    block.setTopMargin(TwipsToPixels(geometry.spaceBefore));
    block.setBottomMargin(TwipsToPixels(geometry.spaceAfter));
    SetLineHeight(block, format);
    m_cursor.setBlockFormat(block);
    // The new block waits for more content, so "A", end, "B", end makes two blocks, not three with
    // an empty last one.
    m_paragraphPending = true;
}

void ReplaceContent(QTextEdit &view, const TextDocument &text)
{
    QTextCursor cursor(view.document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // What the old text's first paragraph had must not carry over.
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setCharFormat(QTextCharFormat());
    // The sink writes through its own copy of the cursor; the edit block belongs to the document,
    // so its insertions still fall inside the one begun above.
    DocumentSink sink(cursor);
    text.Replay(sink);
    cursor.endEditBlock();
    // The view's own cursor is separate from the local one and has to be moved as well.
    view.moveCursor(QTextCursor::Start);
    view.verticalScrollBar()->setValue(0);
}

} // namespace velorith::qt
