// The Rich Edit sink: documents played into a real Rich Edit (RICHEDIT50W)
// in a hidden window, and what the control then holds read back from it,
// run by run and paragraph by paragraph.

#include "windows/platform/look.h"
#include "windows/platform/rich_edit_sink.h"
#include "windows/platform/text_utf.h"

#include <gtest/gtest.h>

#include <richedit.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using velorith::Alignment;
using velorith::CharFormat;
using velorith::LineSpacing;
using velorith::ParagraphFormat;
using velorith::Rgb;
using velorith::TextDocument;
using velorith::win::ViewLook;

// The number text's own look, as the program gives it: bold navy Tahoma,
// 13 px. A pixel at 96 dots an inch is 15 twips.
constexpr velorith::look::Font kFont = velorith::look::fonts::kNumberText;
constexpr COLORREF kColor = velorith::win::ColorRef(velorith::look::colors::kNumberText);
// Passed to every fill in this suite. Own() is built from the same constants, so a change of the
// number text's font or colour moves the look and the expectation together.
const ViewLook kLook{kFont.wideFamily, kFont.pixels, kFont.bold, kColor};

// A character format read back: what the control says of a stretch of text.
struct ShownChars {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Character height in twips, a twentieth of a point: 12 pt reads back as 240.
    int twips = 0;
    COLORREF color = 0;
    bool autoBackground = true;
    // Counts only when autoBackground is false; operator== skips it otherwise.
    COLORREF background = 0;
    std::wstring face;
};

// A paragraph format read back, in the control's own terms. The defaults describe a plain
// left-aligned paragraph, so ShownParagraph{} is itself an expectation. The rows fill it by
// position, so the order of the fields must stay as it is.
struct ShownParagraph {
    WORD alignment = PFA_LEFT;
    // Indent of the first line in twips, which Rich Edit measures from the edge and not from the
    // paragraph's left indent.
    LONG startIndent = 0;
    // Where the second and later lines start, relative to the first. With start 425 and offset
    // -425 the first line stands at 425 and the rest at 0.
    LONG offset = 0;
    LONG rightIndent = 0;
    LONG spaceBefore = 0;
    LONG spaceAfter = 0;
    // Rich Edit's own code for how lineSpacing is read: 0 is single spacing, 3 at least and 4
    // exactly so many twips, 5 twentieths of a line.
    BYTE lineSpacingRule = 0;
    LONG lineSpacing = 0;
};

// One stretch of text and the format it must show. The stretch has to lie within a single run,
// because a selection of mixed formats has no one answer to read back.
struct CharCheck {
    std::wstring text; // where in the view: the first place it stands
    ShownChars expected;
};

// One paragraph and the format it must show. Paragraphs are counted by CR, so a line break does
// not start a new one.
struct ParagraphCheck {
    int index; // the paragraph's place in the view, from 0
    ShownParagraph expected;
};

// One case: a document, the text it must give and the formats to look at. An empty list of checks
// leaves that side of the result untested in the row.
struct SinkRow {
    // Also turned into the test's name at the end of the file, so two rows must still differ once
    // punctuation and spaces have become underscores.
    const char *name;
    std::function<TextDocument()> document;
    std::wstring shown; // the view's text, paragraphs ended by CR
    std::vector<CharCheck> chars;
    std::vector<ParagraphCheck> paragraphs;
};

// What a run with a default CharFormat must show: the look from kLook. At 13 px the height is 13 *
// 15 = 195 twips.
ShownChars Own()
{
    return ShownChars{kFont.bold, false, false, false, kFont.pixels * 15, kColor, true, 0, kFont.wideFamily};
}

// An RTF-like run: its own size (12 pt), the view's colour, not bold.
ShownChars Rtf()
{
    // Starts from Own() because RtfFormat() gives neither a colour nor a typeface, and both are
    // then expected to come from the view.
    ShownChars shown = Own();
    shown.bold = false;
    // RtfFormat() asks for 24 half-points, which is 12 pt, or 12 * 20 = 240 twips.
    shown.twips = 240;
    return shown;
}

