// velorith-cli run as a user runs it: arguments in, text and exit code out.

#include "data_folder_fixture.h"
#include "run_program_qt.h"
#include "unopenable_texts_qt.h"
#include "velorith_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What one run left behind. An exit code of -1 means that the program did not finish; no test
// expects it, so such a run fails its test.
struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// How to start the program. The defaults run the built velorith-cli with both streams captured
// separately; a test changes only the fields it is about.
struct Setup {
    QString program = QStringLiteral(VELORITH_CLI);
    QString workingDirectory; // empty: the test's own
    QString outputFile;       // standard output goes to this file
    bool merged = false;      // standard error goes with standard output
};

} // namespace

// QtTest calls each slot once for every row its _data slot adds, or once if it has none. Each run
// is a new process and each test makes its own temporary folder, so no state passes from one row
// to the next.
class TestCli : public QObject {
    Q_OBJECT

    // The arguments go as the bytes they are, UTF-8 or not.
    static Result Run(const QList<QByteArray> &arguments, const Setup &setup = {})
    {
        velorith::test::RunOptions options;
        options.workingFolder = velorith::test::FromQt(setup.workingDirectory);
        options.outputFile = velorith::test::FromQt(setup.outputFile);
        options.mergeErrors = setup.merged;
        // Bounds a program that hangs; the run then counts as unfinished and comes back with exit
        // code -1.
        options.timeout = std::chrono::seconds(60);
        const velorith::test::QtProgramRun run = velorith::test::RunProgram(setup.program, arguments, options);
        return {run.finished ? run.exitCode : -1, run.out, run.err};
    }

