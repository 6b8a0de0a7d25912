// The JSON the web page gets for a number text (src/wasm/document_json.h),
// natively: for documents that stress a JSON writer (quotes, backslashes,
// control characters, characters beyond the Basic Multilingual Plane, the
// line separators JavaScript once choked on, empty and unfinished
// paragraphs) and for every shipped text, read from their bytes as the web
// entry reads them, the JSON is valid and holds the document's text.

#include "document_json_check.h"
#include "test_files.h"
#include "test_rows.h"

#include "text/text_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace velorith;
using namespace velorith::test;

namespace {

// In place of a number of paragraphs: a whole number text, which has a
// heading, its paragraphs and a summary.
constexpr int kWholeText = -1;

struct DocumentRow : NamedRow {
    std::string bytes;
    int paragraphs;
};

std::vector<DocumentRow> DocumentRows()
{
    std::vector<DocumentRow> rows = {
        {"nothing at all", "", 0},
        {"RTF with no text", "{\\rtf1}", 0},
        {"quotes and backslashes", "{\\rtf1 \"quoted\" \\\\ back\\\\slash \\\\\"\\par}", 1},
        {"tab and line break", "{\\rtf1 a\\tab b\\line c\\par}", 1},
        {"control characters in plain text", std::string("nul \0 one \x01 escape \x1b unit \x1f del \x7f end", 37), 1},
        {"Cyrillic from Windows-1251",
            "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, \\'b8\\'eb\\'ea\\'e0\\par}", 1},
        {"beyond the Basic Multilingual Plane", "{\\rtf1\\uc1 smile \\u-10179?\\u-8704? end\\par}", 1},
        {"lone surrogate half", "{\\rtf1\\uc1 half \\u-10179? end\\par}", 1},
        {"line and paragraph separators", "{\\rtf1\\uc1 line\\u8232?para\\u8233?end\\par}", 1},
        {"formats changing in a paragraph",
            "{\\rtf1 plain {\\b bold}{\\i italic}{\\ul under}{\\strike out} {\\b\\i both}\\par}", 1},
        {"colours and sizes",
            "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\highlight1\\fs0 red{\\fs3276 big}\\par}", 1},
        {"empty paragraphs", "{\\rtf1 \\par\\par x\\par\\par}", 4},
        {"text after the last paragraph end", "{\\rtf1 one\\par two}", 2},
        {"paragraph formats",
            "{\\rtf1\\qj\\fi-360\\li-720\\ri99999\\sb1\\sa2\\sl-276\\slmult1 x\\par\\pard\\qc\\sl360 y}", 2},
        {"plain UTF-8 with damaged bytes", "\xef\xbb\xbf\xd0\x9f\xd1\x80\xd0\xb8 \xff\xd0\r\n\xe2\x82\xac\xc0\xaf", 2},
        {"plain Windows-1251, CR LF and lone CR", "\xcf\xf0\xe8\r\n\r\n\xe2\r\xe3\n", 4},
    };
    // An unreadable text reads as no bytes, which the test refuses.
    for (const ShippedTextRow &text : ShippedTextRows())
        rows.push_back({{"shipped text " + text.name}, ReadBytes(text.path), kWholeText});
    return rows;
}

class Json : public testing::TestWithParam<DocumentRow> {};

TEST_P(Json, IsValidAndHoldsTheText)
{
    const DocumentRow &row = GetParam();
    if (row.paragraphs == kWholeText) {
        ASSERT_FALSE(row.bytes.empty()) << "no such shipped text";
    }
    const TextDocument document = ReadTextBytes(row.bytes);
    const std::size_t count = ParagraphTexts(document).paragraphs.size();
    if (row.paragraphs == kWholeText) {
        EXPECT_GT(count, 2u);
    } else {
        EXPECT_EQ(count, static_cast<std::size_t>(row.paragraphs));
    }
    const std::string fault = DocumentJsonFault(document);
    EXPECT_TRUE(fault.empty()) << fault;
}

INSTANTIATE_TEST_SUITE_P(Documents, Json, testing::ValuesIn(DocumentRows()), RowName());

// The check above reads the JSON with a layout of its own; it must
// refuse what the page could not use, or it would pass anything.
struct PageJsonRow : NamedRow {
    std::string json;
    bool accepted;
    std::vector<std::string> paragraphs;
};

std::vector<PageJsonRow> PageJsonRows()
{
    std::vector<PageJsonRow> rows;
    // JSON written with ' for ", so that it reads as it would in a file.
    const auto quoted = [](std::string json) {
        std::replace(json.begin(), json.end(), '\'', '"');
        return json;
    };
    const auto accept = [&](const char *name, const char *json, std::vector<std::string> paragraphs) {
        rows.push_back({name, quoted(json), true, std::move(paragraphs)});
    };
    const auto refuse = [&](const char *name, const char *json) { rows.push_back({name, quoted(json), false, {}}); };
    accept("no paragraphs", "{'paragraphs': []}", {});
    accept("runs joined, other keys let be",
        "{'paragraphs': [{'runs': [{'text': 'a\\\\b', 'format': null},"
        " {'text': '\\u0416', 'format': {'bold': true, 'color': '#ff0000'}}], 'align': 'left'},"
        " {'runs': [], 'indent': -1.5}]}",
        {"a\\bЖ", ""});
    refuse("not JSON", "{'paragraphs': [}");
    refuse("more after the end", "{'paragraphs': []} {}");
    refuse("bad UTF-8", "{'paragraphs': [{'runs': [{'text': '\xd0', 'format': null}]}]}");
    refuse("raw control character", "{'paragraphs': [{'runs': [{'text': 'a\tb', 'format': null}]}]}");
    refuse("not an object", "[]");
    refuse("no paragraphs array", "{'paragraph': []}");
    refuse("paragraphs not an array", "{'paragraphs': {}}");
    refuse("paragraph not an object", "{'paragraphs': ['text']}");
    refuse("paragraph without runs", "{'paragraphs': [{'align': 'left'}]}");
    refuse("run not an object", "{'paragraphs': [{'runs': ['a']}]}");
    refuse("run without format", "{'paragraphs': [{'runs': [{'text': 'a'}]}]}");
    refuse("run without text", "{'paragraphs': [{'runs': [{'format': null}]}]}");
    refuse("empty run", "{'paragraphs': [{'runs': [{'text': '', 'format': null}]}]}");
    refuse("text not a string", "{'paragraphs': [{'runs': [{'text': 1, 'format': null}]}]}");
    refuse("format neither null nor an object", "{'paragraphs': [{'runs': [{'text': 'a', 'format': false}]}]}");
    return rows;
}

class PageJsonLayout : public testing::TestWithParam<PageJsonRow> {};

TEST_P(PageJsonLayout, RefusesWhatThePageCannotUse)
{
    const PageJsonRow &row = GetParam();
    std::vector<std::string> texts;
    const std::string fault = ReadPageJson(row.json, texts);
    EXPECT_EQ(fault.empty(), row.accepted) << fault;
    if (row.accepted) {
        EXPECT_EQ(texts, row.paragraphs);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, PageJsonLayout, testing::ValuesIn(PageJsonRows()), RowName());

// A named document, as the site's text reader writes one: its name first,
// escaped like any string, then its paragraphs.
TEST(NamedJson, NameFirstThenTheParagraphs)
{
    web::DocumentJson writer(std::string_view("Описание \"числа\" 10"));
    writer.Text("a", CharFormat{});
    writer.ParagraphEnd(ParagraphFormat{});
    const std::string json = writer.Finish();
    EXPECT_TRUE(json.starts_with(R"({"name":"Описание \"числа\" 10","paragraphs":[{)")) << json;
    const nlohmann::ordered_json read = nlohmann::ordered_json::parse(json);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read.begin().key(), "name");
    EXPECT_EQ(read["name"], "Описание \"числа\" 10");
    ASSERT_EQ(read["paragraphs"].size(), 1u);
    EXPECT_EQ(read["paragraphs"][0]["runs"][0]["text"], "a");
}

} // namespace
