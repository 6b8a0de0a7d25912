#include "cli.h"

#include "calc/letter_table.h"
#include "calc/name_number.h"
#include "explain.h"
#include "platform/field_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringDecoder>

#include <cstdio>
#include <string>

namespace velorith {

namespace {

void PrintLine(std::FILE *stream, const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fputc('\n', stream);
}

int UsageError(const QString &message)
{
    PrintLine(stderr, QStringLiteral("velorith-cli: ") + message
                          + QStringLiteral(" (see velorith-cli --help)"));
    return kExitUsage;
}

void Write(const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

} // namespace

int RunCli(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // --version prints "<name> <version>": "Velorith 1.0".
    QCoreApplication::setApplicationName(QStringLiteral("Velorith"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));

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
        "of a first name and a surname written in Russian letters."));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption numberOption(QStringLiteral("number"),
                                          QStringLiteral("Print the name number alone."));
    const QCommandLineOption explainOption(
        QStringLiteral("explain"),
        QStringLiteral("Show how the number comes about, then the number alone."));
    parser.addOption(numberOption);
    parser.addOption(explainOption);
    parser.addPositionalArgument(QStringLiteral("FIRST"), QStringLiteral("The first name."));
    parser.addPositionalArgument(QStringLiteral("SURNAME"), QStringLiteral("The surname."));

    if (!parser.parse(arguments))
        return UsageError(parser.errorText());
    if (parser.isSet(helpOption))
        parser.showHelp(kExitOk);
    if (parser.isSet(versionOption))
        parser.showVersion();

    const QStringList names = parser.positionalArguments();
    if (names.size() != 2)
        return UsageError(QStringLiteral("expected two names, FIRST and SURNAME, but got %1")
                              .arg(names.size()));
    if (parser.isSet(numberOption) && parser.isSet(explainOption))
        return UsageError(QStringLiteral("--number and --explain cannot be used together"));

    BuildLetterTable();
    const std::string first = FieldToCp1251(names[0]);
    const std::string surname = FieldToCp1251(names[1]);
    const int number = NameNumber(first, surname);

    if (parser.isSet(explainOption))
        Write(ExplainNameNumber(names[0].toStdString(), first, names[1].toStdString(), surname));
    Write(std::to_string(number) + '\n');
    std::fflush(stdout);
    return kExitOk;
}

} // namespace velorith
