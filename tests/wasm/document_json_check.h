#pragma once
// The page's JSON for a document, checked the way the page takes it: read
// by a JSON reader of its own (nlohmann-json), laid out as document_json.h
// describes, and holding the document's text, paragraph by paragraph. Plain
// C++, no Qt, so that the fuzzer shares it with the tests.

#include "text/text_document.h"
#include "text/text_sink.h"
#include "wasm/document_json.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velorith::test {

// The text of each paragraph of a document; text after the last paragraph
// end is a last paragraph of its own.
class ParagraphTexts : public TextSink {
public:
    explicit ParagraphTexts(const TextDocument &document)
    {
        document.Replay(*this);
        if (m_open)
            paragraphs.push_back(std::move(m_current));
    }

    void Text(std::string_view utf8, const CharFormat &) override
    {
        m_current.append(utf8);
        m_open = true;
    }

    void ParagraphEnd(const ParagraphFormat &) override
    {
        paragraphs.push_back(std::move(m_current));
        m_current.clear();
        m_open = false;
    }

    std::vector<std::string> paragraphs;

private:
    std::string m_current;
    bool m_open = false;
};

// What is wrong with the page's JSON for `document`; empty when nothing is.
inline std::string DocumentJsonFault(const TextDocument &document)
{
    web::DocumentJson writer;
    document.Replay(writer);
    const std::string json = writer.Finish();

    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error &error) {
        return std::string("not JSON: ") + error.what();
    }
    const auto paragraphs = parsed.find("paragraphs");
    if (!parsed.is_object() || paragraphs == parsed.end() || !paragraphs->is_array())
        return "no \"paragraphs\" array";

    std::vector<std::string> texts;
    for (const nlohmann::json &paragraph : *paragraphs) {
        const auto runs = paragraph.find("runs");
        if (!paragraph.is_object() || runs == paragraph.end() || !runs->is_array())
            return "a paragraph without a \"runs\" array";
        std::string text;
        for (const nlohmann::json &run : *runs) {
            const auto runText = run.find("text");
            const auto format = run.find("format");
            if (!run.is_object() || runText == run.end() || !runText->is_string() || format == run.end()
                || !(format->is_null() || format->is_object()))
                return "a run without a \"text\" string and a \"format\" object or null";
            // Runs in one format are merged, so an empty one is a stray.
            if (runText->get_ref<const std::string &>().empty())
                return "an empty run";
            text += runText->get_ref<const std::string &>();
        }
        texts.push_back(std::move(text));
    }

    const std::vector<std::string> expected = ParagraphTexts(document).paragraphs;
    if (texts.size() != expected.size())
        return "the JSON has " + std::to_string(texts.size()) + " paragraphs, the document "
               + std::to_string(expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] != expected[i])
            return "paragraph " + std::to_string(i) + ": the JSON says \"" + texts[i] + "\", the document \""
                   + expected[i] + "\"";
    }
    return {};
}

} // namespace velorith::test
