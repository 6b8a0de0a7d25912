// The web page's way into the core. The page puts the typed names in
// composed form (NFC) and calls this; everything else happens here, by the
// same code the desktop program and velorith-cli run. The answer is JSON in
// a buffer that stays valid until the next call. The number texts the page
// shows were read by the core when the site was built (text_reader.cpp).

#include "json_writer.h"

#include "calc/name_text.h"
#include "calc/number_explanation.h"
#include "model/number_texts.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>

namespace velorith::web {

namespace {

// A name lists this many of its counted letters; the page shows the others
// summed. Real names are far shorter; a pasted page of text then costs a few
// dozen elements, not one for every letter, and its JSON stays small.
constexpr std::size_t kListedLetters = 40;

std::string &Answer()
{
    static std::string answer;
    return answer;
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
    json.Key("more");
    json.BeginObject();
    json.Key("letters");
    json.Integer(name.moreLetters);
    json.Key("value");
    json.Integer(name.moreValue);
    json.EndObject();
    json.Key("value");
    json.Integer(name.value);
    json.EndObject();
}

} // namespace

} // namespace velorith::web

using namespace velorith;
using namespace velorith::web;

extern "C" {

// {"number": 10, "hasText": true, "textName": "Описание числа 10", "total": 37,
//  "names": [{"letters": [["А", 1], …], "more": {"letters": 0, "value": 0}, "value": 10}, {…}],
//  "steps": [{"digits": [3, 7], "sum": 10}]}
// "more" holds the letters of a name past the first kListedLetters, summed.
EMSCRIPTEN_KEEPALIVE const char *velorith_explain(const char *firstName, const char *surname)
{
    const NumberExplanation explanation =
        ExplainNumber(NameUtf8ToCp1251(firstName), NameUtf8ToCp1251(surname), kListedLetters);
    JsonWriter json;
    json.BeginObject();
    json.Key("number");
    json.Integer(explanation.number);
    json.Key("hasText");
    json.Boolean(HasText(explanation.number));
    json.Key("textName");
    json.String(NumberTextName(explanation.number));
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

} // extern "C"
