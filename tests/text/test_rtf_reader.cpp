// The RTF reader on small documents: what a sink receives for each feature,
// which code page decodes the bytes, and what it does with hostile input.

#include "read_in_pieces.h"
#include "recording_sink.h"
#include "test_rows.h"
#include "test_text.h"

#include "text/rtf_control_words.h"
#include "text/rtf_reader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

using namespace velorith;
using namespace velorith::test;

namespace {

// A header as a word processor writes it: Windows-1251, font 0 Cyrillic,
// font 1 Western; colour 1 red, colour 2 navy.
std::string Document(const std::string &body)
{
    // The first semicolon of the colour table closes an empty entry, colour 0, which stands for
    // the default colour; that is why red is 1 and navy 2. The line end after the tables is not
    // text. A body must leave the outer group open, since its closing brace is added here.
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0"
           "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}{\\f1\\froman\\fcharset0 Times;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\n"
        + body + "}";
}

// A run of text read in pieces may be more than one token, so where a
// document went past a limit is left out.
std::string Outcome(const RtfStatus &status, const TextDocument &document)
{
    // The error, its offset and the described text go into one string, so a difference in any of
    // them between a whole and a piecewise reading fails the same comparison.
    std::string outcome = RtfErrorName(status.error);
    if (status.error != RtfError::TooLarge)
        outcome += " at " + std::to_string(status.offset);
    return outcome + ": " + RecordingSink(document).Described();
}

// What reading `rtf` whole gives, and what reading it in pieces of
// `pieceSize` bytes gives (a piece grows to take in a long token cut short).
std::string Whole(const std::string &rtf, const TextLimits &limits = {})
{
    TextDocument document;
    const RtfStatus status = ReadRtf(rtf, document, limits);
    return Outcome(status, document);
}

std::string InPieces(const std::string &rtf, std::size_t pieceSize, const TextLimits &limits = {})
{
    TextDocument document;
    // An empty result means the reader did not report an end even after the last piece. It becomes
    // a text of its own, which cannot equal an outcome of Whole and so fails the comparison.
    const std::optional<RtfStatus> status = ReadInPieces(rtf, pieceSize, document, limits);
    if (!status)
        return "no end after the last piece";
    return Outcome(*status, document);
}

// Pieces cut a document anywhere: in a control word, its number, an
// escape, a \bin's data, between CR and LF.
void CompareInPieces(const std::string &rtf, const TextLimits &limits = {})
{
    const std::string whole = Whole(rtf, limits);
    // Pieces of one byte cut at every place there is; the larger sizes put cuts at other
    // distances, so that a token may also arrive partly whole.
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}}) {
        SCOPED_TRACE("in pieces of " + std::to_string(pieceSize));
        EXPECT_PRED_FORMAT2(SameText, InPieces(rtf, pieceSize, limits), whole);
    }
}

// The expected text is in the notation of RecordingSink::Described: ¶ ends a paragraph and ↵ is a
// line break. Square brackets give the format of the run or break after them, and a return to the
// usual format has no mark. After ¶ come the alignment letter and, in parentheses, indents and
// spacing, each left out when it is the default.
struct ReadingRow : NamedRow {
    std::string rtf;
    std::string expected;
};

