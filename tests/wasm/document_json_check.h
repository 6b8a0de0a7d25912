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
#include <cstdint>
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

    // The page's JSON carries a line break as "\n" in the run's text.
    void LineBreak(const CharFormat &) override
    {
        m_current.push_back('\n');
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

// Reads the page's JSON as a stream of events (nlohmann-json's SAX
// interface), keeping only each paragraph's text and the first fault in its
// layout: a document of tens of thousands of paragraphs is megabytes of
// JSON, and the fuzzer reads one for every input.
//
// The layout, by depth of nesting: the document object (1) holds the
// "paragraphs" array (2) of paragraph objects (3), each with a "runs" array
// (4) of run objects (5), each with a non-empty "text" string and a
// "format" that is null or an object (6, whose contents are not read).
class PageJsonReader {
public:
    std::vector<std::string> paragraphs; // each one's runs' text, joined
    std::string fault;

    bool start_object(std::size_t)
    {
        switch (m_keys.size()) {
        case 0: // the document
        case 6: // (and deeper) inside a run's format
            break;
        case 2:
            paragraphs.emplace_back();
            m_sawRuns = false;
            break;
        case 4:
            m_sawText = m_sawFormat = false;
            break;
        case 5:
            if (m_keys.back() != "format")
                return Fail("a run holds an object other than its format");
            m_sawFormat = true;
            break;
        default:
            if (m_keys.size() < 6)
                return Fail("an object out of place");
        }
        m_keys.emplace_back();
        return true;
    }

    bool start_array(std::size_t)
    {
        if (m_keys.size() == 1 && m_keys.back() == "paragraphs")
            m_sawParagraphs = true;
        else if (m_keys.size() == 3 && m_keys.back() == "runs")
            m_sawRuns = true;
        else if (m_keys.size() < 6)
            return Fail("an array out of place");
        m_keys.emplace_back();
        return true;
    }

    bool key(std::string &name)
    {
        m_keys.back() = name;
        return true;
    }

    bool end_object()
    {
        m_keys.pop_back();
        if (m_keys.size() == 4 && !(m_sawText && m_sawFormat))
            return Fail("a run without a \"text\" string or a \"format\"");
        if (m_keys.size() == 2 && !m_sawRuns)
            return Fail("a paragraph without a \"runs\" array");
        if (m_keys.empty() && !m_sawParagraphs)
            return Fail("no \"paragraphs\" array");
        return true;
    }

    bool end_array()
    {
        m_keys.pop_back();
        return true;
    }

    bool string(std::string &text)
    {
        if (m_keys.size() == 5 && m_keys.back() == "text") {
            // Runs in one format are merged, so an empty one is a stray.
            if (text.empty())
                return Fail("an empty run");
            paragraphs.back() += text;
            m_sawText = true;
            return true;
        }
        return Scalar(false);
    }

    bool null() { return Scalar(true); }
    bool boolean(bool) { return Scalar(false); }
    bool number_integer(std::int64_t) { return Scalar(false); }
    bool number_unsigned(std::uint64_t) { return Scalar(false); }
    bool number_float(double, const std::string &) { return Scalar(false); }
    bool binary(nlohmann::json::binary_t &) { return Fail("binary data"); }

    bool parse_error(std::size_t, const std::string &, const nlohmann::json::exception &error)
    {
        return Fail(std::string("not JSON: ") + error.what());
    }

private:
    // A value that is neither an object, an array nor a run's text.
    bool Scalar(bool isNull)
    {
        const std::size_t depth = m_keys.size();
        if (depth == 5 && m_keys.back() == "format") {
            if (!isNull)
                return Fail("a run's format neither null nor an object");
            m_sawFormat = true;
        } else if (depth == 5 && m_keys.back() == "text") {
            return Fail("a run's text that is not a string");
        } else if (depth == 0 || depth == 2 || depth == 4
                   || (depth == 1 && m_keys.back() == "paragraphs")
                   || (depth == 3 && m_keys.back() == "runs")) {
            return Fail("a value where an object or array belongs");
        }
        return true;
    }

    bool Fail(std::string what)
    {
        if (fault.empty())
            fault = std::move(what);
        return false;
    }

    std::vector<std::string> m_keys; // the key last seen at each depth
    bool m_sawParagraphs = false;
    bool m_sawRuns = false;
    bool m_sawText = false;
    bool m_sawFormat = false;
};

// Reads `json` as the page's JSON into each paragraph's text; gives what is
// wrong with it, empty when nothing is.
inline std::string ReadPageJson(const std::string &json, std::vector<std::string> &paragraphs)
{
    PageJsonReader reader;
    const bool read = nlohmann::json::sax_parse(json, &reader);
    paragraphs = std::move(reader.paragraphs);
    if (!read)
        return reader.fault.empty() ? std::string("not JSON") : reader.fault;
    return {};
}

// What is wrong with the page's JSON for `document`; empty when nothing is.
inline std::string DocumentJsonFault(const TextDocument &document)
{
    web::DocumentJson writer;
    document.Replay(writer);
    std::vector<std::string> texts;
    if (std::string fault = ReadPageJson(writer.Finish(), texts); !fault.empty())
        return fault;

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
