// The RTF reader on whole files: documents other programs wrote, one a
// word processor wrote for us, the program's own number texts, and inputs
// the fuzzer once found a fault with.

#include "recording_sink.h"
#include "test_files.h"
#include "test_rows.h"
#include "test_text.h"

#include "model/messages.h"
#include "text/rtf_reader.h"
#include "text/text_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace velorith;
using namespace velorith::test;

namespace {

// Prints the first place two word lists part.
std::string FirstDifference(const std::vector<std::string> &actual, const std::vector<std::string> &expected)
{
    std::size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    const auto around = [i](const std::vector<std::string> &words) {
        std::string shown;
        for (std::size_t k = i > 3 ? i - 3 : 0; k < std::min(words.size(), i + 5); ++k)
            shown += (shown.empty() ? "" : " ") + words[k];
        return shown;
    };
    return "word " + std::to_string(i) + ": ours \"" + around(actual) + "\", expected \"" + around(expected) + "\"";
}

// Whether the text holds a word of at least `length` small Russian letters.
bool HasRussianWord(std::string_view utf8, std::size_t length)
{
    std::size_t run = 0;
    for (const CodePoint &c : CodePoints(utf8)) {
        run = (c.value >= U'а' && c.value <= U'я') || c.value == U'ё' ? run + 1 : 0;
        if (run >= length)
            return true;
    }
    return false;
}

// A file of the corpus with the text LibreOffice reads from it.
struct CorpusRow : NamedRow {
    std::filesystem::path rtf;
    std::filesystem::path text;
    std::string hiddenText;
};

const std::filesystem::path kCorpus = BuildPath(VELORITH_RTF_CORPUS_DIR);

std::vector<CorpusRow> CorpusRows()
{
    std::vector<CorpusRow> rows;
    for (const std::filesystem::path &file : FilesIn(kCorpus, ".rtf")) {
        const std::string name = Utf8(file.stem());
        // LibreOffice keeps hidden (\v) text; a viewer hides it.
        rows.push_back(
            {{name}, file, kCorpus / "expected" / (file.stem() += ".txt"), name == "formatting" ? "secret" : ""});
    }
    // Without the corpus, one row that says so.
    if (rows.empty())
        rows.push_back({{"no corpus"}, {}, {}, {}});
    return rows;
}

class Corpus : public testing::TestWithParam<CorpusRow> {};

// Each file in the corpus against the text LibreOffice reads from it.
TEST_P(Corpus, ReadsAsLibreOfficeDoes)
{
    const CorpusRow &row = GetParam();
    if (row.rtf.empty())
        GTEST_SKIP() << "The RTF corpus is not on this machine (" << Utf8(kCorpus)
                     << "); set VELORITH_RTF_CORPUS_DIR to read it";
    const std::string rtf = ReadBytes(row.rtf);
    ASSERT_FALSE(rtf.empty());
    TextDocument document;
    const RtfStatus status = ReadRtf(rtf, document);
    ASSERT_TRUE(status.Ok()) << RtfErrorName(status.error);
    const RecordingSink sink(document);

    // Code pages the reader does not decode: Thai (874), GBK and
    // Shift-JIS double-byte text. Read without harm, not compared.
    static const std::string undecoded[] = {"issue_55_1", "issue_28", "issue_11", "fdo79384"};
    if (std::find(std::begin(undecoded), std::end(undecoded), row.name) != std::end(undecoded))
        GTEST_SKIP() << "Written in a code page the reader does not decode";
    // Nested tables whose levels contradict each other: LibreOffice
    // reads nothing from them; we show the cells' text.
    if (row.name == "table_nested_malformed_itap") {
        const std::vector<std::string> words = Words(sink.PlainText());
        EXPECT_NE(std::find(words.begin(), words.end(), "Outer"), words.end());
        return;
    }

    std::string expectedText = ReadBytes(row.text);
    ASSERT_FALSE(expectedText.empty()) << Utf8(row.text);
    if (!row.hiddenText.empty()) {
        for (std::size_t at = expectedText.find(row.hiddenText); at != std::string::npos;
             at = expectedText.find(row.hiddenText, at))
            expectedText.erase(at, row.hiddenText.size());
    }
    const std::vector<std::string> expected = Words(expectedText);
    const std::vector<std::string> actual = Words(sink.PlainText());
    EXPECT_TRUE(actual == expected) << FirstDifference(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(Files, Corpus, testing::ValuesIn(CorpusRows()), RowName());

// A document LibreOffice Writer saved as RTF: all of its text comes out,
// with the heading bold and centred.
TEST(RtfFiles, WordProcessorDocument)
{
    const std::string rtf = ReadBytes(FixturesPath("rtf/writer-russian.rtf"));
    const std::string expected = ReadBytes(FixturesPath("rtf/writer-russian.txt"));
    ASSERT_FALSE(rtf.empty());
    ASSERT_FALSE(expected.empty());
    TextDocument document;
    ASSERT_TRUE(ReadRtf(rtf, document).Ok());
    const RecordingSink sink(document);
    EXPECT_EQ(sink.PlainText(), expected);
    EXPECT_TRUE(sink.runs.front().format.bold);
    EXPECT_EQ(sink.paragraphFormats.front().alignment, Alignment::Center);
    EXPECT_EQ(sink.paragraphFormats.at(1).alignment, Alignment::Justify);
    const auto bold = std::count_if(
        sink.runs.begin(), sink.runs.end(), [](const RecordingSink::Run &run) { return run.format.bold; });
    EXPECT_EQ(bold, 2); // the heading and one word
}

class NumberTexts : public testing::TestWithParam<ShippedTextRow> {};

// The eleven number texts are RTF the reader accepts, each with a bold
// heading "Число N — …" and several paragraphs of Cyrillic text.
TEST_P(NumberTexts, AreRtfTheReaderAccepts)
{
    const int number = GetParam().number;
    const std::string rtf = ReadBytes(GetParam().path);
    ASSERT_TRUE(rtf.starts_with("{\\rtf"));
    TextDocument document;
    const RtfStatus status = ReadRtf(rtf, document);
    ASSERT_TRUE(status.Ok()) << RtfErrorName(status.error);
    const RecordingSink sink(document);
    EXPECT_TRUE(sink.runs.front().format.bold);
    EXPECT_EQ(sink.paragraphFormats.front().alignment, Alignment::Center);
    const std::string &text = sink.PlainText();
    EXPECT_TRUE(text.starts_with("Число " + std::to_string(number) + "\u00A0— ")) << text.substr(0, 80);
    EXPECT_GE(sink.paragraphs, 4);
    for (const std::string_view stray : {"\uFFFD", "\\", "{", "}"})
        EXPECT_EQ(text.find(stray), std::string::npos) << "stray " << stray;
    EXPECT_TRUE(HasRussianWord(text, 6));

    // The loader reads it the same way; the body asks for 1.15 lines.
    EXPECT_EQ(RecordingSink(ReadTextBytes(rtf)).Described(), sink.Described());
    EXPECT_EQ(sink.paragraphFormats.at(1).lineSpacingRule, LineSpacing::Multiple);
    EXPECT_EQ(sink.paragraphFormats.at(1).lineSpacing, 276);
}

INSTANTIATE_TEST_SUITE_P(Shipped, NumberTexts, testing::ValuesIn(ShippedTextRows()), RowName());

// Inputs the fuzzer found a fault with, or that a reader once
// mishandled: each reads without harm, as the fuzzer checks it.
class FuzzFindings : public testing::TestWithParam<FileRow> {};

TEST_P(FuzzFindings, ReadWithoutHarm)
{
    const std::string bytes = ReadBytes(GetParam().path);
    try {
        const RecordingSink sink(ReadTextBytes(bytes));
        for (const RecordingSink::Run &run : sink.runs) {
            EXPECT_FALSE(run.utf8.empty());
            EXPECT_TRUE(IsUtf8(run.utf8)) << Printable(run.utf8);
        }
    } catch (const LoadError &error) {
        EXPECT_EQ(LoadErrorMessage(error), "Failed to Load Stream");
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FuzzFindings, testing::ValuesIn(FileRows(FixturesPath("rtf/fuzz"))), RowName());

} // namespace