    // A failed check here returns from this helper only. The calling slot goes on, but QtTest has
    // already marked it as failed.
    static void WriteFile(const QString &path, const QByteArray &bytes)
    {
        // Opening a file for writing does not create its folders, and paths such as
        // data/gstxt/gs10 may lie in folders not made yet.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
        // Comparing the count catches a short write. The file is closed when the function returns,
        // so the program started later reads all the bytes.
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // A data folder whose gsN says «Текст для числа N» (tests/data_folder_fixture.h),
    // so a wrong number shows.
    static void WriteDataFolder(const QString &folder)
    {
        QVERIFY(velorith::test::DataFolderFixture::Fill(velorith::test::FromQt(folder)));
    }

    // "{root}" in an argument stands for the test's temporary folder.
    static QList<QByteArray> InRoot(QList<QByteArray> arguments, const QString &root)
    {
        // The list is taken by value, so the caller's stays as it was. The mark is replaced
        // wherever it stands in an argument, as in "--data={root}/data".
        for (QByteArray &a : arguments)
            a.replace("{root}", root.toUtf8());
        return arguments;
    }

private Q_SLOTS:
    void outputs_data()
    {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("--number Анна Иванова") << QList<QByteArray>{"--number", "Анна", "Иванова"} << QByteArray("10\n");
        QTest::newRow("--number Пётр Сидоров") << QList<QByteArray>{"--number", "Пётр", "Сидоров"} << QByteArray("9\n");
        QTest::newRow("--number empty names") << QList<QByteArray>{"--number", "", ""} << QByteArray("0\n");
        // ё 7 + ж 8 = 15, then 1 + 5 = 6.
        QTest::newRow("option after the names") << QList<QByteArray>{"ёж", "", "--number"} << QByteArray("6\n");
        QTest::newRow("long option shortened") << QList<QByteArray>{"--num", "ёж", ""} << QByteArray("6\n");
        // The letter е followed by U+0308 must be composed to ё, worth 7; counted uncomposed it
        // would give the 6 of е.
        QTest::newRow("decomposed ё") << QList<QByteArray>{"--number", "е\xCC\x88", ""} << QByteArray("7\n");
        QTest::newRow("--explain Анна Иванова")
            << QList<QByteArray>{"--explain", "Анна", "Иванова"}
            << QByteArray("Анна: А 1 + Н 4 + Н 4 + А 1 = 10\n"
                          "Иванова: И 10 + В 3 + А 1 + Н 4 + О 5 + В 3 + А 1 = 27\n"
                          "10 + 27 = 37 → 3 + 7 = 10\n"
                          "10\n");
        // The name is printed whole, but the hyphen and the digit add no terms. A name with no
        // counted letter gets a bare 0 in place of a sum.
        QTest::newRow("--explain skips what has no value")
            << QList<QByteArray>{"--explain", "Ли-2", "Ann"}
            << QByteArray("Ли-2: Л 2 + И 10 = 12\n"
                          "Ann: 0\n"
                          "12 + 0 = 12 → 1 + 2 = 3\n"
                          "3\n");
        // An empty name is printed as a pair of quotes, so that its line still has something
        // before the colon. Both steps follow on the same line: 99, 18, 9.
        QTest::newRow("--explain two reduction steps")
            << QList<QByteArray>{"--explain", "ЯЯЯЯЯЯЯЯЯ", ""}
            << QByteArray("ЯЯЯЯЯЯЯЯЯ: Я 11 + Я 11 + Я 11 + Я 11 + Я 11 + Я 11 + Я 11 + Я 11 + Я 11 = 99\n"
                          "\"\": 0\n"
                          "99 + 0 = 99 → 9 + 9 = 18 → 1 + 8 = 9\n"
                          "9\n");
        QTest::newRow("--explain no reduction")
            << QList<QByteArray>{"--explain", "ёж", "а"}
            << QByteArray("ёж: Ё 7 + Ж 8 = 15\n"
                          "а: А 1 = 1\n"
                          "15 + 1 = 16 → 1 + 6 = 7\n"
                          "7\n");
        // The title macro must be a string literal, since the newline is joined to it by the
        // compiler.
        QTest::newRow("--version") << QList<QByteArray>{"--version"} << QByteArray(VELORITH_TITLE "\n");
        QTest::newRow("-v") << QList<QByteArray>{"-v"} << QByteArray(VELORITH_TITLE "\n");
        // After "--" the word "--explain" is the first name. Its Latin letters are worth nothing,
        // so ёж alone gives 15 and then 6.
        QTest::newRow("-- ends the options") << QList<QByteArray>{"--number", "--", "--explain", "ёж"} << QByteArray("6\n");
        QTest::newRow("- is a name") << QList<QByteArray>{"--number", "-", "Я"} << QByteArray("11\n");
        // "--number" becomes the folder's name here and John and Smith stay the two names. Taken
        // as an option it would leave --data without its folder.
        QTest::newRow("--data takes the next argument, whatever it is")
            << QList<QByteArray>{"--data", "--number", "John", "Smith"} << QByteArray("0\n");
        // A name pasted from a file saved by Notepad starts with one.
        QTest::newRow("byte-order mark before a name dropped")
            << QList<QByteArray>{"--explain", "\xEF\xBB\xBFЁ", ""} << QByteArray("Ё: Ё 7 = 7\n\"\": 0\n7 + 0 = 7\n7\n");
        // Number 0 has no text: nothing is loaded, so a missing folder is no error.
        QTest::newRow("number 0 loads nothing")
            << QList<QByteArray>{"--data", "/nonexistent/velorith", "John", "Smith"} << QByteArray("0\n");
        QTest::newRow("number 0 from empty names")
            << QList<QByteArray>{"--data", "/nonexistent/velorith", "", ""} << QByteArray("0\n");
    }

    void outputs()
    {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, output);
        const Result result = Run(arguments);
        // Standard error is compared first because QCOMPARE leaves the slot at the first mismatch:
        // a failing run then reports its own message, not just a missing output.
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.out, output);
        QCOMPARE(result.exitCode, 0);
    }

    // The texts shipped beside the program in the build tree, found with no
    // --data from any current folder and read as RTF: the heading comes out
    // as text and nothing of the markup shows.
    void shippedTexts_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("number");
        // The first eleven letters of the alphabet are worth 1 to 11 and none of these is reduced,
        // so the nth letter alone as a first name gives number n.
        const char *letters[] = {"А", "Б", "В", "Г", "Д", "Е", "Ё", "Ж", "З", "И", "Й"};
        for (int n = 1; n <= 11; ++n)
            QTest::addRow("%d", n) << QByteArray(letters[n - 1]) << n;
    }

    void shippedTexts()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, number);
        // An empty folder as the current one: texts found from here can only come from the
        // program's own data folder.
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        Setup setup;
        setup.workingDirectory = elsewhere.path();
        const Result result = Run({name, ""}, setup);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 0);
        const QList<QByteArray> lines = result.out.split('\n');
        QCOMPARE(lines.value(0), QByteArray::number(number));
        // Guards the index below. More than three pieces means the number, the heading, at least
        // one further line and the empty piece after the last newline.
        QVERIFY2(lines.size() > 3, result.out.constData());
        // The heading has a no-break space after the number, then a dash and an ordinary space; an
        // ordinary space before the dash would fail.
        QVERIFY2(lines[1].startsWith("Число " + QByteArray::number(number) + "\u00A0— "), lines[1].constData());
        // Backslashes and opening braces are how RTF writes its markup. The check therefore also
        // requires that the shipped texts show neither as plain characters.
        QVERIFY2(!result.out.contains('\\') && !result.out.contains('{'), result.out.constData());
        QVERIFY(result.out.endsWith('\n'));
    }

    // The number, then its text as UTF-8, one paragraph a line.
    void texts_data()
    {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("output");
        // These names add up to 37, which reduces to 10, so the rows using them read gs10.
        const QList<QByteArray> anna{"--data", "{root}/data", "Анна", "Иванова"};
        // In Windows-1251 0x97 is the dash and 0xB8 is ё; the output has them as UTF-8. The CR LF
        // at the end closes the last line and adds no blank one.
        QTest::newRow("Windows-1251, CR LF")
            << anna << QByteArray("gs10") << QByteArray("\xD7\xE8\xF1\xEB\xEE 10 \x97 \xCB\xF3\xED\xE0\r\n\xB8\xE6\r\n")
            << QByteArray("10\nЧисло 10 — Луна\nёж\n");
        QTest::newRow("LF and CR end lines too")
            << anna << QByteArray("gs10") << QByteArray("a\nb\rc\r\n") << QByteArray("10\na\nb\nc\n");
        // The last line is ended in the output even where the file does not end it, so the next
        // shell prompt starts on its own line.
        QTest::newRow("last line without an end")
            << anna << QByteArray("gs10") << QByteArray("a\r\nb") << QByteArray("10\na\nb\n");
        QTest::newRow("blank lines kept")
            << anna << QByteArray("gs10") << QByteArray("a\r\n\r\nb\r\n") << QByteArray("10\na\n\nb\n");
        QTest::newRow("UTF-8 with byte-order mark")
            << anna << QByteArray("gs10") << QByteArray("\xEF\xBB\xBFЧисло 10 — Луна\nёж\n")
            << QByteArray("10\nЧисло 10 — Луна\nёж\n");
        // Each of the four letters is two bytes in UTF-8, and each byte is read as one
        // Windows-1251 character, which makes eight.
        QTest::newRow("UTF-8 without the mark is Windows-1251")
            << anna << QByteArray("gs10") << QByteArray("Луна\n") << QByteArray("10\nР›СѓРЅР°\n");
        QTest::newRow("empty file") << anna << QByteArray("gs10") << QByteArray() << QByteArray("10\n");
        // A damaged file never gets an escape sequence or a stray carriage
        // return to the terminal, whichever way it writes them.
        QTest::newRow("tabs kept, control characters left out")
            << anna << QByteArray("gs10") << QByteArray("a\tb\x01\x1B[0mc\x0C\x7F" "d\n")
            << QByteArray("10\na\tb[0mcd\n");
        // The literals are split because \x takes every hex digit that follows: "\x9B31" would be
        // one escape. U+009B and U+0085 are dropped, and U+0085 starts no new line.
        QTest::newRow("UTF-8: C0 and C1 controls left out")
            << anna << QByteArray("gs10") << QByteArray("\xEF\xBB\xBF" "a\x1B[0mb\xC2\x9B" "31mc\xC2\x85" "d\x0B" "e\n")
            << QByteArray("10\na[0mb31mcde\n");
        QTest::newRow("RTF: escapes, carriage returns and C1 controls left out")
            << anna << QByteArray("gs10")
            << QByteArray("{\\rtf1 a\x1B[0mb\\'1b[1mc\\u27?[2md\\u155?31me\r\nf\\u13?g\\'0dh}")
            << QByteArray("10\na[0mb[1mc[2md31mef\ng\nh\n");
        // E2 80 A8 is U+2028, the Unicode line separator.
        QTest::newRow("UTF-8: a line separator starts a new line")
            << anna << QByteArray("gs10") << QByteArray("\xEF\xBB\xBF" "a\xE2\x80\xA8" "b\n")
            << QByteArray("10\na\nb\n");
        QTest::newRow("number 1 reads gs1")
            << QList<QByteArray>{"--data", "{root}/data", "А", ""} << QByteArray("gs1") << QByteArray("\xEE\xE4\xE8\xED")
            << QByteArray("1\nодин\n");
        QTest::newRow("number 11 reads gs11")
            << QList<QByteArray>{"--data", "{root}/data", "Я", ""} << QByteArray("gs11") << QByteArray("\xEE\xE4\xE8\xED\xED\xE0\xE4\xF6\xE0\xF2\xFC")
            << QByteArray("11\nодиннадцать\n");
        // texts() runs the program in the temporary root, so "data" names the folder filled there.
        QTest::newRow("--data relative to the current folder")
            << QList<QByteArray>{"--data", "data", "Анна", "Иванова"} << QByteArray("gs10") << QByteArray("a") << QByteArray("10\na\n");
        QTest::newRow("--data with dots")
            << QList<QByteArray>{"--data", "./data/../data/", "Анна", "Иванова"} << QByteArray("gs10") << QByteArray("a")
            << QByteArray("10\na\n");
        QTest::newRow("--data=DIR after the names")
            << QList<QByteArray>{"Анна", "Иванова", "--data={root}/data"} << QByteArray("gs10") << QByteArray("a")
            << QByteArray("10\na\n");
        // Both \line and \par end a line. After c the \line ends its line and the \par ends an
        // empty one, which gives the blank line before d; the same happens after d at the end of
        // the text.
        QTest::newRow("RTF: a line break starts a new line")
            << anna << QByteArray("gs10") << QByteArray("{\\rtf1 a\\par b\\line c\\line\\par d\\line}")
            << QByteArray("10\na\nb\nc\n\nd\n\n");
        // An empty file name leaves the folder as the fixture filled it, so the expected output is
        // the fixture's own text for 10.
        QTest::newRow("folder name in Russian")
            << QList<QByteArray>{"--data", "{root}/данные", "Анна", "Иванова"} << QByteArray("") << QByteArray()
            << QByteArray("10\nТекст для числа 10\nВторая строка\n");
    }

    void texts()
    {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, output);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        WriteDataFolder(root.filePath(QStringLiteral("data")));
        WriteDataFolder(root.filePath(QStringLiteral("данные")));
        // Replaces just the one text of this row. The others keep the fixture's, each naming its
        // number, so reading the wrong file shows in the output.
        if (!file.isEmpty())
            WriteFile(root.filePath(QStringLiteral("data/gstxt/") + QString::fromUtf8(file)), bytes);
        Setup setup;
        setup.workingDirectory = root.path();
        const Result result = Run(InRoot(arguments, root.path()), setup);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.out, output);
        QCOMPARE(result.exitCode, 0);
        for (const char c : result.out) {
            // Plain char may be signed; without the cast the bytes of Russian letters would be
            // negative and count as below 0x20.
            const auto byte = static_cast<unsigned char>(c);
            QVERIFY2(byte >= 0x20 ? byte != 0x7F : (byte == '\n' || byte == '\t'), "a control character printed");
        }
        // C1 controls have to be looked for in decoded text. As bytes, 0x80 to 0x9F are ordinary
        // parts of UTF-8 letters: Л is D0 9B.
        QVERIFY2(!QRegularExpression(QStringLiteral("[\\x{80}-\\x{9F}]")).match(QString::fromUtf8(result.out)).hasMatch(),
                 "a C1 control printed");
    }

    // A text that cannot be loaded: the number all the same, the reason on
    // standard error in one line, exit 1.
    void loadErrors_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("prepare");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("file missing") << QByteArray("{root}/data") << QByteArray("remove")
                                      << QByteArray("Cannot open file \"{root}/data/gstxt/gs10\". No such file or directory");
        QTest::newRow("data folder missing") << QByteArray("{root}/nowhere") << QByteArray("")
                                             << QByteArray("Cannot open file \"{root}/nowhere/gstxt/gs10\". No such file or directory");
        // loadErrors() runs in the temporary root, so the relative folder must come out in the
        // message as the full path under it.
        QTest::newRow("relative --data, absolute path in the message")
            << QByteArray("nowhere") << QByteArray("") << QByteArray("Cannot open file \"{root}/nowhere/gstxt/gs10\". No such file or directory");
        // The text is there but under another name: the program must look for exactly gs10 and not
        // try an extension.
        QTest::newRow("only gs10.txt") << QByteArray("{root}/data") << QByteArray("extension")
                                       << QByteArray("Cannot open file \"{root}/data/gstxt/gs10\". No such file or directory");
        // gs1 is a regular file, so the system refuses to go on below it with a reason other than
        // that of a missing file.
        QTest::newRow("--data names a file") << QByteArray("{root}/data/gstxt/gs1") << QByteArray("")
                                             << QByteArray("Cannot open file \"{root}/data/gstxt/gs1/gstxt/gs10\". Not a directory");
        // A newline in the path is printed as "?", which keeps the message to the single line that
        // scripts can rely on.
        QTest::newRow("newline in the folder's name stays one line")
            << QByteArray("{root}/two\nlines") << QByteArray("")
            << QByteArray("Cannot open file \"{root}/two?lines/gstxt/gs10\". No such file or directory");
    }

    void loadErrors()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, prepare);
        QFETCH(QByteArray, message);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        WriteDataFolder(root.filePath(QStringLiteral("data")));
        const QString text = root.filePath(QStringLiteral("data/gstxt/gs10"));
        // Any other value of prepare, such as the empty one, leaves the filled folder alone; in
        // those rows the argument itself points to the wrong place.
        if (prepare == "remove") {
            QVERIFY(QFile::remove(text));
        } else if (prepare == "extension") {
            QVERIFY(QFile::rename(text, text + QStringLiteral(".txt")));
        }
        Setup setup;
        setup.workingDirectory = root.path();
        const Result result = Run(InRoot({"--data", data, "Анна", "Иванова"}, root.path()), setup);
        QCOMPARE(result.out, QByteArray("10\n"));
        // InRoot works on lists, so the message goes through it as a list of one. The whole of
        // standard error is compared, so a second line or a different wording fails.
        QCOMPARE(result.err, "velorith-cli: " + InRoot({message}, root.path()).value(0) + '\n');
        QCOMPARE(result.exitCode, 1);
    }

    // Whatever stands where the text should be, the number comes out and the
    // reason at once: nothing is waited for and nothing endless read.
    void textCannotBeLoaded_data() { velorith::test::AddUnopenableRows(); }

    void textCannotBeLoaded()
    {
        VELORITH_FETCH_UNOPENABLE(what);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        WriteDataFolder(root.filePath(QStringLiteral("data")));
        const QString text = root.filePath(QStringLiteral("data/gstxt/gs10"));
        // Frees the path, so that something that cannot be loaded as a text can take the place of
        // the file.
        QVERIFY(QFile::remove(text));
        // Returns the message that the program is expected to print for this obstacle; an empty
        // one means that it could not be set up.
        const std::string message = velorith::test::MakeUnopenable(what, text.toStdString());
        QVERIFY(!message.empty());
        // Must exist before the program starts and until Fired() is asked: it tells a program
        // stuck opening a FIFO from one that reported its error at once.
        const velorith::test::FifoWatchdog watchdog(text.toStdString());
        const Result result = Run({"--data", root.filePath(QStringLiteral("data")).toUtf8(), "Анна", "Иванова"});
        QCOMPARE(result.out, QByteArray("10\n"));
        QCOMPARE(result.err, "velorith-cli: " + QByteArray::fromStdString(message) + '\n');
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(!watchdog.Fired(), "waited for a writer");
    }

    // The number reaches the output before the error about its text.
    void numberBeforeTheError()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        Setup setup;
        // With separate captures the order of the two streams would be lost. In one stream the
        // number must come first, even though standard output may be buffered when it is not a
        // terminal.
        setup.merged = true;
        const Result result = Run({"--data", root.path().toUtf8(), "Анна", "Иванова"}, setup);
        QCOMPARE(result.exitCode, 1);
        // Only the beginning is compared, as the rest of the message holds the temporary folder's
        // path.
        QVERIFY2(result.out.startsWith("10\nvelorith-cli: Cannot open file "), result.out.constData());
    }

    // The data folder is found beside the program, or in ../share/velorith
    // when installed, never in the current folder.
    void dataFolderOfTheProgram_data()
    {
        // Each row lists the folders that get a gs10, and each gs10 says which folder it lies in,
        // so the output tells which one was read.
        QTest::addColumn<QList<QByteArray>>("texts");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("beside the program") << QList<QByteArray>{"bin"} << QByteArray("10\nfrom bin\n");
        QTest::newRow("installed layout") << QList<QByteArray>{"share/velorith"} << QByteArray("10\nfrom share/velorith\n");
        QTest::newRow("beside the program comes first")
            << QList<QByteArray>{"bin", "share/velorith"} << QByteArray("10\nfrom bin\n");
    }

    void dataFolderOfTheProgram()
    {
        QFETCH(QList<QByteArray>, texts);
        QFETCH(QByteArray, output);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // The program is run as a copy because it looks for its data from where it lies itself.
        // From bin, ../share/velorith is the root's share/velorith.
        const QString program = root.filePath(QStringLiteral("bin/velorith-cli"));
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("bin"))));
        QVERIFY(QFile::copy(QStringLiteral(VELORITH_CLI), program));
        for (const QByteArray &folder : texts)
            WriteFile(root.filePath(QString::fromUtf8(folder + "/gstxt/gs10")), "from " + folder);
        // The current folder holds texts too; they must not be the ones read.
        WriteFile(root.filePath(QStringLiteral("work/gstxt/gs10")), "from the current folder");
        Setup setup;
        setup.program = program;
        setup.workingDirectory = root.filePath(QStringLiteral("work"));
        const Result result = Run({"Анна", "Иванова"}, setup);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.out, output);
        QCOMPARE(result.exitCode, 0);
    }

    // Output that cannot be written is an error, not a silent success.
    void writeFailures_data()
    {
        // The rows cover each kind of output, since every one of them has to notice the failed
        // write, the short "0" as well as the long help.
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::newRow("number and text") << QList<QByteArray>{"Анна", "Иванова"};
        QTest::newRow("number 0") << QList<QByteArray>{"", ""};
        QTest::newRow("--number") << QList<QByteArray>{"--number", "Анна", "Иванова"};
        QTest::newRow("--explain") << QList<QByteArray>{"--explain", "Анна", "Иванова"};
        QTest::newRow("--help") << QList<QByteArray>{"--help"};
        QTest::newRow("--version") << QList<QByteArray>{"--version"};
    }

    void writeFailures()
    {
        QFETCH(QList<QByteArray>, arguments);
        // On Linux every write to /dev/full fails for lack of space, which gives this error
        // without filling a disk.
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        Setup setup;
        setup.outputFile = QStringLiteral("/dev/full");
        const Result result = Run(arguments, setup);
        QCOMPARE(result.err, QByteArray("velorith-cli: cannot write to standard output: No space left on device\n"));
        QCOMPARE(result.exitCode, 1);
    }

    // The help, whichever way it is asked for, is the same text; the manual
    // page is made from it.
    void helpAliases_data()
    {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::newRow("-h") << QList<QByteArray>{"-h"};
        QTest::newRow("--help-all") << QList<QByteArray>{"--help-all"};
        QTest::newRow("--he, the beginning of both") << QList<QByteArray>{"--he"};
        // Letters behind one dash are separate options; with both -h and -v given, the help is
        // printed and not the version.
        QTest::newRow("-hv") << QList<QByteArray>{"-hv"};
        QTest::newRow("with names") << QList<QByteArray>{"Анна", "Иванова", "--help"};
    }

    void helpAliases()
    {
        QFETCH(QList<QByteArray>, arguments);
        // The reference is taken from the program itself, so a changed help text needs no change
        // here. What it says is checked in help() and helpLayout().
        const Result help = Run({"--help"});
        const Result result = Run(arguments);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.out, help.out);
    }

    // Its layout: the usage line names the program without its folder, so
    // that it fits however deep the program lies, and the descriptions are
    // wrapped to 79 columns beside the option names.
    void helpLayout_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("as built") << QString();
        // 28 characters six times over make 168, so the path is longer than a line wherever the
        // temporary folder lies.
        QTest::newRow("deep folder") << QStringLiteral("a-folder-whose-name-is-long/").repeated(6);
    }

    void helpLayout()
    {
        QFETCH(QString, folder);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        Setup setup;
        if (!folder.isEmpty()) {
            setup.program = root.filePath(folder + QStringLiteral("velorith-cli"));
            QVERIFY(QDir().mkpath(root.filePath(folder)));
            QVERIFY(QFile::copy(QStringLiteral(VELORITH_CLI), setup.program));
            // Checks the premise of the row: with a path of 79 characters or fewer, a usage line
            // holding the whole path could still fit.
            QVERIFY2(setup.program.size() > 79, qPrintable(setup.program));
        }
        const Result result = Run({"--help"}, setup);
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.startsWith("Usage: velorith-cli [options] FIRST SURNAME\n"));
        QVERIFY(result.out.contains("\n\nOptions:\n"
                                    "  -h, --help     Displays help on commandline options.\n"));
        // The second line starts in the column of the first description, so this fails if either
        // the wrapping or the width of the option column changes.
        QVERIFY(result.out.contains("  --data <DIR>   Read the texts from DIR/gstxt instead of the data folder. Not\n"
                                    "                 with --number or --explain, which print no text.\n"
                                    "\n"
                                    "Arguments:\n"
                                    "  FIRST          The first name.\n"
                                    "  SURNAME        The surname.\n"));
        QVERIFY(result.out.endsWith("The surname.\n"));
        // size() counts bytes, which equals columns as long as the help is plain ASCII; a letter
        // outside it would count more than once.
        for (const QByteArray &line : result.out.split('\n'))
            QVERIFY2(line.size() <= 79, line.constData());
        QVERIFY2(!result.out.contains("Qt"), result.out.constData());
    }

    // velorith-cli needs no Qt: nothing of it is among the libraries the
    // program file asks for.
    void linksNoQt()
    {
        // The build may define the path as empty, and the test is then skipped.
        if (QByteArray(VELORITH_READELF).isEmpty())
            QSKIP("no readelf here");
        const velorith::test::QtProgramRun readelf =
            velorith::test::RunProgram(QStringLiteral(VELORITH_READELF), QList<QByteArray>{"--dynamic", VELORITH_CLI});
        QVERIFY(readelf.finished);
        QCOMPARE(readelf.exitCode, 0);
        const QByteArray &dynamic = readelf.out;
        // Shows that the list of libraries was really printed. Without it, empty or differently
        // written output would pass the next check for the wrong reason.
        QVERIFY2(dynamic.contains("(NEEDED)"), dynamic.constData());
        QVERIFY2(!dynamic.contains("Qt"), dynamic.constData());
    }

    void help()
    {
        const Result result = Run({"--help"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.contains("--number"));
        QVERIFY(result.out.contains("--explain"));
        QVERIFY(result.out.contains("FIRST"));
        QVERIFY(result.out.contains("--data <DIR>"));
        QVERIFY(result.out.contains("Exit status"));
        QVERIFY(result.out.contains("a line break inside a paragraph starts a new line"));
    }

    void usageErrors_data()
    {
        // Holds a part of the message that tells this error from the others; usageErrors() looks
        // for it anywhere on standard error.
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QByteArray>("says");
        QTest::newRow("no names") << QList<QByteArray>{} << QByteArray("two names");
        QTest::newRow("one name") << QList<QByteArray>{"Анна"} << QByteArray("two names");
        QTest::newRow("three names") << QList<QByteArray>{"Анна", "Мария", "Иванова"} << QByteArray("got 3");
        QTest::newRow("unknown option") << QList<QByteArray>{"--frobnicate", "Анна", "Иванова"} << QByteArray("frobnicate");
        // These bytes are АННА in Windows-1251. The program refuses them with an error rather than
        // counting them as unknown characters and printing a wrong number.
        QTest::newRow("not UTF-8") << QList<QByteArray>{"--number", "\xC0\xCD\xCD\xC0", "x"} << QByteArray("UTF-8");
        // 0xD0 opens a two-byte sequence that never ends. With no --number here, the check is
        // shown to apply when a text is asked for too.
        QTest::newRow("truncated UTF-8") << QList<QByteArray>{"\xD0", "x"} << QByteArray("UTF-8");
        QTest::newRow("--number with --explain") << QList<QByteArray>{"--number", "--explain", "a", "b"} << QByteArray("together");
        QTest::newRow("--data with --number") << QList<QByteArray>{"--number", "--data", "/tmp", "a", "b"} << QByteArray("--data cannot be used with --number");
        QTest::newRow("--data with --explain") << QList<QByteArray>{"--data", "/tmp", "--explain", "a", "b"} << QByteArray("--data cannot be used with --explain");
        QTest::newRow("--data empty") << QList<QByteArray>{"--data", "", "a", "b"} << QByteArray("--data needs a folder");
        QTest::newRow("--data without a value") << QList<QByteArray>{"a", "b", "--data"} << QByteArray("Missing value after '--data'");
        QTest::newRow("--number with a value") << QList<QByteArray>{"--number=1", "a", "b"} << QByteArray("Unexpected value after '--number'.");
        // One dash makes this h, e, l and p. Only h is an option, and the unknown letters are
        // reported together instead of showing the help.
        QTest::newRow("one dash, letters each an option") << QList<QByteArray>{"-help", "a", "b"} << QByteArray("Unknown options: e, l, p.");
        QTest::newRow("a letter with a value") << QList<QByteArray>{"-h=1"} << QByteArray("Unexpected value after '-h'.");
        // The whole line is expected here: the character must be named once and unbroken, although
        // it takes four bytes in UTF-8 and two units in UTF-16.
        QTest::newRow("a letter past U+FFFF, said once") << QList<QByteArray>{"-😀", "a", "b"} << QByteArray("velorith-cli: Unknown option '😀'. (see velorith-cli --help)\n");
        // "a" is argument 1 and the malformed one is 2, so the program's own name has place 0.
        QTest::newRow("not UTF-8, the program's name counted") << QList<QByteArray>{"a", "\xFF"} << QByteArray("argument 2 is not valid UTF-8");
    }

    void usageErrors()
    {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, says);
        const Result result = Run(arguments);
        // Exit code 2 sets a wrong call apart from the 1 of a text or output that failed. Standard
        // output stays empty, so no caller can take an error for a number.
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.out, QByteArray());
        QVERIFY2(result.err.contains(says), result.err.constData());
        // One newline, and it stands at the end: the message is a single complete line.
        QCOMPARE(result.err.count('\n'), 1);
        QVERIFY(result.err.endsWith('\n'));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
