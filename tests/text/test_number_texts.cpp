// The number texts we ship, data/gstxt/gs1 … gs11, read by the program's
// own loader, say what their sources in data/texts say: the heading, every
// paragraph word for word with its **bold** and *italic* marks, and the
// summary the generator adds from data/texts/planets.tsv. The generator
// (scripts/make-texts.py) writes the RTF; this reads it back the way the
// program will, so a fault in either shows here.
//
// A source is UTF-8: the heading on the first line, a blank line, then
// paragraphs separated by blank lines, the lines of one paragraph joined
// with blanks.

#include "recording_sink.h"
#include "test_files.h"
#include "test_rows.h"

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

    // The heading, the source's paragraphs, the summary; nothing after
    // the last paragraph end.
    const std::vector<std::string> paragraphs = MarkedParagraphs(sink);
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