// The input that Rtf() is the expectation for. The size is all that sets it apart from
// CharFormat{}, yet the weight expected differs too: a run with a size of its own does not take
// the view's bold.
CharFormat RtfFormat()
{
    CharFormat format;
    format.halfPoints = 24;
    return format;
}

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it must stay in
// the namespace of its type. The stream is switched to hex for the colours and put back to decimal
// at the end.
void PrintTo(const ShownChars &c, std::ostream *out)
{
    *out << "bold " << c.bold << " italic " << c.italic << " underline " << c.underline << " strike " << c.strike
         << " twips " << c.twips << " colour " << std::hex << c.color << " auto background " << c.autoBackground
         << " background " << c.background << std::dec;
}

// The background is compared only when it is not automatic. Looking at a's flag is enough, since
// the two flags have already been found equal by then.
bool operator==(const ShownChars &a, const ShownChars &b)
{
    return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.strike == b.strike
           && a.twips == b.twips && a.color == b.color && a.autoBackground == b.autoBackground
           && (a.autoBackground || a.background == b.background) && a.face == b.face;
}

// The rule is a BYTE, which a stream would print as a character; int{} makes it a number.
void PrintTo(const ShownParagraph &p, std::ostream *out)
{
    *out << "alignment " << p.alignment << " start " << p.startIndent << " offset " << p.offset << " right "
         << p.rightIndent << " before " << p.spaceBefore << " after " << p.spaceAfter << " rule "
         << int{p.lineSpacingRule} << " spacing " << p.lineSpacing;
}

// Exact to the twip, with no tolerance, so an expected value must be worked out with the same
// rounding as the control's.
bool operator==(const ShownParagraph &a, const ShownParagraph &b)
{
    return a.alignment == b.alignment && a.startIndent == b.startIndent && a.offset == b.offset
           && a.rightIndent == b.rightIndent && a.spaceBefore == b.spaceBefore && a.spaceAfter == b.spaceAfter
           && a.lineSpacingRule == b.lineSpacingRule && a.lineSpacing == b.lineSpacing;
}

// A paragraph format that differs from the default in its alignment alone.
ParagraphFormat Paragraph(Alignment alignment)
{
    ParagraphFormat format;
    format.alignment = alignment;
    return format;
}

