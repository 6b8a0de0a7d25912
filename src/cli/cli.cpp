#include "cli.h"

#include "calc/name_number.h"
#include "calc/typed_name.h"
#include "command_line.h"
#include "explain_lines.h"
#include "model/data_folder.h"
#include "model/messages.h"
#include "model/number_texts.h"
#include "plain_output.h"
#include "program_texts.h"
#include "text/cp1251.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace velorith {

namespace {

int UsageError(const std::string &message)
{
    PrintError(message + " (see velorith-cli --help)");
    return kExitUsage;
}

// Standard output is flushed after every piece: the number reaches a pipe
// before a message about its text reaches standard error, and a write that
// fails (a full disk, a closed pipe) is noticed here rather than lost at exit.
// Gives 0, or the error number of the failed write.
int Write(std::string_view text)
{
    errno = 0;
    const std::size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
    if (written == text.size() && std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    return errno != 0 ? errno : EIO;
}

int WriteFailed(int error)
{
    PrintError("cannot write to standard output: " + std::generic_category().message(error));
    return kExitFailed;
}

int WriteAll(std::string_view text)
{
    const int error = Write(text);
    return error == 0 ? kExitOk : WriteFailed(error);
}

// An argument as the program reads it: UTF-8 whatever the locale says, and
// a byte sequence that is not UTF-8 refused (false) rather than counted as
// something else. A byte-order mark at its start is dropped, as the UTF-8
// decoder that first read the arguments did: a name pasted from a file saved
// by Notepad starts with one.
bool ReadArgument(std::string_view bytes, std::string &argument)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = WellFormedUtf8Length(bytes.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    argument.assign(bytes);
    return true;
}

// The program file, when it still is where it was started from (not
// deleted or replaced since).
std::filesystem::path ExistingFile(const std::filesystem::path &path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error) ? path : std::filesystem::path();
}

// The folder of the program file: the kernel's own link to it, or, where
// there is no /proc, what the program was started as, looked up in PATH
// when it names no folder.
std::filesystem::path ProgramFolder(const char *startedAs)
{
    std::error_code error;
    std::filesystem::path program = ExistingFile(std::filesystem::read_symlink("/proc/self/exe", error));
    const std::string_view name = startedAs != nullptr ? startedAs : "";
    if (program.empty() && name.find('/') != std::string_view::npos) {
        program = ExistingFile(std::filesystem::canonical(name, error));
    } else if (program.empty() && !name.empty()) {
        const char *path = std::getenv("PATH");
        std::string_view folders = path != nullptr ? path : "";
        while (program.empty() && !folders.empty()) {
            const std::size_t end = folders.find(':');
            const std::string_view folder = folders.substr(0, end);
            folders = end == std::string_view::npos ? std::string_view() : folders.substr(end + 1);
            if (!folder.empty())
                program = ExistingFile(std::filesystem::canonical(std::filesystem::path(folder) / name, error));
        }
    }
    return program.parent_path();
}

// The help after its usage line, as one text: the manual page is made from
// it (help2man), and the README says the same.
constexpr std::string_view kHelp = R"(Works out the name number (1 to 11, or 0 when no Russian letter is given)
of a first name and a surname written in Russian letters, and prints it on
the first line. For 1 to 11 the number's text follows as plain UTF-8, one
paragraph a line; a line break inside a paragraph starts a new line too.

The texts are gstxt/gs1 ... gstxt/gs11 in the data folder: the program's own
folder when it holds gstxt or new_goroskop, else ../share/velorith beside it.

Options may stand before or after the names, and -- ends them. A long option
may be shortened to any beginning that fits no other one (--num).

Exit status: 0 done; 1 the text could not be loaded (the number is printed
all the same, the reason goes to standard error) or the output could not be
written; 2 wrong usage.

Options:
  -h, --help     Displays help on commandline options.
  --help-all     The same as --help.
  -v, --version  Displays version information.
  --number       Print the name number alone.
  --explain      Show how the number comes about, then the number alone.
  --data <DIR>   Read the texts from DIR/gstxt instead of the data folder. Not
                 with --number or --explain, which print no text.

Arguments:
  FIRST          The first name.
  SURNAME        The surname.
)";

