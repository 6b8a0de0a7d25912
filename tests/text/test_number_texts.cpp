// The number texts we ship, data/gstxt/gs1 … gs11, read by the program's
// own loader, say what their sources in data/texts say: the heading, every
// paragraph word for word with its **bold** and *italic* marks, and the
// summary the generator adds from data/texts/planets.tsv. The generator
// (scripts/make-texts.py) writes the RTF; this reads it back the way the
// program will, so a fault in either shows here.
//
// A source is UTF-8: the heading on the first line, a blank line, then
// paragraphs separated by blank lines, the lines of one paragraph joined
// with blanks. The sources have ordinary blanks only; the texts are typeset,
// with no-break spaces where a line must not break, so they are compared
// with those read as blanks, and checked to leave no line starting with a
// dash or ending with a one-letter word.

#include "recording_sink.h"
#include "test_files.h"
#include "test_rows.h"
#include "test_text.h"

#include "text/text_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

using namespace velorith;
using namespace velorith::test;

namespace {

std::vector<std::string> Split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return parts;
        from = at + 1;
    }
}

bool IsCyrillicLetter(char32_t c)
{
    return (c >= U'А' && c <= U'я') || c == U'Ё' || c == U'ё';
}

bool IsWordCharacter(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'_'
        || (c >= 0x0400 && c <= 0x04FF);
}

// Where a line may break before a dash or after a one-letter word: the
// text from there, or nothing when every such place is tied.
std::string UntiedBreak(const std::string &paragraph)
{
    const std::vector<CodePoint> text = CodePoints(paragraph);
    const auto isBlank = [](char32_t c) { return c == U' ' || c == U'\n'; };
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const bool beforeDash = isBlank(text[i].value) && (text[i + 1].value == U'—' || text[i + 1].value == U'–');
        const bool afterLetter = i + 2 < text.size() && IsCyrillicLetter(text[i].value)
            && (i == 0 || !(IsWordCharacter(text[i - 1].value) || text[i - 1].value == U'*' || text[i - 1].value == U'-'))
            && isBlank(text[i + 1].value) && !IsWhiteSpace(text[i + 2].value);
        if (beforeDash || afterLetter)
            return paragraph.substr(text[i].at, 40);
    }
    return {};
}

std::string Join(const std::vector<std::string> &parts, const std::string &separator)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i == 0 ? "" : separator) + parts[i];
    return out;
}

struct Source {
    std::string heading;
    std::vector<std::string> paragraphs; // with their ** and * marks, as written
};

Source ReadSource(const std::filesystem::path &path)
{
    std::vector<std::string> lines = Split(ReadBytes(path), '\n');
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    Source source;
    if (lines.empty())
        return source;
    source.heading = lines.front();
    lines.erase(lines.begin());
    std::vector<std::string> paragraph;
    lines.emplace_back(); // the last paragraph ends like the others
    for (const std::string &line : lines) {
        if (!line.empty()) {
            paragraph.push_back(line);
        } else if (!paragraph.empty()) {
            source.paragraphs.push_back(Join(paragraph, " "));
            paragraph.clear();
        }
    }
    return source;
}

// One row of planets.tsv: the number, then planet, day, metal, taste, stone,
// colour, and the numbers it agrees with.
std::vector<std::string> TableRow(int number)
{
    for (const std::string &line : Split(ReadBytes(SourcePath("data/texts/planets.tsv")), '\n')) {
        std::vector<std::string> fields = Split(line, '\t');
        if (fields.size() == 8 && fields[0] == std::to_string(number))
            return fields;
    }
    return {};
}

