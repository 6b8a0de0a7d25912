// The web page's way into the core. The page puts the typed names in
// composed form (NFC) and calls these; everything else happens here, by the
// same code the desktop program and velorith-cli run. Answers are JSON in a
// buffer that stays valid until the next call.

#include "document_json.h"
#include "json_writer.h"

#include "calc/explain.h"
#include "calc/letter_table.h"
#include "text/data_folder.h"
#include "text/name_text.h"
#include "text/text_loader.h"

#include <emscripten/emscripten.h>

#include <string>

namespace velorith::web {

namespace {

// Where the build embeds data/gstxt in the module's file system.
constexpr const char *kDataFolder = "/data";

std::string &Answer()
{
    static std::string answer;
    return answer;
}

void BuildTableOnce()
{
    static const bool built = [] {
        BuildLetterTable();
        return true;
    }();
    (void)built;
}

void WriteName(JsonWriter &json, const NameBreakdown &name)
{
    json.BeginObject();
    json.Key("letters");
    json.BeginArray();
    for (const CountedLetter &letter : name.letters) {
        json.BeginArray();
        json.String(letter.letter);
        json.Integer(letter.value);
        json.EndArray();
    }
    json.EndArray();
    json.Key("value");
    json.Integer(name.value);
    json.EndObject();
}

// The one call into the loader: the number's text from the embedded data
// folder, read as the desktop program reads it.
void LoadNumberText(int number, TextSink &sink)
{
    LoadTextFile(NumberTextPath(kDataFolder, number), sink);
}

} // namespace

} // namespace velorith::web

using namespace velorith;
using namespace velorith::web;

extern "C" {

// {"number": 10, "total": 37,
//  "names": [{"letters": [["А", 1], …], "value": 10}, {…}],
//  "steps": [{"digits": [3, 7], "sum": 10}]}
EMSCRIPTEN_KEEPALIVE const char *velorith_explain(const char *firstName, const char *surname)
{
    BuildTableOnce();
    const NumberExplanation explanation =
        ExplainNumber(NameUtf8ToCp1251(firstName), NameUtf8ToCp1251(surname));
    JsonWriter json;
    json.BeginObject();
    json.Key("number");
    json.Integer(explanation.number);
    json.Key("total");
    json.Integer(explanation.total);
    json.Key("names");
    json.BeginArray();
    WriteName(json, explanation.firstName);
    WriteName(json, explanation.surname);
    json.EndArray();
    json.Key("steps");
    json.BeginArray();
    for (const ReductionStepShown &step : explanation.steps) {
        json.BeginObject();
        json.Key("digits");
        json.BeginArray();
        for (const int digit : step.digits)
            json.Integer(digit);
        json.EndArray();
        json.Key("sum");
        json.Integer(step.sum);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    Answer() = json.Text();
    return Answer().c_str();
}

// The text of a number as document_json.h describes it, or
// {"error": "<the message the window would show>"}.
EMSCRIPTEN_KEEPALIVE const char *velorith_number_text(int number)
{
    try {
        DocumentJson document;
        LoadNumberText(number, document);
        Answer() = document.Finish();
    } catch (const LoadError &error) {
        JsonWriter json;
        json.BeginObject();
        json.Key("error");
        json.String(error.what());
        json.EndObject();
        Answer() = json.Text();
    }
    return Answer().c_str();
}

} // extern "C"
