// Loading a number text: RTF or the plain-text fallback, plain text itself,
// the limits, and the load errors with their exact messages, among them a
// text that is no regular file and must be refused without waiting.

#include "recording_sink.h"
#include "system_words.h"
#include "test_files.h"
#include "test_rows.h"
#include "test_text.h"
#include "unopenable_texts_gtest.h"

#include "model/messages.h"
#include "text/text_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace velorith;
using namespace velorith::test;

namespace {

std::string Load(const std::filesystem::path &file)
{
    return RecordingSink(LoadTextFile(file)).Described();
}

// The bytes of a text, and what they read as.
struct BytesRow : NamedRow {
    std::string bytes;
    std::string expected;
};

// RTF when the bytes begin with "{\rtf" and the reader accepts them; the
// same bytes as plain text otherwise, a line a paragraph.
std::vector<BytesRow> ReadingRows()
{
    return {
        {"RTF", "{\\rtf1\\ansi{\\b \\'c0}\\par}", "[b]А¶"},
        {"RTF that runs a bin past the end", "{\\rtf1 a\\bin9 }", "[plain]{\\rtf1 a\\bin9 }"},
        {"RTF nested too deep", "{\\rtf1 " + std::string(5000, '{'), "[plain]{\\rtf1 " + std::string(5000, '{')},
        {"RTF damaged at its end, after text", "{\\rtf1 a\\par b\\bin9}", "[plain]{\\rtf1 a\\par b\\bin9}"},
        {"signature in capitals", "{\\RTF1 a}", "[plain]{\\RTF1 a}"},
        {"space before the signature", " {\\rtf1 a}", "[plain] {\\rtf1 a}"},
        {"RTF behind a byte-order mark", "\xEF\xBB\xBF{\\rtf1 a}", "[plain]{\\rtf1 a}"},
        {"empty file", "", ""},

        {"plain Windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2", "[plain]Привет"},
        {"LF", "a\nb", "[plain]a¶[plain]b"},
        {"CR", "a\rb", "[plain]a¶[plain]b"},
        {"CR LF", "a\r\nb\r\n", "[plain]a¶[plain]b¶"},
        {"LF CR is two line ends", "a\n\rb", "[plain]a¶¶[plain]b"},
        {"empty lines", "a\r\n\r\n\nb", "[plain]a¶¶¶[plain]b"},
        {"Windows-1251", "\xa8\xb8\x97\xab\xbb", "[plain]Ёё—«»"},
        {"undefined Windows-1251 byte", "a\x98z", "[plain]a\uFFFDz"},
        {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF\xd0\x81\xd0\xb6\r\n\xe2\x80\x94", "[plain]Ёж¶[plain]—"},
        {"broken UTF-8 after the byte-order mark",
            "\xEF\xBB\xBF"
            "a\xd0\xff\xc0\xaf"
            "z",
            "[plain]a\uFFFD\uFFFD\uFFFD\uFFFDz"},
        {"UTF-8 cut short at the end", "\xEF\xBB\xBF\xe2\x80", "[plain]\uFFFD\uFFFD"},
        {"UTF-8 without byte-order mark is Windows-1251", "\xd0\x81", "[plain]РЃ"},
    };
}

class Reading : public testing::TestWithParam<BytesRow> {};

TEST_P(Reading, IsRtfOrPlainText)
{
    EXPECT_EQ(RecordingSink(ReadTextBytes(GetParam().bytes)).Described(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Reading, testing::ValuesIn(ReadingRows()), RowName());

// A long line goes into the document a block at a time; no block may
// cut a UTF-8 sequence, or a good character would read as U+FFFD, nor
// join bytes that are bad on their own into one.
std::vector<BytesRow> LongLineRows()
{
    // One to four bytes a character; and U+2000 followed by two stray
    // continuation bytes, so that a block may end among four of them.
    const std::string mixed("a\xD0\x96\xE2\x80\x94\xF0\x9F\x98\x80");
    const std::string strays("\xE2\x80\x80\x80\x80");
    std::vector<BytesRow> rows;
    for (const std::size_t shift : {0u, 1u, 2u, 3u, 4u}) {
        const std::string by = std::to_string(shift);
        rows.push_back({{"characters of every length, shifted by " + by},
            std::string(shift, 'x') + Repeated(mixed, 20000), std::string(shift, 'x') + Repeated(mixed, 20000)});
        rows.push_back(
            {{"stray continuation bytes, shifted by " + by}, std::string(shift, 'x') + Repeated(strays, 30000),
                std::string(shift, 'x') + Repeated("\u2000\uFFFD\uFFFD", 30000)});
    }
    return rows;
}

class LongUtf8Line : public testing::TestWithParam<BytesRow> {};

TEST_P(LongUtf8Line, KeepsItsCharacters)
{
    const RecordingSink sink(ReadTextBytes("\xEF\xBB\xBF" + GetParam().bytes));
    EXPECT_EQ(sink.runs.size(), std::size_t{1});
    EXPECT_PRED_FORMAT2(SameText, sink.PlainText(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, LongUtf8Line, testing::ValuesIn(LongLineRows()), RowName());

// A document beyond the limits is refused whole: however few bytes
// make it, a text of millions of lines would exhaust memory in the
// window that lays it out.
struct LimitRow : NamedRow {
    std::string bytes;
    bool refused;
};

std::vector<LimitRow> DocumentLimitRows()
{
    const std::size_t paragraphs = kMaxTextLines;
    const std::size_t textBytes = kMaxTextUtf8Bytes;
    // A line break is a line to lay out as much as a paragraph is.
    const std::string halfAndHalf = Repeated("\\par ", paragraphs / 2 - 1) + Repeated("\\line ", paragraphs / 2);
    return {
        {"plain, as many line ends as allowed", std::string(paragraphs, '\n'), false},
        {"plain, one line end too many", std::string(paragraphs + 1, '\n'), true},
        {"RTF, as many paragraphs as allowed", "{\\rtf1 " + Repeated("\\par ", paragraphs) + "}", false},
        {"RTF, one paragraph too many", "{\\rtf1 " + Repeated("\\par ", paragraphs + 1) + "}", true},
        {"RTF, as many paragraphs and line breaks as allowed", "{\\rtf1 a" + halfAndHalf + "}", false},
        {"RTF, one line break too many", "{\\rtf1 a" + halfAndHalf + "\\line }", true},
        // One line of nothing but line separators, which the document makes
        // line breaks: refused, though it has no line end at all.
        {"plain UTF-8, one line of too many line separators", "\xEF\xBB\xBF" + Repeated("\xE2\x80\xA8", paragraphs + 1),
            true},
        {"plain, as much text as allowed", std::string(textBytes, 'a'), false},
        {"plain, one byte of text too many", std::string(textBytes + 1, 'a'), true},
        // Each Windows-1251 letter takes two bytes in UTF-8.
        {"plain Cyrillic, counted as UTF-8", std::string(textBytes / 2 + 1, '\xe0'), true},
        {"RTF, too much text", "{\\rtf1 " + std::string(textBytes + 1, 'a') + "}", true},
        // Damage decides that bytes are no RTF, whatever their size: read as
        // plain text, these are one short line.
        {"RTF past the limits, damaged after", "{\\rtf1 " + Repeated("\\par ", paragraphs + 1) + "\\bin99 }", false},
    };
}

class DocumentLimits : public testing::TestWithParam<LimitRow> {};

TEST_P(DocumentLimits, RefuseWholeDocuments)
{
    try {
        const TextDocument document = ReadTextBytes(GetParam().bytes);
        EXPECT_FALSE(GetParam().refused) << "read in full";
        EXPECT_FALSE(document.Empty());
    } catch (const LoadError &error) {
        EXPECT_TRUE(GetParam().refused) << error.what();
        EXPECT_EQ(LoadErrorMessage(error), "Failed to Load Stream");
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, DocumentLimits, testing::ValuesIn(DocumentLimitRows()), RowName());

TEST(TextLoader, LoadsAFile)
{
    const TempFolder folder;
    ASSERT_TRUE(folder.Valid());
    const std::filesystem::path file = folder.Path("gs1");
    ASSERT_TRUE(WriteBytes(file, "{\\rtf1\\ansi\\ansicpg1251{\\b \\'d7\\'e8\\'f1\\'eb\\'ee}\\par \\'c0}"));
    EXPECT_EQ(Load(file), "[b]Число¶А¶");
}

// A file as large as a file may be is read to its last byte; one byte
// larger, it is refused (the unopenable rows have such a file). What lies
// between its first bytes and its last is left unwritten, NULs that a
// \bin's data or a comment holds, so that the file costs the disk nothing
// and the readers little. Plain text is read whole as HTML is.
struct LargestFileRow : NamedRow {
    std::string head;
    std::string tail;
    bool html;
    std::string expected;
};

std::vector<LargestFileRow> LargestFileRows()
{
    // The \bin's data runs up to the final brace, the file's last byte.
    const std::string bin = "{\\rtf1 a\\bin";
    const std::size_t digits = std::to_string(kMaxTextFileBytes).size();
    const std::string rtf = bin + std::to_string(kMaxTextFileBytes - bin.size() - digits - 2) + ' ';
    return {
        {{"RTF, its final brace the last byte"}, rtf, "}", false, "a¶"},
        {{"HTML, a letter the last byte"}, "a<!--", "-->b", true, "ab¶"},
    };
}

class LargestFile : public testing::TestWithParam<LargestFileRow> {};

TEST_P(LargestFile, IsReadToItsLastByte)
{
    const LargestFileRow &row = GetParam();
    const TempFolder folder;
    ASSERT_TRUE(folder.Valid());
    const std::filesystem::path file = folder.Path(row.html ? "instruct.html" : "gs2");
    ASSERT_TRUE(WriteBytes(file, row.head));
    std::filesystem::resize_file(file, kMaxTextFileBytes - row.tail.size());
    {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out << row.tail;
        ASSERT_TRUE(out);
    }
    ASSERT_EQ(std::filesystem::file_size(file), kMaxTextFileBytes);
    const TextDocument document = row.html ? LoadHtmlFile(file) : LoadTextFile(file);
    EXPECT_EQ(RecordingSink(document).Described(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Files, LargestFile, testing::ValuesIn(LargestFileRows()), RowName());

// A file reads as its bytes do, however the pieces it is read in (64 KiB)
// cut its tokens, and whether it is RTF, damaged RTF read again as plain
// text, or plain text.
std::vector<BytesRow> FileRows()
{
    const std::string body = Repeated("\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 {\\b \\u1071?}\\fs28\\line "
                                      "\\sl276\\slmult1 word\\~\\emdash\r\n\\par ",
        8000);
    std::vector<BytesRow> rows;
    for (const std::size_t shift : {0u, 1u, 2u, 3u, 5u, 7u, 11u, 13u, 17u, 19u, 23u, 29u, 31u})
        rows.push_back({{"RTF over many pieces, shifted by " + std::to_string(shift)},
            "{\\rtf1\\ansi\\ansicpg1251 " + std::string(shift, ' ') + body + "}", {}});
    rows.push_back(
        {{"RTF damaged after its first piece"}, "{\\rtf1 " + std::string(100000, 'a') + "\\bin999999 x}", {}});
    rows.push_back({{"a control word longer than a piece"}, "{\\rtf1 a\\" + std::string(200000, 'x') + " b}", {}});
    rows.push_back({{"bin data over pieces"}, "{\\rtf1 a{\\pict\\bin100000 " + std::string(100000, '}') + "}b}", {}});
    rows.push_back(
        {{"bin past the end, after pieces"}, "{\\rtf1 a{\\pict\\bin200000 " + std::string(100000, '}') + "}b}", {}});
    rows.push_back({{"RTF past the limits"}, "{\\rtf1 " + Repeated("\\par ", 100001) + "}", {}});
    rows.push_back({{"plain text over many pieces"}, Repeated("\xcf\xf0\xe8\r\n", 50000), {}});
    rows.push_back({{"a file shorter than the signature"}, "{\\rt", {}});
    return rows;
}

class FileReadsAsItsBytes : public testing::TestWithParam<BytesRow> {};

TEST_P(FileReadsAsItsBytes, InEveryPiece)
{
    const std::string &bytes = GetParam().bytes;
    const auto outcome = [](auto read) {
        try {
            return RecordingSink(read()).Described();
        } catch (const LoadError &error) {
            return LoadErrorMessage(error);
        }
    };
    const TempFolder folder;
    ASSERT_TRUE(folder.Valid());
    const std::filesystem::path file = folder.Path("gs5");
    ASSERT_TRUE(WriteBytes(file, bytes));
    const std::string fromBytes = outcome([&] { return ReadTextBytes(bytes); });
    EXPECT_PRED_FORMAT2(SameText, outcome([&] { return LoadTextFile(file); }), fromBytes);
    EXPECT_FALSE(fromBytes.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, FileReadsAsItsBytes, testing::ValuesIn(FileRows()), RowName());

// A text that cannot be loaded says so at once, whatever stands where
// the file should be: nothing is waited for and nothing endless read. Its
// folder has a Russian name, which the message gives as it is.
class CannotLoad : public UnopenableTest {};

TEST_P(CannotLoad, SaysWhyAtOnce)
{
    const std::filesystem::path folder = Folder() / Utf8Path("тексты");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    ExpectRefused(folder / "gs7", [](const std::filesystem::path &file) { LoadTextFile(file); });
}

INSTANTIATE_TEST_SUITE_P(Texts, CannotLoad, testing::ValuesIn(kUnopenableRows), RowName());

// The message names the file by its full path, however it was given.
struct GivenPathRow : NamedRow {
    std::string given; // relative to the current folder, a temporary one
    bool folderMissing;
};

const GivenPathRow kGivenPaths[] = {
    {"relative path", "gstxt/gs10", false},
    {"folder missing", "nowhere/gs3", true},
};

class PathInTheMessage : public testing::TestWithParam<GivenPathRow> {};

TEST_P(PathInTheMessage, IsAbsolute)
{
    const GivenPathRow &row = GetParam();
    const TempFolder base;
    ASSERT_TRUE(base.Valid());
    ASSERT_TRUE(std::filesystem::create_directory(base.Path("gstxt")));
    std::string message;
    {
        const CurrentFolder current(base.Path());
        try {
            LoadTextFile(Utf8Path(row.given));
        } catch (const LoadError &error) {
            message = LoadErrorMessage(error);
        }
    }
    EXPECT_EQ(message,
        "Cannot open file \"" + Utf8(base.Path() / Utf8Path(row.given).make_preferred()) + "\". "
            + (row.folderMissing ? kMissingFolderWords : kMissingFileWords));
}

INSTANTIATE_TEST_SUITE_P(Paths, PathInTheMessage, testing::ValuesIn(kGivenPaths), RowName());

} // namespace
