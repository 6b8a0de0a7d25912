/*
 * Maps a name number to its text and its spoken name; the two number loaders turn a LoadError into
 * a ProgramError with the user's wording, while the placeholder reader lets it through.
 */
#include "number_texts.h"

#include "data_folder.h"
#include "messages.h"
#include "program_texts.h"
#include "text/text_loader.h"

namespace velorith {

bool HasText(int number)
{
    // Calculate asks this before loading; LoadNumberText itself checks no range.
    return number >= 1 && number <= 11;
}

TextDocument LoadNumberText(const std::filesystem::path &dataFolder, int number)
{
    try {
        return LoadTextFile(NumberTextPath(dataFolder, number));
    } catch (const LoadError &error) {
        throw ProgramError(LoadErrorMessage(error));
    }
}

TextDocument ReadNumberText(std::string_view bytes)
{
    try {
        return ReadTextBytes(bytes);
    } catch (const LoadError &error) {
        throw ProgramError(LoadErrorMessage(error));
    }
}

TextDocument ReadPlaceholderText(std::string_view bytes)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // RTF or marked text goes on unchanged, so no text gets a second mark.
    if (bytes.starts_with("{\\rtf") || bytes.starts_with(kByteOrderMark))
        return ReadTextBytes(bytes);
    // Plain text without the mark would be read as Windows-1251.
    return ReadTextBytes(std::string(kByteOrderMark) + std::string(bytes));
}

std::string NumberTextName(int number)
{
    std::string name = texts::kNumberTextName;
    if (number != 0)
        name += ' ' + std::to_string(number);
    return name;
}

} // namespace velorith
