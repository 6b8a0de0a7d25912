// What a document keeps of the text a reader hands it, whichever building
// call the reader uses: the one rule every reader and every sink meets.

#include "recording_sink.h"
#include "test_rows.h"
#include "test_text.h"

#include "text/text_document.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

using namespace velorith;
using namespace velorith::test;

namespace {

const CharFormat kPlain;

// The bytes of all runs, as the document holds them.
std::string RunBytes(const TextDocument &document)
{
    std::string bytes;
    for (const RecordingSink::Run &run : RecordingSink(document).runs)
        bytes += run.utf8;
    return bytes;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The UTF-8 of a text described as RecordingSink does, marks left out.
std::string Utf8Of(const std::string &described)
{
    return ReplaceAll(ReplaceAll(described, "[plain]", ""), "↵", "");
}

CharFormat Bold()
{
    CharFormat format;
    format.bold = true;
    return format;
}

// One call's text, and what the document holds of it.
struct CharactersRow : NamedRow {
    std::string text;
    std::string kept;
};

const CharactersRow kCharacters[] = {
    {"Russian and ASCII kept", "Число 10 — Луна, ёж!", "[plain]Число 10 — Луна, ёж!"},
    {"tab kept", "a\tb", "[plain]a\tb"},
    {"four-byte character kept", "a\xF0\x9F\x98\x80", "[plain]a\U0001F600"},
    {"U+FFFD itself kept", "\xEF\xBF\xBD", "[plain]\uFFFD"},

    // Control characters never enter.
    {"NUL and other C0 controls",
        std::string("a\0b\x01"
                    "c\x1F"
                    "d",
            7),
        "[plain]abcd"},
    {"an escape sequence loses its ESC", "a\x1B[31mb", "[plain]a[31mb"},
    {"CR and LF: readers end lines themselves", "a\rb\nc\r\nd", "[plain]abcd"},
    {"vertical tab and form feed",
        "a\x0B"
        "b\x0C"
        "c",
        "[plain]abc"},
    {"DEL",
        "a\x7F"
        "b",
        "[plain]ab"},
    {"C1 controls, NEL and CSI among them",
        "a\xC2\x80"
        "b\xC2\x85"
        "c\xC2\x9B"
        "31md\xC2\x9F",
        "[plain]abc31md"},
    {"first Latin-1 characters after C1 kept", "\xC2\xA0\xC2\xAB\xC2\xBB\xC3\x80", "[plain]\u00A0«»À"},
    {"nothing but controls adds nothing", "\x01\x02\xC2\x9B", ""},

    // Line and paragraph separators are breaks, not characters.
    {"line separator",
        "a\xE2\x80\xA8"
        "b",
        "[plain]a[plain]↵[plain]b"},
    {"paragraph separator",
        "a\xE2\x80\xA9"
        "b",
        "[plain]a[plain]↵[plain]b"},
    {"separators in a row", "\xE2\x80\xA8\xE2\x80\xA9", "[plain]↵[plain]↵"},
    {"their neighbours kept", "\xE2\x80\xA7\xE2\x80\xAA\xE2\x80\x94", "[plain]\u2027\u202A—"},

    // Malformed UTF-8: U+FFFD for each bad byte, what follows read again.
    {"stray continuation byte",
        "a\x80"
        "b",
        "[plain]a\uFFFDb"},
    {"sequence cut short at the end", "a\xD0", "[plain]a\uFFFD"},
    {"sequence cut short by ASCII",
        "\xE2\x80"
        "a",
        "[plain]\uFFFD\uFFFDa"},
    {"overlong two bytes", "\xC0\xAF", "[plain]\uFFFD\uFFFD"},
    {"overlong three bytes", "\xE0\x80\xAF", "[plain]\uFFFD\uFFFD\uFFFD"},
    {"surrogate", "\xED\xA0\x80", "[plain]\uFFFD\uFFFD\uFFFD"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "[plain]\uFFFD\uFFFD\uFFFD\uFFFD"},
    // The edges of what a sequence of three or four bytes may stand for.
    {"overlong three bytes, just below U+0800", "\xE0\x9F\xBF", "[plain]\uFFFD\uFFFD\uFFFD"},
    {"U+0800, the first of three bytes", "\xE0\xA0\x80", "[plain]\u0800"},
    {"U+D7FF, just below the surrogates", "\xED\x9F\xBF", "[plain]\uD7FF"},
    {"U+DFFF, the last surrogate", "\xED\xBF\xBF", "[plain]\uFFFD\uFFFD\uFFFD"},
    {"U+E000, just above the surrogates", "\xEE\x80\x80", "[plain]\uE000"},
    {"overlong four bytes, just below U+10000", "\xF0\x8F\xBF\xBF", "[plain]\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"U+10000, the first of four bytes", "\xF0\x90\x80\x80", "[plain]\U00010000"},
    {"U+10FFFF, the last code point", "\xF4\x8F\xBF\xBF", "[plain]\U0010FFFF"},
    {"four bytes cut short at the end", "a\xF0\x9F\x98", "[plain]a\uFFFD\uFFFD\uFFFD"},
    {"no such lead byte",
        "\xF5\xFF"
        "a",
        "[plain]\uFFFD\uFFFDa"},
    {"a bad byte before a C1 control",
        "\x80\xC2\x9B"
        "a",
        "[plain]\uFFFDa"},
};

class Characters : public testing::TestWithParam<CharactersRow> {};

// By AppendText, and by a reader writing into TextSpace with no more
// room than its bytes, which U+FFFD outgrows.
TEST_P(Characters, AreKeptOrLeftOut)
{
    const std::string &text = GetParam().text;
    const std::string &kept = GetParam().kept;

    TextDocument appended;
    appended.AppendText(text, kPlain);
    EXPECT_EQ(RecordingSink(appended).Described(), kept);
    EXPECT_EQ(RunBytes(appended), Utf8Of(kept));

    // In the middle of a text, between runs it may join.
    TextDocument committed;
    committed.AppendText("<", kPlain);
    char *room = committed.TextSpace(text.size());
    std::memcpy(room, text.data(), text.size());
    committed.CommitText(text.size(), kPlain);
    committed.AppendText(">", kPlain);
    TextDocument between;
    for (const std::string &part : {std::string("<"), text, std::string(">")})
        between.AppendText(part, kPlain);
    EXPECT_EQ(RecordingSink(committed).Described(), RecordingSink(between).Described());
    EXPECT_EQ(RunBytes(committed), RunBytes(between));
}

INSTANTIATE_TEST_SUITE_P(Texts, Characters, testing::ValuesIn(kCharacters), RowName());

// The same characters anywhere in a longer text, which is tested
// eight bytes at a time: at every offset in ASCII, in Cyrillic and in
// both, they are kept or left out as on their own.
const CharactersRow kInLongerText[] = {
    {"tab", "\t", "\t"},
    {"NUL", std::string("\0", 1), ""},
    {"US", "\x1F", ""},
    {"ESC sequence", "\x1B[0m", "[0m"},
    {"space", " ", " "},
    {"DEL", "\x7F", ""},
    {"~ before DEL", "~", "~"},
    {"C1 control", "\xC2\x9B", ""},
    {"no-break space", "\xC2\xA0", "\u00A0"},
    {"A grave, lead C3", "\xC3\x80", "À"},
    {"U+07FF, lead DF", "\xDF\xBF", "\u07FF"},
    {"overlong, lead C0", "\xC0\x80", "\uFFFD\uFFFD"},
    {"overlong, lead C1", "\xC1\xBF", "\uFFFD\uFFFD"},
    {"lead without continuation", "\xD0", "\uFFFD"},
    {"lead before a lead", "\xD0\xD0\x96", "\uFFFDЖ"},
    {"stray continuation", "\x96", "\uFFFD"},
    {"two continuations", "\xD0\x96\x96", "Ж\uFFFD"},
    {"em dash", "\xE2\x80\x94", "—"},
    {"line separator", "\xE2\x80\xA8", "↵"}, // a line break
    {"emoji", "\xF0\x9F\x98\x80", "\U0001F600"},
    {"no such byte", "\xFF", "\uFFFD"},
};

// The first `count` characters of a UTF-8 text, and the rest.
std::string_view Left(std::string_view utf8, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t seen = 0; at < utf8.size(); ++at) {
        if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80 && seen++ == count)
            break;
    }
    return utf8.substr(0, at);
}

class InLongerText : public testing::TestWithParam<CharactersRow> {};

TEST_P(InLongerText, AreKeptOrLeftOutAsOnTheirOwn)
{
    const std::string &text = GetParam().text;
    const std::string &kept = GetParam().kept;
    for (const std::string_view context :
        {"abcdefghijklmnopqrstuvwx", "абвгдежзийклмнопрстуфхц", "аb вg дe жz иj кl мn оp"}) {
        for (std::size_t at = 0; at <= 17; ++at) {
            SCOPED_TRACE(std::string(context) + " at " + std::to_string(at));
            const std::string_view before = Left(context, at);
            const std::string_view after = context.substr(before.size());
            TextDocument document;
            document.AppendText(std::string(before) + text + std::string(after), kPlain);
            std::string expected = "[plain]" + std::string(before) + kept + std::string(after);
            // A break is a piece of its own between runs, which are
            // never empty.
            expected = ReplaceAll(ReplaceAll(expected, "↵", "[plain]↵[plain]"), "[plain][plain]", "[plain]");
            if (expected.ends_with("[plain]"))
                expected.resize(expected.size() - 7);
            EXPECT_EQ(RecordingSink(document).Described(), expected);
            EXPECT_EQ(RunBytes(document), Utf8Of(expected));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, InLongerText, testing::ValuesIn(kInLongerText), RowName());

// Runs join when nothing the document keeps stands between them, and
// a line break keeps the format it is given.
TEST(TextDocument, Pieces)
{
    TextDocument document;
    document.AppendText("a", kPlain);
    document.AppendText("\x01\x02", kPlain);
    document.AppendText("b", kPlain);
    document.AppendLineBreak(Bold());
    document.AppendText("c", kPlain);
    document.AppendParagraphEnd(ParagraphFormat{});
    const RecordingSink sink(document);
    EXPECT_EQ(sink.Described(), "[plain]ab[b,fs0]↵[plain]c¶");
    EXPECT_EQ(sink.runs.size(), std::size_t{2});
    EXPECT_EQ(document.LineBreaks(), std::size_t{1});
    EXPECT_EQ(document.Paragraphs(), std::size_t{1});
    EXPECT_FALSE(document.ParagraphOpen());
    document.AppendLineBreak(kPlain);
    EXPECT_TRUE(document.ParagraphOpen());

    const TextDocument copy(document);
    EXPECT_EQ(RecordingSink(copy).Described(), RecordingSink(document).Described());
    EXPECT_EQ(copy.LineBreaks(), std::size_t{2});
}

// A line break is a line a view lays out, as a paragraph is.
TEST(TextDocument, LineBreaksCountAsLines)
{
    const TextLimits limits{3, 100};
    TextDocument document;
    document.AppendText("a\xE2\x80\xA8"
                        "b",
        kPlain);
    document.AppendParagraphEnd(ParagraphFormat{});
    document.AppendLineBreak(kPlain);
    EXPECT_FALSE(document.Exceeds(limits));
    document.AppendLineBreak(kPlain);
    EXPECT_TRUE(document.Exceeds(limits));
}

} // namespace