// The table is built on the first call and not changed afterwards, so indices and references into
// it hold for the whole run. The suite's range, its names and the test body all index the same
// vector.
const std::vector<SinkRow> &Rows()
{
    static const std::vector<SinkRow> rows = [] {
        std::vector<SinkRow> all;

        // The closing paragraph end does not appear in the expected text, because Shown() drops
        // the final CR.
        all.push_back({"plain text takes the view's own look", [] {
                           TextDocument d;
                           d.AppendText("Число 1", CharFormat{});
                           d.AppendParagraphEnd(ParagraphFormat{});
                           return d;
                       },
                       L"Число 1", {{L"Число", Own()}}, {{0, ShownParagraph{}}}});

        all.push_back({"each run keeps its character format", [] {
                           TextDocument d;
                           CharFormat italic = RtfFormat();
                           italic.italic = true;
                           italic.underline = true;
                           CharFormat big = RtfFormat();
                           big.bold = true;
                           // 32 half-points are 16 pt, which the check below expects as 320 twips.
                           big.halfPoints = 32;
                           big.color = Rgb{255, 0, 0};
                           CharFormat marked = RtfFormat();
                           marked.strike = true;
                           // A highlight must switch the automatic background off as well as set
                           // the colour, and the check looks at both.
                           marked.highlight = Rgb{255, 255, 0};
                           d.AppendText("обычный ", RtfFormat());
                           d.AppendText("курсив ", italic);
                           d.AppendText("крупный ", big);
                           d.AppendText("выделенный", marked);
                           d.AppendParagraphEnd(ParagraphFormat{});
                           return d;
                       },
                       L"обычный курсив крупный выделенный",
                       {{L"обычный", Rtf()},
                        {L"курсив", [] {
                             ShownChars c = Rtf();
                             c.italic = c.underline = true;
                             return c;
                         }()},
                        {L"крупный", [] {
                             ShownChars c = Rtf();
                             c.bold = true;
                             c.twips = 320;
                             c.color = RGB(255, 0, 0);
                             return c;
                         }()},
                        {L"выделенный", [] {
                             ShownChars c = Rtf();
                             c.strike = true;
                             c.autoBackground = false;
                             c.background = RGB(255, 255, 0);
                             return c;
                         }()}},
                       {}});

        // As a number text is laid out: every paragraph after the heading
        // in one format, which each must show, not only the first.
        all.push_back({"paragraphs in one format after a heading", [] {
                           TextDocument d;
                           CharFormat heading = RtfFormat();
                           heading.bold = true;
                           heading.halfPoints = 32;
                           heading.color = Rgb{0, 0, 128};
                           CharFormat body = RtfFormat();
                           body.color = Rgb{32, 32, 32};
                           d.AppendText("Число 10", heading);
                           d.AppendParagraphEnd(Paragraph(Alignment::Center));
                           d.AppendText("первый", body);
                           d.AppendParagraphEnd(Paragraph(Alignment::Justify));
                           d.AppendText("второй", body);
                           d.AppendParagraphEnd(Paragraph(Alignment::Justify));
                           d.AppendText("третий", body);
                           d.AppendParagraphEnd(Paragraph(Alignment::Justify));
                           return d;
                       },
                       L"Число 10\rпервый\rвторой\rтретий",
                       {{L"Число", [] {
                             // The colour is left at kColor from Own(), though the document sets
                             // its own Rgb{0, 0, 128}. A change to the number text's colour
                             // therefore touches this expectation.
                             ShownChars c = Rtf();
                             c.bold = true;
                             c.twips = 320;
                             return c;
                         }()},
                        {L"первый", [] {
                             ShownChars c = Rtf();
                             c.color = RGB(32, 32, 32);
                             return c;
                         }()},
                        {L"второй", [] {
                             ShownChars c = Rtf();
                             c.color = RGB(32, 32, 32);
                             return c;
                         }()},
                        {L"третий", [] {
                             ShownChars c = Rtf();
                             c.color = RGB(32, 32, 32);
                             return c;
                         }()}},
                       {}});

        all.push_back({"each paragraph keeps its alignment and spacing", [] {
                           TextDocument d;
                           ParagraphFormat heading = Paragraph(Alignment::Center);
                           heading.spaceBefore = 120;
                           heading.spaceAfter = 240;
                           ParagraphFormat body = Paragraph(Alignment::Justify);
                           // Only the first line is indented, so the control must show start 425
                           // and offset -425, which brings the later lines back to 0.
                           body.firstLineIndent = 425;
                           body.spaceAfter = 120;
                           body.lineSpacingRule = LineSpacing::Multiple;
                           // A multiple is given in 240ths of a line, and Rich Edit's rule 5
                           // counts in twentieths: 276 / 240 = 1.15 lines, and 1.15 * 20 = 23.
                           body.lineSpacing = 276;
                           ParagraphFormat right = Paragraph(Alignment::Right);
                           right.rightIndent = 567;
                           right.lineSpacingRule = LineSpacing::Exactly;
                           // Exact spacing is in twips on both sides, so 300 comes back unchanged
                           // under rule 4.
                           right.lineSpacing = 300;
                           d.AppendText("Заголовок", RtfFormat());
                           d.AppendParagraphEnd(heading);
                           d.AppendText("Текст", RtfFormat());
                           d.AppendParagraphEnd(body);
                           d.AppendText("Подпись", RtfFormat());
                           d.AppendParagraphEnd(right);
                           return d;
                       },
                       L"Заголовок\rТекст\rПодпись",
                       {},
                       {{0, ShownParagraph{PFA_CENTER, 0, 0, 0, 120, 240, 0, 0}},
                        {1, ShownParagraph{PFA_JUSTIFY, 425, -425, 0, 0, 120, 5, 23}},
                        {2, ShownParagraph{PFA_RIGHT, 0, 0, 567, 0, 0, 4, 300}}}});

        all.push_back({"indents: a hanging first line, none left of the edge", [] {
                           TextDocument d;
                           ParagraphFormat hanging;
                           hanging.leftIndent = 720;
                           // Relative to the left indent: the first line starts at 720 - 360 =
                           // 360, and the later ones stand 360 further in, back at 720.
                           hanging.firstLineIndent = -360;
                           hanging.lineSpacingRule = LineSpacing::AtLeast;
                           hanging.lineSpacing = 280;
                           ParagraphFormat outside;
                           // With all three indents negative the paragraph must come back as
                           // ShownParagraph{}: each is held at 0 and none reaches past the edge.
                           outside.leftIndent = -500;
                           outside.firstLineIndent = -200;
                           outside.rightIndent = -300;
                           d.AppendText("Пункт", RtfFormat());
                           d.AppendParagraphEnd(hanging);
                           d.AppendText("Край", RtfFormat());
                           d.AppendParagraphEnd(outside);
                           return d;
                       },
                       L"Пункт\rКрай",
                       {},
                       {{0, ShownParagraph{PFA_LEFT, 360, 360, 0, 0, 0, 3, 280}}, {1, ShownParagraph{}}}});

        // The second paragraph end follows the first with no text between, so two CRs stand
        // together and index 1 is the empty paragraph. It must be centred, like neither of its
        // neighbours.
        all.push_back({"empty paragraphs stand with their own format", [] {
                           TextDocument d;
                           d.AppendText("А", RtfFormat());
                           d.AppendParagraphEnd(Paragraph(Alignment::Right));
                           d.AppendParagraphEnd(Paragraph(Alignment::Center));
                           d.AppendText("Б", RtfFormat());
                           d.AppendParagraphEnd(Paragraph(Alignment::Justify));
                           return d;
                       },
                       L"А\r\rБ", {},
                       {{0, ShownParagraph{PFA_RIGHT}}, {1, ShownParagraph{PFA_CENTER}}, {2, ShownParagraph{PFA_JUSTIFY}}}});

        // No paragraph end follows the second text. It must still be shown, and must not take the
        // centring of the paragraph before it.
        all.push_back({"a last paragraph left open takes the default format", [] {
                           TextDocument d;
                           d.AppendText("Первый", RtfFormat());
                           d.AppendParagraphEnd(Paragraph(Alignment::Center));
                           d.AppendText("Второй", RtfFormat());
                           return d;
                       },
                       L"Первый\rВторой", {},
                       {{0, ShownParagraph{PFA_CENTER}}, {1, ShownParagraph{}}}});

        all.push_back({"a line break stays inside its paragraph, in the format where it stands", [] {
                           TextDocument d;
                           CharFormat big = RtfFormat();
                           big.halfPoints = 32;
                           d.AppendText("строка", CharFormat{});
                           d.AppendLineBreak(CharFormat{});
                           d.AppendText("другая", CharFormat{});
                           // Two breaks in a row in the larger size give the check a piece,
                           // "\v\v", that occurs once in the text; the single break after the
                           // first word cannot be mistaken for it.
                           d.AppendLineBreak(big);
                           d.AppendLineBreak(big);
                           d.AppendText("после", RtfFormat());
                           d.AppendParagraphEnd(Paragraph(Alignment::Center));
                           return d;
                       },
                       L"строка\vдругая\v\vпосле",
                       {{L"другая", Own()},
                        {L"\v\v", [] {
                             ShownChars c = Rtf();
                             c.twips = 320;
                             return c;
                         }()},
                        {L"после", Rtf()}},
                       {{0, ShownParagraph{PFA_CENTER}}}});

        // The view is filled as RTF: what RTF gives a meaning to stays
        // text, and so do characters beyond 16 bits.
        all.push_back({"braces, backslashes, tabs and characters beyond 16 bits stay text", [] {
                           TextDocument d;
                           // The bytes are UTF-8, and the expected text names the same characters.
                           // The first of them takes two wchar_t on Windows, a surrogate pair. Had
                           // \par been read as a control word, the piece "par" would not be found.
                           d.AppendText("{\\b} \\par\t\xF0\x9F\x98\x80 \xE2\x80\x94 \xC3\xA9", CharFormat{});
                           d.AppendParagraphEnd(ParagraphFormat{});
                           return d;
                       },
                       L"{\\b} \\par\t\U0001F600 \u2014 \u00E9", {{L"par", Own()}}, {}});

        // The test fills the view with other text first, so this row shows that an empty document
        // clears it.
        all.push_back({"an empty document leaves the view empty", [] { return TextDocument(); }, L"", {}, {}});
        return all;
    }();
    return rows;
}

