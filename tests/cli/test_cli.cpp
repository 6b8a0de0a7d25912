// velorith-cli run as a user runs it: arguments in, text and exit code out.

#include <QProcess>
#include <QTest>

class TestCli : public QObject {
    Q_OBJECT

    struct Result {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    static Result Run(const QList<QByteArray> &arguments)
    {
        QProcess process;
        QStringList args;
        // QProcess takes QStrings; raw bytes that are not UTF-8 go through
        // the shell's printf, every byte as an octal escape.
        bool raw = false;
        for (const QByteArray &a : arguments)
            raw = raw || QString::fromUtf8(a).toUtf8() != a;
        if (raw) {
            QString script = QStringLiteral("exec \"$0\"");
            for (qsizetype i = 0; i < arguments.size(); ++i)
            {
                QString octal;
                for (const char c : arguments[i])
                    octal += QStringLiteral("\\%1").arg(static_cast<unsigned char>(c), 3, 8, QLatin1Char('0'));
                script += QStringLiteral(" \"$(printf '%1')\"").arg(octal);
            }
            process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, QStringLiteral(VELORITH_CLI)});
        } else {
            for (const QByteArray &a : arguments)
                args << QString::fromUtf8(a);
            process.start(QStringLiteral(VELORITH_CLI), args);
        }
        process.closeWriteChannel();
        if (!process.waitForFinished(60000))
            return {};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), process.readAllStandardError()};
    }

private Q_SLOTS:
    void outputs_data()
    {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("--number Анна Иванова") << QList<QByteArray>{"--number", "Анна", "Иванова"} << QByteArray("10\n");
        QTest::newRow("--number Пётр Сидоров") << QList<QByteArray>{"--number", "Пётр", "Сидоров"} << QByteArray("9\n");
        QTest::newRow("--number empty names") << QList<QByteArray>{"--number", "", ""} << QByteArray("0\n");
        QTest::newRow("option after the names") << QList<QByteArray>{"ёж", "", "--number"} << QByteArray("6\n");
        QTest::newRow("decomposed ё") << QList<QByteArray>{"--number", "е\xCC\x88", ""} << QByteArray("7\n");
        QTest::newRow("--explain Анна Иванова")
            << QList<QByteArray>{"--explain", "Анна", "Иванова"}
            << QByteArray("Анна: А 1 + Н 4 + Н 4 + А 1 = 10\n"
                          "Иванова: И 10 + В 3 + А 1 + Н 4 + О 5 + В 3 + А 1 = 27\n"
                          "10 + 27 = 37 → 3 + 7 = 10\n"
                          "10\n");
        QTest::newRow("--explain skips what has no value")
            << QList<QByteArray>{"--explain", "Ли-2", "Ann"}
            << QByteArray("Ли-2: Л 2 + И 10 = 12\n"
                          "Ann: 0\n"
                          "12 + 0 = 12 → 1 + 2 = 3\n"
                          "3\n");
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
        QTest::newRow("--version") << QList<QByteArray>{"--version"} << QByteArray("Velorith 1.0\n");
    }

    void outputs()
    {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, output);
        const Result result = Run(arguments);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.out, output);
        QCOMPARE(result.exitCode, 0);
    }

    void plainCallStartsWithTheNumber()
    {
        const Result result = Run({"Анна", "Иванова"});
        QCOMPARE(result.out.split('\n').value(0), QByteArray("10"));
    }

    void help()
    {
        const Result result = Run({"--help"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.contains("--number"));
        QVERIFY(result.out.contains("--explain"));
        QVERIFY(result.out.contains("FIRST"));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QByteArray>("says");
        QTest::newRow("no names") << QList<QByteArray>{} << QByteArray("two names");
        QTest::newRow("one name") << QList<QByteArray>{"Анна"} << QByteArray("two names");
        QTest::newRow("three names") << QList<QByteArray>{"Анна", "Мария", "Иванова"} << QByteArray("got 3");
        QTest::newRow("unknown option") << QList<QByteArray>{"--frobnicate", "Анна", "Иванова"} << QByteArray("frobnicate");
        QTest::newRow("not UTF-8") << QList<QByteArray>{"--number", "\xC0\xCD\xCD\xC0", "x"} << QByteArray("UTF-8");
        QTest::newRow("truncated UTF-8") << QList<QByteArray>{"\xD0", "x"} << QByteArray("UTF-8");
        QTest::newRow("--number with --explain") << QList<QByteArray>{"--number", "--explain", "a", "b"} << QByteArray("together");
    }

    void usageErrors()
    {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, says);
        const Result result = Run(arguments);
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.out, QByteArray());
        QVERIFY2(result.err.contains(says), result.err.constData());
        QCOMPARE(result.err.count('\n'), 1);
        QVERIFY(result.err.endsWith('\n'));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