// What a document reads as: each feature, the code page that decodes
// the bytes, and the faults RTF readers are known for, a row each.
std::vector<ReadingRow> ReadingRows()
{
    std::vector<ReadingRow> rows;
    // A body in the usual header (Document).
    const auto feature = [&rows](const char *name, const std::string &body, const std::string &expected) {
        // The row holds the whole document, header included, so the test reads these rows and the
        // code page rows below in the same way.
        rows.push_back({name, Document(body), expected});
    };

    feature("text", "Hello", "Hello¶");
    feature("par", "a\\par b\\par", "a¶b¶");
    feature("page", "a\\page b", "a¶b¶");
    feature("empty paragraphs", "\\par\\par a", "¶¶a¶");
    feature("line", "a\\line b", "a↵b¶");
    // Each break carries the format in force where it stands, so both are marked bold although the
    // group holds no text.
    feature("line in the format in force", "a{\\b\\line\\line}b", "a[b]↵[b]↵b¶");
    feature("line alone still ends its paragraph", "a\\par\\line", "a¶↵¶");
    feature("tab", "a\\tab b", "a\tb¶");
    // A cell's end reads as a tab and a row's end as a paragraph end, which leaves a tab before
    // the ¶ of every row.
    feature("table cells and rows", "a\\cell b\\cell\\row c", "a\tb\t¶c¶");
    feature("line ends in the file are not text", "a\r\nb\nc\rd", "abcd¶");
    // A backslash before a line end means \par. With CR LF the backslash takes the CR, and the LF
    // must not end a second paragraph.
    feature("backslash before a line end", "a\\\nb\\\r\nc", "a¶b¶c¶");
    // As hex escapes, CR and LF each end a paragraph, and a pair of them is not joined: c is
    // followed by two ends.
    feature("escaped line ends", "a\\'0db\\'0ac\\'0d\\'0ad", "a¶b¶c¶¶d¶");

    feature("bold", "a\\b b\\b0 c", "a[b]bc¶");
    feature("bold in a group", "a{\\b b}c", "a[b]bc¶");
    feature("italic", "\\i a\\i0 b", "[i]ab¶");
    feature("underline", "\\ul a\\ul0 b", "[u]ab¶");
    feature("ulnone", "\\uldb a\\ulnone b", "[u]ab¶");
    feature("strike", "\\strike a\\strike0 b", "[s]ab¶");
    feature("font size", "\\fs32 a\\fs20 b", "[fs32]a[fs20]b¶");
    feature("colour", "\\cf1 a\\cf2 b\\cf0 c", "[cf#ff0000]a[cf#000080]bc¶");
    feature("highlight", "\\highlight2 a\\highlight0 b", "[hl#000080]ab¶");
    // The table of the header has colours 0 to 2, so 9 falls back to the default colour.
    feature("colour past the table", "\\cf9 a", "a¶");
    feature("plain", "\\b\\i\\ul\\fs40\\cf1 a\\plain b", "[b,i,u,fs40,cf#ff0000]ab¶");
    feature("hidden", "a{\\v secret}b\\v c\\v0 d", "abd¶");

    feature("alignment", "\\qc a\\par\\qr b\\par\\qj c\\par\\ql d\\par", "a¶Cb¶Rc¶Jd¶");
    feature("pard", "\\qc a\\par\\pard b\\par", "a¶Cb¶");
    feature("paragraph format ends with its group", "{\\qc a\\par}b\\par", "a¶Cb¶");
    // The end of the document closes the open paragraph, with the alignment in force there.
    feature("last paragraph without par keeps its format", "\\qr a", "a¶R");
    // Once any of the five values is set, all five are printed, in the order first line, left,
    // right, before, after.
    feature("indents and spacing", "\\fi425\\li720\\ri360\\sb120\\sa240 a\\par", "a¶(fi425 li720 ri360 sb120 sa240)");
    feature("hanging indent", "\\li720\\fi-360 a\\par", "a¶(fi-360 li720 ri0 sb0 sa0)");
    feature(
        "pard clears indents and spacing", "\\qc\\fi425\\sa120 a\\par\\pard b\\par", "a¶C(fi425 li0 ri0 sb0 sa120)b¶");
    feature("indents end with their group", "{\\li720 a\\par}b\\par", "a¶(fi0 li720 ri0 sb0 sa0)b¶");
    // Indents are held to 31680 twips, 22 inches, either way, and spacing between 0 and the same
    // bound: -5 becomes 0. The left indent is given a number past 32 bits, which must be clamped
    // rather than wrapped before the bound applies.
    feature("absurd indents and spacing held within a page", "\\fi-99999999\\li99999999999\\sb-5\\sa2147483647 a\\par",
        "a¶(fi-31680 li31680 ri0 sb0 sa31680)");
    feature("indents at the widest page and one past", "\\li31680\\fi-31680 a\\par\\li31681\\fi-31681 b\\par",
        "a¶(fi-31680 li31680 ri0 sb0 sa0)b¶(fi-31680 li31680 ri0 sb0 sa0)");
    // 3277 is held to 3276, so b has the same format as a and no new mark appears before it.
    feature("font size at its largest and one past", "\\fs3276 a\\fs3277 b", "[fs3276]ab¶");
    feature("last colour of the table and one past", "\\cf3 a\\cf2 b", "a[cf#000080]b¶");

    feature("hex in Windows-1251", "\\'cf\\'f0\\'e8\\'e2\\'b8\\'f2", "Привёт¶");
    feature("hex in capitals", "\\'CF\\'F0", "Пр¶");
    feature("raw bytes in Windows-1251", "\xcf\xf0\xe8", "При¶");
    // The same byte, E9, is é in Windows-1252 and й in Windows-1251; the font in force decides
    // which.
    feature("Western font", "\\f1\\'e9\\f0\\'e9", "éй¶");

    feature("unicode", "\\u1071?", "Я¶");
    // Values from 0x8000 up are written as negatives: -3913 + 65536 = 61623, which is U+F0B7.
    feature("unicode negative", "\\u-3913?", "\uF0B7¶");
    // -10179 is 0xD83D and -8704 is 0xDE00, which together make U+1F600. The fallback between the
    // halves must not part them.
    feature("unicode surrogate pair", "\\u-10179?\\u-8704?", "\U0001F600¶");
    // The first and last high and low surrogates pair (U+10000, U+10FFFF);
    // the values just outside them are characters of their own.
    feature("unicode surrogate pairs at their bounds", "\\u-10240?\\u-9216?\\u-9217?\\u-8193?",
        "\U00010000\U0010FFFF¶");
    // -10241 is U+D7FF, the last value before the surrogates. -9216 is a low half with no high one
    // before it. -10179 is a high half, but -8192 is U+E000, just past the low ones, so the high
    // half becomes U+FFFD and U+E000 stands for itself.
    feature("unicode just outside the surrogates", "\\u-10241?\\u-9216?\\u-10179?\\u-8192?",
        "\uD7FF\uFFFD\uFFFD\uE000¶");
    // \u is a signed 16-bit number: 65535 and -1 are both U+FFFF.
    feature("unicode at the ends of its range", "\\u65535?\\u65536?\\u-1?\\u-32768?", "\uFFFF\uFFFD\uFFFF\u8000¶");
    feature("uc2", "\\uc2\\u1071??x", "Яx¶");
    feature("uc0", "\\uc0\\u1071 x", "Яx¶");
    // A hex escape counts as one fallback character, not as four bytes; a control word with its
    // delimiter, in the next row, counts as one too.
    feature("fallback as hex", "\\u1071\\'dfx", "Яx¶");
    feature("fallback as a control word", "\\u1071\\emdash x", "Яx¶");
    // Three characters are to be skipped but the group holds one. The count ends with the group,
    // or b and c would be lost.
    feature("fallback cut short by the group's end", "{\\uc3\\u1071 a}bc", "Яbc¶");

    feature("typographic symbols", "\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet", "—–‘’“”•¶");
    feature("control symbols", "a\\~b\\-c\\_d", "a\u00A0b\u00ADc\u2011d¶");
    feature("escaped braces and backslash", "\\{a\\}\\\\", "{a}\\¶");

    // The star marks a group that a reader may drop when it does not know the word, and everything
    // nested in it goes too.
    feature("starred destination", "a{\\*\\unknowndest hidden {x}}b", "ab¶");
    feature("stylesheet", "{\\stylesheet{\\s0 Normal;}}a", "a¶");
    feature("info", "{\\info{\\title T}{\\author A}}a", "a¶");
    feature("picture", "a{\\pict\\pngblip 89504e47}b", "ab¶");
    // The three bytes of data are a closing brace, an opening brace and a backslash. Read as RTF
    // they would upset the nesting; the brace after them is the one that ends the picture.
    feature("picture with bin", "a{\\pict\\bin3 }{\\}b", "ab¶");
    feature("object shows its result", "{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}{\\result shown}}",
        "shown¶");
    feature("header and footer", "{\\header h}{\\footerr f}{\\headerl g}a", "a¶");
    feature("field shows its result", "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}", "link¶");
    feature("field instruction without star", "{\\field{\\fldinst PAGE}{\\fldrslt 1}}", "1¶");
    // An unknown word vanishes together with its number and one space after it, and the text that
    // follows stays.
    feature("unknown control word", "a\\foo bar\\foo7 baz", "abarbaz¶");
    feature("unknown group keeps its text", "{\\foo x}", "x¶");
    feature("parameter delimiter is one space", "a\\b  b", "a[b] b¶");
    // The number is -4 and ends at x, which is text. A negative size is not taken, so x keeps the
    // usual one.
    feature("negative parameter ends the word", "\\fs-4x", "x¶");

    // Hidden text shows nothing of any kind.
    feature("hidden hex", "a{\\v \\'e0\\'e1}b", "ab¶");
    feature("hidden unicode", "a{\\v \\u1071?}b", "ab¶");
    feature("hidden symbol words", "a{\\v \\emdash\\bullet\\tab\\line}b", "ab¶");
    feature("hidden control symbols", "a{\\v \\~\\-\\_}b", "ab¶");
    // Here \v is in force across several kinds of token without a group around them, so each must
    // check it until \v0.
    feature("hidden until v0", "\\v a\\'e0\\u1071?\\v0 b\\'e0", "bа¶");
    feature("plain shows hidden text again", "\\v a\\plain b", "b¶");

    // Line spacing: \sl in twips, or in 240ths of a line with \slmult1.
    feature("line spacing, a multiple", "\\sl276\\slmult1 a\\par", "a¶(fi0 li0 ri0 sb0 sa0 sl*276)");
    feature("line spacing, multiple given first", "\\slmult1\\sl480 a\\par", "a¶(fi0 li0 ri0 sb0 sa0 sl*480)");
    // With no \slmult, or with \slmult0, a positive \sl is the least height of a line in twips; a
    // negative one, in the row after next, is an exact height, kept without its sign.
    feature("line spacing, at least", "\\sl360 a\\par", "a¶(fi0 li0 ri0 sb0 sa0 sl>=360)");
    feature("line spacing, at least with slmult0", "\\sl360\\slmult0 a\\par", "a¶(fi0 li0 ri0 sb0 sa0 sl>=360)");
    feature("line spacing, exactly", "\\sl-240 a\\par", "a¶(fi0 li0 ri0 sb0 sa0 sl=240)");
    // Zero asks for automatic spacing even where \slmult1 would make it a multiple, so no spacing
    // is recorded at all.
    feature("line spacing zero is automatic", "\\sl0\\slmult1 a\\par", "a¶");
    feature("pard clears line spacing", "\\sl360\\slmult1 a\\par\\pard b\\par", "a¶(fi0 li0 ri0 sb0 sa0 sl*360)b¶");
    feature("line spacing ends with its group", "{\\sl-300 a\\par}b\\par", "a¶(fi0 li0 ri0 sb0 sa0 sl=300)b¶");
    feature("absurd line spacing held within a page", "\\sl-99999999 a\\par\\sl99999999999\\slmult1 b\\par",
        "a¶(fi0 li0 ri0 sb0 sa0 sl=31680)b¶(fi0 li0 ri0 sb0 sa0 sl*31680)");

    // Code pages: whole documents, each with its own header.
    rows.push_back({"ansicpg1251", "{\\rtf1\\ansi\\ansicpg1251 \\'c0}", "А¶"});
    // The byte C0 tells the code pages apart: it is the Cyrillic А in Windows-1251 and À in
    // Windows-1252. The two capitals А and A look alike, so take care when editing the expected
    // text.
    rows.push_back({"ansicpg1252", "{\\rtf1\\ansi\\ansicpg1252 \\'c0}", "À¶"});
    // Without a usable code page the document is read as Windows-1251; the next two rows hold the
    // same for number 0 and for a header without a version.
    rows.push_back({"no code page at all", "{\\rtf1\\ansi \\'c0}", "А¶"});
    rows.push_back({"no such code page", "{\\rtf1\\ansi\\ansicpg0 \\'c0}", "А¶"});
    rows.push_back({"rtf without version", "{\\rtf \\'c0}", "А¶"});
    rows.push_back({"font charset 204 over ansicpg1252",
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 X;}}\\f0\\'c0}", "А¶"});
    rows.push_back({"font charset 0 over ansicpg1251",
        "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 X;}}\\f0\\'c0}", "À¶"});
    // No \f stands before the byte, so the font that \deff names decides, although the document
    // itself says 1252.
    rows.push_back({"default font's charset",
        "{\\rtf1\\ansi\\ansicpg1252\\deff1{\\fonttbl{\\f0\\fcharset0 X;}{\\f1\\fcharset204 Y;}}"
        "\\'c0}",
        "А¶"});
    rows.push_back({"plain goes back to the default font",
        "{\\rtf1\\deff0{\\fonttbl{\\f0\\fcharset204 X;}{\\f1\\fcharset0 Y;}}\\f1\\'c0\\plain\\'c0}", "ÀА¶"});
    rows.push_back({"font ends with its group",
        "{\\rtf1{\\fonttbl{\\f0\\fcharset204 X;}{\\f1\\fcharset0 Y;}}{\\f1\\'c0}\\'c0}", "ÀА¶"});
    // The order of precedence is the font's own code page, then its charset, then the document's
    // code page.
    rows.push_back(
        {"font code page wins over its charset", "{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg1251 X;}}\\f0\\'c0}", "А¶"});
    rows.push_back(
        {"font code page without charset", "{\\rtf{\\fonttbl{\\f1\\cpg1251 Arial;}}\\f1 \xc8\xec\xff}", "Имя¶"});
    rows.push_back({"default charset means the document's",
        "{\\rtf1\\ansicpg1252{\\fonttbl{\\f0\\fcharset1 X;}}\\f0\\'c0}", "À¶"});
    rows.push_back({"font table without inner groups",
        "{\\rtf1{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fcharset204 Arial;}"
        "\\f0\\'c0\\f1\\'c0}",
        "ÀА¶"});
    // Font 7 is not in the table, so the document's code page applies, not that of the default
    // font 0, which would give А.
    rows.push_back({"unknown font", "{\\rtf1\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 X;}}\\f7\\'c0}", "À¶"});
    // Bytes below 0x80 mean the same whatever the code page, so they are kept; the others become
    // U+FFFD rather than letters of a wrong alphabet.
    rows.push_back(
        {"code page not decoded: ASCII kept", "{\\rtf1{\\fonttbl{\\f0\\fcharset222 Thai;}}\\f0 ab\\'c0}", "ab\uFFFD¶"});
    rows.push_back({"undefined byte", "{\\rtf1\\ansicpg1251 \\'98}", "\uFFFD¶"});
    rows.push_back({"ansicpg of a code page not decoded", "{\\rtf1\\ansi\\ansicpg1250 a\\'c0}", "a\uFFFD¶"});
    rows.push_back({"symbol charset read as Western",
        "{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0\\'c0}", "À¶"});
    // \cpg0 names no code page: the charset decides, or the document.
    rows.push_back({"font code page 0 leaves it to the charset",
        "{\\rtf1\\ansicpg1252{\\fonttbl{\\f0\\fcharset204\\cpg0 X;}}\\f0\\'c0}", "А¶"});
    rows.push_back({"font code page 0 without charset is the document's",
        "{\\rtf1\\ansicpg1252{\\fonttbl{\\f0\\cpg0 X;}}\\f0\\'c0}", "À¶"});
    rows.push_back({"font code page without a number is none",
        "{\\rtf1\\ansicpg1252{\\fonttbl{\\f0\\fcharset204\\cpg X;}}\\f0\\'c0}", "А¶"});
    rows.push_back({"font code page 1252 wins over charset 204",
        "{\\rtf1{\\fonttbl{\\f0\\fcharset204\\cpg1252 X;}}\\f0\\'c0}", "À¶"});
    // An undecodable code page still takes precedence: going on to charset 204 would show a
    // Cyrillic letter where U+FFFD is due.
    rows.push_back({"font code page not decoded wins over its charset",
        "{\\rtf1{\\fonttbl{\\f0\\fcharset204\\cpg1250 X;}}\\f0 a\\'c0}", "a\uFFFD¶"});

    // The tables keep 65536 entries at most; one more is not kept. The
    // fonts before the last two name only a code page, the least that
    // makes an entry.
    std::string fonts;
    // Fonts 0 to 65534 fill 65535 entries, leaving room for one.
    for (int font = 0; font < 65535; ++font)
        fonts += "\\f" + std::to_string(font) + "\\cpg0";
    // Font 65535 is the last entry kept, so its charset 0 gives À. Font 65536 has the same charset
    // but is not kept, so the document's 1251 gives А.
    fonts += "\\f65535\\fcharset0\\f65536\\fcharset0";
    rows.push_back({"font table at its largest, one font past it",
        "{\\rtf1\\ansicpg1251{\\fonttbl" + fonts + "}\\f65535\\'c0\\f65536\\'c0}", "ÀА¶"});
    // The run of semicolons makes colours 0 to 65534, so red is 65535, the last one kept. Green
    // would be 65536 and reads as the default.
    rows.push_back({"colour table at its largest, one colour past it",
        "{\\rtf1{\\colortbl" + std::string(65535, ';') + "\\red255;\\green255;}\\cf65536 a\\cf65535 b}",
        "a[cf#ff0000]b¶"});
    // Each component is clamped, not cut to its low byte: 256 becomes ff, where cutting would give
    // 00, and -1 becomes 00, where it would give ff.
    rows.push_back({"colour components held to a byte", "{\\rtf1{\\colortbl;\\red256\\green-1\\blue255;}\\cf1 a}",
        "[cf#ff00ff]a¶"});

    // Faults RTF readers are known for, each caught by one row.
    feature("uc leaking out of its group", "{\\uc2\\u1040 xy}\\u1041 zw", "АБw¶");
    // Without two hex digits the escape alone is dropped and what follows is read as usual. After
    // the 4 comes the closing brace of the document, which must still close it.
    feature("bad hex pair read as NUL", "a\\'zzb\\'4", "azzb4¶");
    feature("big number read as 0", "\\fs99999999999999999999 a", "[fs3276]a¶");
    feature("leading zeros", "\\cf0001 a", "[cf#ff0000]a¶");
    // The data is seven bytes, up to and including the second closing brace. Its braces and its \b
    // have no effect, so the last b is plain text.
    feature("bin data read as RTF", "a\\bin7 }{\\b \\}b", "ab¶");
    // With no space after the number the data begins at once: x and y are skipped and b is text.
    feature("bin without space", "a\\bin2xyb", "ab¶");
    feature("negative bin", "a\\bin-5 b", "ab¶");
    return rows;
}

