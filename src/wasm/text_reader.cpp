// The number texts as the web page shows them, read by the core when the
// site is built: make_site.py runs this in Node, and writes each answer into
// the script of its text. The page then only lays a text out; its own module
// has no text reader to download and compile.
//
//   node velorith-text-reader.js DATA_FOLDER NUMBER...
//
// prints a line of JSON for each number: its text as document_json.h
// describes it, with what screen readers call it first,
// {"name": "Описание числа 10", "paragraphs": […]}; or {"error": "<the
// loader's message>"}, as for 0 and anything past 11, which have none. The
// text is gstxt/gs<number> of the data folder, read as the desktop program
// reads it.

#include "document_json.h"
#include "json_writer.h"

#include "model/messages.h"
#include "model/number_texts.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

using namespace velorith;
using namespace velorith::web;

std::string Error(const std::string &message)
{
    JsonWriter json;
    json.BeginObject();
    json.Key("error");
    json.String(message);
    json.EndObject();
    return json.Text();
}

std::string NumberTextJson(const std::filesystem::path &dataFolder, int number)
{
    if (!HasText(number))
        return Error("No text for number " + std::to_string(number));
    try {
        DocumentJson document(NumberTextName(number));
        LoadNumberText(dataFolder, number).Replay(document);
        return document.Finish();
    } catch (const ProgramError &error) {
        return Error(error.what());
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fputs("usage: velorith-text-reader DATA_FOLDER NUMBER...\n", stderr);
        return 2;
    }
    const std::filesystem::path dataFolder(argv[1]);
    for (int index = 2; index < argc; ++index) {
        const std::string_view argument(argv[index]);
        int number = 0;
        const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), number);
        if (error != std::errc() || end != argument.data() + argument.size()) {
            std::fprintf(stderr, "velorith-text-reader: not a number: %s\n", argv[index]);
            return 2;
        }
        const std::string line = NumberTextJson(dataFolder, number) + '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
