#include "cli.h"

#include "calc/name_number.h"
#include "explain_lines.h"
#include "model/messages.h"
#include "model/number_texts.h"
#include "plain_output.h"
#include "program_texts.h"
#include "qt/platform/field_text.h"
#include "qt/platform/path_text.h"
#include "text/data_folder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace velorith {

namespace {

int UsageError(const QString &message)
{
    PrintError((message + QStringLiteral(" (see velorith-cli --help)")).toStdString());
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
    QCoreApplication app(argc, argv);

    // Names are taken as UTF-8 whatever the locale says, and a byte sequence
    // that is not UTF-8 is refused rather than counted as something else.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString decoded = utf8.decode(QByteArrayView(argv[i]));
        if (utf8.hasError())
            return UsageError(QStringLiteral("argument %1 is not valid UTF-8").arg(i));
        arguments << decoded;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Works out the name number (1 to 11, or 0 when no Russian letter is given)\n"
        "of a first name and a surname written in Russian letters, and prints it on\n"
        "the first line. For 1 to 11 the number's text follows as plain UTF-8, one\n"
        "paragraph a line; a line break inside a paragraph starts a new line too.\n"
        "\n"
        "The texts are gstxt/gs1 ... gstxt/gs11 in the data folder: the program's own\n"
        "folder when it holds gstxt or new_goroskop, else ../share/velorith beside it.\n"
        "\n"
        "Exit status: 0 done; 1 the text could not be loaded (the number is printed\n"
        "all the same, the reason goes to standard error) or the output could not be\n"
        "written; 2 wrong usage."));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption numberOption(QStringLiteral("number"),
                                          QStringLiteral("Print the name number alone."));
    const QCommandLineOption explainOption(
        QStringLiteral("explain"),
        QStringLiteral("Show how the number comes about, then the number alone."));
    const QCommandLineOption dataOption(
        QStringLiteral("data"),
        QStringLiteral("Read the texts from DIR/gstxt instead of the data folder. "
                       "Not with --number or --explain, which print no text."),
        QStringLiteral("DIR"));
    parser.addOption(numberOption);
    parser.addOption(explainOption);
    parser.addOption(dataOption);
    parser.addPositionalArgument(QStringLiteral("FIRST"), QStringLiteral("The first name."));
    parser.addPositionalArgument(QStringLiteral("SURNAME"), QStringLiteral("The surname."));

    if (!parser.parse(arguments))
        return UsageError(parser.errorText());
    // Help and version are written here rather than by QCommandLineParser, so
    // that a failed write is reported like any other. --help-all, which the
    // help lists, says the same as --help: this program reads none of Qt's
    // own options.
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all")))
        return WriteAll(parser.helpText().toStdString());
    if (parser.isSet(versionOption))
        return WriteAll(std::string(texts::kApplicationTitle) + '\n');

    const QStringList names = parser.positionalArguments();
    if (names.size() != 2)
        return UsageError(QStringLiteral("expected two names, FIRST and SURNAME, but got %1")
                              .arg(names.size()));
    const bool numberOnly = parser.isSet(numberOption);
    const bool explain = parser.isSet(explainOption);
    if (numberOnly && explain)
        return UsageError(QStringLiteral("--number and --explain cannot be used together"));
    // --data with an option that loads no text is a mistake worth saying,
    // not something to ignore quietly.
    if (parser.isSet(dataOption) && (numberOnly || explain))
        return UsageError(QStringLiteral("--data cannot be used with %1, which prints no text")
                              .arg(numberOnly ? QStringLiteral("--number")
                                              : QStringLiteral("--explain")));
    if (parser.isSet(dataOption) && parser.value(dataOption).isEmpty())
        return UsageError(QStringLiteral("--data needs a folder"));

    const std::string first = FieldToCp1251(names[0]);
    const std::string surname = FieldToCp1251(names[1]);
    const int number = NameNumber(first, surname);

    if (explain) {
        if (const int error = Write(ExplainNameNumber(names[0].toStdString(), first,
                                                      names[1].toStdString(), surname)))
            return WriteFailed(error);
    }
    if (const int error = Write(std::to_string(number) + '\n'))
        return WriteFailed(error);
    if (numberOnly || explain || !HasText(number))
        return kExitOk;

    const std::filesystem::path dataFolder =
        parser.isSet(dataOption)
            ? QStringToPath(parser.value(dataOption))
            : FindDataFolder(QStringToPath(QCoreApplication::applicationDirPath()));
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