// Each paragraph of the document as its source writes it: the text with
// ** around bold and * around italic stretches.
std::vector<std::string> MarkedParagraphs(const RecordingSink &sink)
{
    const bool openLast = !sink.runs.empty() && sink.runs.back().paragraph == sink.paragraphs;
    std::vector<std::string> paragraphs(static_cast<std::size_t>(sink.paragraphs + (openLast ? 1 : 0)));
    std::size_t at = 0;
    bool bold = false;
    bool italic = false;
    const auto mark = [&](bool wantBold, bool wantItalic) {
        if (italic && !wantItalic)
            paragraphs[at] += '*';
        if (bold != wantBold)
            paragraphs[at] += "**";
        if (!italic && wantItalic)
            paragraphs[at] += '*';
        bold = wantBold;
        italic = wantItalic;
    };
    // A line break reads as "\n" where it stands, in whatever is marked.
    std::size_t nextBreak = 0;
    const auto breaksBefore = [&](std::size_t run) {
        for (; nextBreak < sink.breaks.size() && sink.breaks[nextBreak].beforeRun == run; ++nextBreak)
            paragraphs[static_cast<std::size_t>(sink.breaks[nextBreak].paragraph)] += '\n';
    };
    for (std::size_t i = 0; i < sink.runs.size(); ++i) {
        const RecordingSink::Run &run = sink.runs[i];
        if (static_cast<std::size_t>(run.paragraph) != at) {
            mark(false, false);
            at = static_cast<std::size_t>(run.paragraph);
        }
        breaksBefore(i);
        mark(run.format.bold, run.format.italic);
        paragraphs[at] += run.utf8;
    }
    breaksBefore(sink.runs.size());
    if (!paragraphs.empty())
        mark(false, false);
    return paragraphs;
}

class NumberText : public testing::TestWithParam<ShippedTextRow> {};

TEST_P(NumberText, SaysWhatItsSourceSays)
{
    const int number = GetParam().number;
    const Source source = ReadSource(SourcePath("data/texts/gs" + std::to_string(number) + ".txt"));
    ASSERT_TRUE(!source.heading.empty() && !source.paragraphs.empty()) << "no source";
    const std::vector<std::string> table = TableRow(number);
    ASSERT_FALSE(table.empty()) << "no row in planets.tsv";

    const RecordingSink sink(LoadTextFile(GetParam().path));
    // Read as RTF, not as the plain text the loader falls back on.
    ASSERT_TRUE(!sink.runs.empty() && !(sink.runs.front().format == CharFormat{}));

    // No blank before a dash or after a one-letter word where a line may
    // break; some no-break spaces at all.
    const std::vector<std::string> typeset = MarkedParagraphs(sink);
    for (const std::string &paragraph : typeset)
        EXPECT_EQ(UntiedBreak(paragraph), "") << paragraph;
    EXPECT_NE(Join(typeset, "").find("\u00A0"), std::string::npos);

    // The heading, the source's paragraphs, the summary; nothing after
    // the last paragraph end.
    std::vector<std::string> paragraphs = typeset;
    for (std::string &paragraph : paragraphs)
        for (std::size_t at; (at = paragraph.find("\u00A0")) != std::string::npos;)
            paragraph.replace(at, 2, " ");
    ASSERT_EQ(paragraphs.size(), source.paragraphs.size() + 2);
    EXPECT_EQ(static_cast<std::size_t>(sink.paragraphs), paragraphs.size());

    // The heading is set in bold as a whole.
    EXPECT_EQ(paragraphs.front(), "**" + source.heading + "**");
    for (std::size_t i = 0; i < source.paragraphs.size(); ++i)
        EXPECT_EQ(paragraphs[i + 1], source.paragraphs[i]);

    // The summary: a line each for the planet, the day, the metal, the
    // taste, the stone, the colour and the planets it agrees with, each
    // a bold label and the table's value.
    const std::vector<std::string> lines = Split(paragraphs.back(), '\n');
    ASSERT_EQ(lines.size(), 7u);
    std::vector<std::string> values;
    static const std::regex kLine("^\\*\\*[^*\\n]+:\\*\\* ([^*]+)$");
    for (const std::string &line : lines) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, kLine)) << line;
        values.push_back(match[1]);
    }
    EXPECT_EQ(std::vector<std::string>(values.begin(), values.begin() + 6),
        std::vector<std::string>(table.begin() + 1, table.begin() + 7));
    std::vector<std::string> partners;
    for (const std::string &partner : Split(table[7], ','))
        partners.push_back(TableRow(std::stoi(partner))[1] + " (" + partner + ")");
    EXPECT_EQ(values[6], Join(partners, ", "));
}

INSTANTIATE_TEST_SUITE_P(Shipped, NumberText, testing::ValuesIn(ShippedTextRows()), RowName());

} // namespace