class Reading : public testing::TestWithParam<ReadingRow> {};

TEST_P(Reading, GivesTheSinkItsText)
{
    const ReadingRow &row = GetParam();
    TextDocument document;
    const RtfStatus status = ReadRtf(row.rtf, document);
    EXPECT_EQ(RecordingSink(document).Described(), row.expected);
    EXPECT_TRUE(status.Ok()) << RtfErrorName(status.error);
    // The same row must also give the same text, error and offset when the document arrives in
    // pieces.
    CompareInPieces(row.rtf);
}

INSTANTIATE_TEST_SUITE_P(Documents, Reading, testing::ValuesIn(ReadingRows()), RowName());

// The window shows a run with the all-default format in its own bold
// navy font, as plain text; an RTF run must never look like one.
struct BodyRow : NamedRow {
    std::string body;
};

// Each body tries to bring a run back to no format at all, by switching everything off or by
// giving a size that is none.
std::vector<BodyRow> PlainLookingRows()
{
    std::vector<BodyRow> rows;
    rows.push_back({"nothing set", "a"});
    rows.push_back({"plain", "\\b a\\plain b"});
    rows.push_back({"everything switched off", "\\b\\i a\\b0\\i0\\ul0\\strike0\\cf0 b"});
    rows.push_back({"size zero", "\\fs0 a"});
    rows.push_back({"negative size", "\\fs-8 a"});
    rows.push_back({"size without parameter", "\\fs a"});
    rows.push_back({"plain in a group", "{\\plain a}b"});

    return rows;
}