// The usage line names the program as it was started, without its folder,
// so that the help reads the same wherever the program lies.
std::string Help(std::string_view startedAs)
{
    std::string_view name = startedAs.substr(startedAs.rfind('/') + 1);
    if (name.empty())
        name = "velorith-cli";
    return "Usage: " + std::string(name) + " [options] FIRST SURNAME\n" + std::string(kHelp);
}

} // namespace

void PrintError(std::string_view message)
{
    std::string line = "velorith-cli: ";
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        line.push_back(byte < 0x20 || byte == 0x7F ? '?' : c);
    }
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

int RunCli(int argc, char *argv[])
{
    // The C library's words for an error, in the messages, in the user's
    // language.
    std::setlocale(LC_ALL, "");

    // Every argument is checked, the program's own name (argument 0, which
    // the help's usage line shows) first.
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        std::string argument;
        if (!ReadArgument(argv[i], argument))
            return UsageError("argument " + std::to_string(i) + " is not valid UTF-8");
        if (i > 0)
            arguments.push_back(std::move(argument));
    }

    // --help-all is kept for the scripts that call it: another name of --help.
    CommandLine parser({
        {{"h", "help", "help-all"}},
        {{"v", "version"}},
        {{"number"}},
        {{"explain"}},
        {{"data"}, true},
    });
    if (!parser.Parse(arguments))
        return UsageError(parser.Error());
    // A failed write of the help or the version is reported like any other.
    if (parser.IsSet("help"))
        return WriteAll(Help(argc > 0 ? argv[0] : ""));
    if (parser.IsSet("version"))
        return WriteAll(std::string(texts::kApplicationTitle) + '\n');

    const std::vector<std::string> &names = parser.Positional();
    if (names.size() != 2)
        return UsageError("expected two names, FIRST and SURNAME, but got " + std::to_string(names.size()));
    const bool numberOnly = parser.IsSet("number");
    const bool explain = parser.IsSet("explain");
    if (numberOnly && explain)
        return UsageError("--number and --explain cannot be used together");
    // --data with an option that loads no text is a mistake worth saying,
    // not something to ignore quietly.
    const bool dataGiven = parser.IsSet("data");
    if (dataGiven && (numberOnly || explain))
        return UsageError(std::string("--data cannot be used with ") + (numberOnly ? "--number" : "--explain") +
                          ", which prints no text");
    if (dataGiven && parser.Value("data").empty())
        return UsageError("--data needs a folder");

    const std::string first = TypedNameToCp1251(names[0]);
    const std::string surname = TypedNameToCp1251(names[1]);
    const int number = NameNumber(first, surname);

    if (explain) {
        if (const int error = Write(ExplainNameNumber(names[0], first, names[1], surname)))
            return WriteFailed(error);
    }
    if (const int error = Write(std::to_string(number) + '\n'))
        return WriteFailed(error);
    if (numberOnly || explain || !HasText(number))
        return kExitOk;

    const std::filesystem::path dataFolder = dataGiven ? std::filesystem::path(parser.Value("data"))
                                                       : FindDataFolder(ProgramFolder(argc > 0 ? argv[0] : nullptr));
    TextDocument document;
    try {
        document = LoadNumberText(dataFolder, number);
    } catch (const ProgramError &error) {
        PrintError(error.what());
        return kExitFailed;
    }
    // Written as it is made; after a failed write nothing more is tried.
    int writeError = 0;
    PlainOutput text([&writeError](std::string_view piece) {
        if (writeError == 0)
            writeError = Write(piece);
    });
    document.Replay(text);
    text.Finish();
    return writeError == 0 ? kExitOk : WriteFailed(writeError);
}

} // namespace velorith