// The parameter is an index into Rows(). One control serves the whole suite, so its contents pass
// from one test to the next.
class RichEditSinkTest : public testing::TestWithParam<std::size_t> {
protected:
    static void SetUpTestSuite()
    {
        // Loading the library registers the MSFTEDIT_CLASS window class, so it must come before
        // the view is created. It is not freed here and stays loaded for the rest of the run.
        LoadLibraryW(L"msftedit.dll");
        // Created without WS_VISIBLE, so the view inside it stays off the screen despite its own
        // WS_VISIBLE.
        s_window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
        s_view = CreateWindowExW(0, MSFTEDIT_CLASS, L"",
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0, 0, 600, 400,
                                 s_window, nullptr, nullptr, nullptr);
        velorith::win::PrepareRichEdit(s_view, GetSysColor(COLOR_INFOBK));
    }
    // Destroying the parent destroys the view with it.
    static void TearDownTestSuite() { DestroyWindow(s_window); }

    // Reads the whole text as UTF-16 (code page 1200). GT_DEFAULT leaves each paragraph mark a
    // single CR, so an index into the returned string is also a character position in the control;
    // Select() and ParagraphAt() depend on that.
    static std::wstring Shown()
    {
        GETTEXTLENGTHEX length{GTL_DEFAULT | GTL_NUMCHARS, 1200};
        const auto size = SendMessageW(s_view, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
        std::wstring text(static_cast<std::size_t>(size) + 1, L'\0');
        // The buffer size is given in bytes and includes the terminating null: 7 characters need
        // (7 + 1) * 2 = 16.
        GETTEXTEX get{static_cast<DWORD>((size + 1) * 2), GT_DEFAULT, 1200, nullptr, nullptr};
        const auto got = SendMessageW(s_view, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                      reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(got));
        // Rich Edit always ends with a paragraph mark of its own.
        if (!text.empty() && text.back() == L'\r')
            text.pop_back();
        return text;
    }

    // Selects the first place where the piece stands; the end position is exclusive. ASSERT_NE
    // leaves only this function, so a caller goes on with the selection as it was, the test being
    // already marked as failed.
    static void Select(const std::wstring &piece)
    {
        const std::wstring shown = Shown();
        const std::size_t at = shown.find(piece);
        ASSERT_NE(at, std::wstring::npos) << "not shown";
        SendMessageW(s_view, EM_SETSEL, static_cast<WPARAM>(at), static_cast<LPARAM>(at + piece.size()));
    }

    static ShownChars CharsAt(const std::wstring &piece)
    {
        Select(piece);
        CHARFORMAT2W format{};
        // The control tells the versions of the structure apart by its size, so this must be set
        // before the message is sent.
        format.cbSize = sizeof format;
        SendMessageW(s_view, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        ShownChars shown;
        shown.bold = format.dwEffects & CFE_BOLD;
        shown.italic = format.dwEffects & CFE_ITALIC;
        shown.underline = format.dwEffects & CFE_UNDERLINE;
        shown.strike = format.dwEffects & CFE_STRIKEOUT;
        shown.twips = format.yHeight;
        shown.color = format.crTextColor;
        shown.autoBackground = format.dwEffects & CFE_AUTOBACKCOLOR;
        shown.background = format.crBackColor;
        shown.face = format.szFaceName;
        return shown;
    }

    // Walks over index CRs to the start of the paragraph. In "А\r\rБ" index 1 gives position 2,
    // the empty paragraph, and index 2 gives position 3.
    static ShownParagraph ParagraphAt(int index)
    {
        const std::wstring shown = Shown();
        std::size_t at = 0;
        for (int i = 0; i < index; ++i) {
            at = shown.find(L'\r', at);
            if (at == std::wstring::npos) {
                // The ASSERT macros cannot be used in a function that returns a value, so the
                // failure is recorded here and a default paragraph returned.
                ADD_FAILURE() << "no paragraph " << index;
                return {};
            }
            ++at;
        }
        // A caret is enough: the control reports the format of the paragraph it stands in.
        SendMessageW(s_view, EM_SETSEL, static_cast<WPARAM>(at), static_cast<LPARAM>(at));
        PARAFORMAT2 format{};
        format.cbSize = sizeof format;
        SendMessageW(s_view, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
        return ShownParagraph{format.wAlignment,   format.dxStartIndent, format.dxOffset,
                              format.dxRightIndent, format.dySpaceBefore, format.dySpaceAfter,
                              format.bLineSpacingRule, format.dyLineSpacing};
    }

    // Static because GoogleTest makes a new fixture object for each test, while the windows last
    // for the whole suite.
    static inline HWND s_window = nullptr;
    static inline HWND s_view = nullptr;
};

TEST_P(RichEditSinkTest, ShowsTheDocument)
{
    const SinkRow &row = Rows()[GetParam()];
    // What an earlier text held must not carry over: the view is filled
    // with a centred, italic text first.
    TextDocument earlier;
    CharFormat italic = RtfFormat();
    italic.italic = true;
    earlier.AppendText("раньше", italic);
    earlier.AppendLineBreak(italic);
    earlier.AppendText("было", italic);
    earlier.AppendParagraphEnd(Paragraph(Alignment::Center));
    velorith::win::ReplaceRichEditContent(s_view, kLook, earlier);

    // The second fill must replace everything the first one left: text, italics and centring. The
    // checks after it use EXPECT, so one mismatch does not hide the others.
    velorith::win::ReplaceRichEditContent(s_view, kLook, row.document());
    EXPECT_EQ(Shown(), row.shown);
    for (const CharCheck &check : row.chars) {
        SCOPED_TRACE(testing::Message() << "characters of \"" << velorith::win::Narrow(check.text) << '"');
        EXPECT_EQ(CharsAt(check.text), check.expected);
    }
    for (const ParagraphCheck &check : row.paragraphs) {
        SCOPED_TRACE(testing::Message() << "paragraph " << check.index);
        EXPECT_EQ(ParagraphAt(check.index), check.expected);
    }
    // The view shows the text's beginning.
    EXPECT_EQ(SendMessageW(s_view, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

// The range leaves out its end, so every row runs once and a new row is picked up without a change
// here.
INSTANTIATE_TEST_SUITE_P(Documents, RichEditSinkTest, testing::Range<std::size_t>(0, Rows().size()),
                         [](const testing::TestParamInfo<std::size_t> &row) {
                             std::string name;
                             // GoogleTest allows only ASCII letters, digits and underscores in
                             // these names: "indents: a hanging" becomes "indents__a_hanging". The
                             // cast is needed because isalnum is undefined for negative char
                             // values.
                             for (const char c : std::string(Rows()[row.param].name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