class PlainTextFormat : public testing::TestWithParam<BodyRow> {};

TEST_P(PlainTextFormat, IsNoRunsFormat)
{
    TextDocument document;
    ASSERT_TRUE(ReadRtf(Document(GetParam().body), document).Ok());
    const RecordingSink sink(document);
    // Without a run the loop below would check nothing and the test would pass.
    EXPECT_FALSE(sink.runs.empty());
    for (const RecordingSink::Run &run : sink.runs) {
        EXPECT_FALSE(run.format == CharFormat{}) << run.utf8;
        // Sizes of zero or less, as in \fs0 and \fs-8, must not reach a run.
        EXPECT_GT(run.format.halfPoints, 0) << run.utf8;
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, PlainTextFormat, testing::ValuesIn(PlainLookingRows()), RowName());

// Offset counts when an error is expected, and expected when none is; the other of the two is a
// filler.
struct HostileRow : NamedRow {
    std::string rtf;
    RtfError error;
    std::size_t offset;
    std::string expected;
};

std::vector<HostileRow> HostileRows()
{
    std::vector<HostileRow> rows;
    // Seven bytes long. Offsets are written relative to it, so a row shows how far into its own
    // part the fault lies.
    const std::string head("{\\rtf1 ");
    const RtfError none = RtfError::None;
    const std::size_t limit = kRtfMaxNesting;

    // The header has opened one group, so limit - 1 more fit. The brace that goes too deep has
    // index limit - 1 after the header, and reading stops there whatever follows.
    rows.push_back({"a million open braces", head + std::string(1000000, '{'), RtfError::NestingTooDeep,
        head.size() + limit - 1, ""});
    rows.push_back(
        {"nesting at the limit", head + std::string(limit - 1, '{') + "x" + std::string(limit, '}'), none, 0, "x¶"});
    rows.push_back({"nesting one past the limit", head + std::string(limit, '{') + "x" + std::string(limit + 1, '}'),
        RtfError::NestingTooDeep, head.size() + limit - 1, ""});
    // The first brace closes the document; the rest come after its end and are not read, so they
    // cannot take the nesting below zero.
    rows.push_back({"a million close braces", head + "a" + std::string(1000000, '}'), none, 0, "a¶"});
    // The offset is that of the backslash of \bin, here one past the header, not of the place
    // where the data runs out.
    rows.push_back({"bin past the end", head + "a\\bin100 abc}", RtfError::BinaryPastEnd, head.size() + 1, ""});
    rows.push_back(
        {"bin of a huge length", head + "\\bin99999999999999999999 abc}", RtfError::BinaryPastEnd, head.size(), ""});
    // A \bin's data may end exactly at the last byte, but not one past it.
    rows.push_back({"bin reaching exactly the last byte", head + "a\\bin3 abc", none, 0, "a¶"});
    rows.push_back({"bin one byte past the last", head + "a\\bin4 abc", RtfError::BinaryPastEnd, head.size() + 1, ""});
    rows.push_back({"bin count at the very end", head + "a\\bin1", RtfError::BinaryPastEnd, head.size() + 1, ""});
    rows.push_back({"empty bin at the very end", head + "a\\bin0", none, 0, "a¶"});
    // Numbers past 32 bits are clamped: wrapped, these would read as a
    // negative \bin (no data), a \bin of 2^31 - 1 bytes, and \u1071.
    rows.push_back(
        {"bin of 2^31 clamped, not wrapped", head + "\\bin2147483648 abc}", RtfError::BinaryPastEnd, head.size(), ""});
    // Clamped to -2^31 the count stays negative, which means no data, so b is text.
    rows.push_back({"bin below -2^31 clamped, not wrapped", head + "a\\bin-2147483649 b}", none, 0, "ab¶"});
    rows.push_back({"u of 2^32 + 1071 clamped, not wrapped", head + "\\u4294968367?x}", none, 0, "\uFFFDx¶"});
    rows.push_back({"huge u", head + "\\u99999999999?x}", none, 0, "\uFFFDx¶"});
    rows.push_back({"huge negative u", head + "\\u-99999999999?x}", none, 0, "\uFFFDx¶"});
    // The count outlasts the group, so abc is skipped to its end. Outside, the count of the outer
    // group holds again and def is shown.
    rows.push_back({"huge uc", head + "{\\uc99999999999999\\u1071 abc}def}", none, 0, "Яdef¶"});
    rows.push_back({"negative uc", head + "\\uc-5\\u1071 x}", none, 0, "Яx¶"});
    rows.push_back({"lone high surrogate", head + "\\u-10179?x}", none, 0, "\uFFFDx¶"});
    rows.push_back({"lone low surrogate", head + "x\\u-8704?}", none, 0, "x\uFFFD¶"});
    rows.push_back({"lone backslash at the end", head + "a\\", none, 0, "a¶"});
    // The length is given because the literal holds a zero byte, at which a string made from the
    // pointer alone would end.
    rows.push_back({"NUL bytes", head + std::string("a\0b\\'00c\\u0 ?d}", 16), none, 0, "abcd¶"});
    // The escape character is dropped in each form it can come in, as is U+009B, the one-character
    // start of such a sequence. The printable rest stays as text, where it can no longer steer a
    // terminal.
    rows.push_back({"escape sequences, as bytes, hex and unicode",
        head + std::string("a\x1B[0mb\\'1b[1mc\\u27?[2md\\u155?31me}"), none, 0, "a[0mb[1mc[2md31me¶"});
    rows.push_back({"DEL and other controls", head + "a\\'7fb\\u127?c\\'0bd\\'0ce\\u133?f}", none, 0, "abcdef¶"});
    rows.push_back({"line and paragraph separators are line breaks", head + "a\\u8232?b\\u8233?c}", none, 0, "a↵b↵c¶"});
    // The paragraph opens with its first character, and controls are dropped before that, so no
    // second ¶ follows.
    rows.push_back({"a paragraph of controls alone is none", head + "a\\par\\'01\\u27?}", none, 0, "a¶"});
    rows.push_back({"hex cut short at the end", head + "a\\'", none, 0, "a¶"});
    // One digit is no pair, so the 4 is kept as text.
    rows.push_back({"hex cut short by one digit", head + "a\\'4", none, 0, "a4¶"});
    rows.push_back({"hex ending at the last byte", head + "a\\'e0", none, 0, "aа¶"});
    rows.push_back({"escaped brace at the last byte", head + "a\\}", none, 0, "a}¶"});
    rows.push_back({"symbol word at the last byte", head + "a\\emdash", none, 0, "a—¶"});
    rows.push_back({"unicode's number at the last byte", head + "a\\u1071", none, 0, "aЯ¶"});
    rows.push_back({"a very long control word", head + "a\\" + std::string(100000, 'x') + " b}", none, 0, "ab¶"});
    rows.push_back({"a very long number", head + "\\fs" + std::string(100000, '9') + " b}", none, 0, "[fs3276]b¶"});
    rows.push_back({"missing final brace", head + "a\\par b", none, 0, "a¶b¶"});
    // The brace after a closes the document, and what follows is ignored, even a well-formed
    // group.
    rows.push_back({"text after the final brace", head + "a}b{\\b c}", none, 0, "a¶"});
    rows.push_back({"empty document", "{\\rtf1}", none, 0, ""});
    rows.push_back({"signature alone", "{\\rtf", none, 0, ""});
    // The signature is matched exactly, capitals and leading blanks included, and the fault is
    // reported at offset 0.
    rows.push_back({"not RTF", "{\\RTF1 a}", RtfError::NotRtf, 0, ""});
    rows.push_back({"space before the signature", " {\\rtf1 a}", RtfError::NotRtf, 0, ""});

    return rows;
}

class Hostile : public testing::TestWithParam<HostileRow> {};

TEST_P(Hostile, IsReadWithoutHarm)
{
    const HostileRow &row = GetParam();
    TextDocument document;
    const RtfStatus status = ReadRtf(row.rtf, document);
    EXPECT_EQ(status.error, row.error) << RtfErrorName(status.error);
    // The description is compared for documents that were accepted. A refused one must leave
    // nothing behind, not even the text before the fault, so that a caller cannot show half a
    // document.
    if (row.error != RtfError::None) {
        EXPECT_EQ(status.offset, row.offset);
        EXPECT_TRUE(document.Empty()) << "a reader that gives up keeps nothing";
    } else {
        EXPECT_PRED_FORMAT2(SameText, RecordingSink(document).Described(), row.expected);
    }
    CompareInPieces(row.rtf);
}

INSTANTIATE_TEST_SUITE_P(Documents, Hostile, testing::ValuesIn(HostileRows()), RowName());

// Past its limits the reader refuses a document and keeps nothing; but
// damage anywhere in it still says it is no RTF, so that the loader reads
// it as plain text whatever its size.
struct LimitRow : NamedRow {
    std::string rtf;
    RtfError error;
    std::size_t offset;
};

std::vector<LimitRow> LimitRows()
{
    std::vector<LimitRow> rows;
    const RtfError tooLarge = RtfError::TooLarge;
    rows.push_back({"within the limits", "{\\rtf1 a\\par 01234567\\par}", RtfError::None, 0});
    // The test allows two breaks, paragraph ends and line breaks counted together, and nine bytes
    // of text. The third \par here, at byte 20, is one too many.
    rows.push_back({"a paragraph too many", "{\\rtf1 a\\par b\\par c\\par d}", tooLarge, 20});
    // The end of the document closes the open paragraph and counts as a break too, so the fault
    // lies at the final brace.
    rows.push_back({"a last paragraph too many, left open", "{\\rtf1 a\\par b\\par c}", tooLarge, 20});
    rows.push_back({"a line break too many", "{\\rtf1 a\\line b\\line c}", tooLarge, 22});
    // The offset is where the run of text begins, not the tenth byte itself.
    rows.push_back({"a byte of text too many", "{\\rtf1 0123456789}", tooLarge, 7});
    // Bytes are counted in UTF-8: seven digits and the two bytes of Я make nine.
    rows.push_back({"the last byte allowed in a character", "{\\rtf1 0123456\\u1071 }", RtfError::None, 0});
    rows.push_back({"too much text in a character", "{\\rtf1 012345678\\u1071 x}", tooLarge, 16});
    // The reader goes on past a limit in search of damage. After 7 bytes of header and 10 of text,
    // the brace with index 999 is the one too deep, and that error replaces TooLarge.
    rows.push_back({"beyond, and nested too deep after", std::string("{\\rtf1 0123456789") + std::string(1000, '{'),
        RtfError::NestingTooDeep, 7 + 10 + 999});
    rows.push_back({"beyond, and nested to the limit after", std::string("{\\rtf1 0123456789") + std::string(999, '{'),
        tooLarge, 7});
    rows.push_back({"beyond, and a bin reaching the last byte after", "{\\rtf1 0123456789\\bin3 abc", tooLarge, 7});
    rows.push_back(
        {"beyond, and a bin past the end after", "{\\rtf1 0123456789{\\bin50 x}}", RtfError::BinaryPastEnd, 18});
    // The search for damage stops at the end of the document, so the \bin after it does not count.
    rows.push_back({"beyond; what follows the last brace is not read", "{\\rtf1 0123456789}\\bin50 x", tooLarge, 7});

    return rows;
}

class Limits : public testing::TestWithParam<LimitRow> {};

TEST_P(Limits, RefuseWholeDocuments)
{
    const LimitRow &row = GetParam();
    TextDocument document;
    // Two breaks and nine bytes of text; the rows are counted out for these numbers, and the
    // comparison in pieces below must use the same.
    const RtfStatus status = ReadRtf(row.rtf, document, TextLimits{2, 9});
    EXPECT_EQ(status.error, row.error) << RtfErrorName(status.error);
    EXPECT_EQ(status.offset, row.offset);
    // Nothing is kept on any error, and a document within the limits must not come out empty.
    EXPECT_EQ(document.Empty(), row.error != RtfError::None);
    CompareInPieces(row.rtf, TextLimits{2, 9});
}

INSTANTIATE_TEST_SUITE_P(Documents, Limits, testing::ValuesIn(LimitRows()), RowName());

// Every entry of the control-word table is found by its name, and
// neighbours of real names are not.
struct ControlWordRow : NamedRow {
    std::string word;
    bool known;
};

std::vector<ControlWordRow> ControlWordRows()
{
    std::vector<ControlWordRow> rows;
    for (const char *name : {"b", "par", "pard", "plain", "u", "uc", "ul", "ulnone", "fonttbl", "colortbl", "emdash",
             "zwnj", "f", "fs", "cf", "highlight", "qj", "sl", "slmult", "bin"}) {
        // Of these names bin is the one the lookup must not find, so its row expects nothing.
        rows.push_back({name, name, std::string_view(name) != "bin"});
    }
    // The lookup must compare whole names: pa begins like par, and parx begins with it.
    rows.push_back({"prefix of a name", "pa", false});
    rows.push_back({"longer than a name", "parx", false});
    rows.push_back({"capitals", "PAR", false});
    rows.push_back({"empty", "", false});

    return rows;
}

class ControlWordLookup : public testing::TestWithParam<ControlWordRow> {};

TEST_P(ControlWordLookup, FindsTheTablesNames)
{
    const ControlWordRow &row = GetParam();
    const RtfControlWord *word = FindRtfControlWord(row.word);
    EXPECT_EQ(word != nullptr, row.known);
    // For an unknown word the pointer is null and there is no name to compare.
    if (word) {
        EXPECT_EQ(word->name, std::string_view(row.word));
    }
}

INSTANTIATE_TEST_SUITE_P(Words, ControlWordLookup, testing::ValuesIn(ControlWordRows()), RowName());

} // namespace
