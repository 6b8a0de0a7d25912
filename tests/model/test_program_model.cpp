// The program model on its own: the steps the main window's content panel
// is told to take, in order, for a start, a calculation and a text that
// cannot be loaded; the words of the messages and the names screen readers
// hear; what the About dialog says. A recording panel stands in for a
// front end.

#include "model/about_dialog.h"
#include "model/main_window.h"
#include "model/messages.h"
#include "model/number_texts.h"
#include "program_texts.h"
#include "text/cp1251.h"
#include "text/data_folder.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace velorith;
using namespace Qt::Literals::StringLiterals;

namespace {

// Each step as a line: "navigate <path>", "browser visible 1", "fit browser",
// "fit and show text", "text <first paragraph>", "name <name>".
class RecordingPanel : public ContentPanelView {
public:
    std::vector<std::string> steps;
    bool failNavigation = false;

    void NavigateBrowser(const std::filesystem::path &page) override
    {
        steps.push_back("navigate " + PathToUtf8(page));
        if (failNavigation)
            throw std::runtime_error("navigation failed");
    }
    void SetBrowserVisible(bool visible) override { steps.push_back("browser visible " + std::to_string(visible)); }
    void FitBrowserToPanel() override { steps.emplace_back("fit browser"); }
    void FitAndShowTextView() override { steps.emplace_back("fit and show text"); }
    void ReplaceText(const TextDocument &text) override
    {
        struct FirstParagraph : TextSink {
            std::string text;
            bool ended = false;
            void Text(std::string_view utf8, const CharFormat &) override
            {
                if (!ended)
                    text += utf8;
            }
            void LineBreak(const CharFormat &) override
            {
                if (!ended)
                    text += '\n';
            }
            void ParagraphEnd(const ParagraphFormat &) override { ended = true; }
        } first;
        text.Replay(first);
        steps.push_back("text " + first.text);
    }
    void NameTextView(const std::string &name) override { steps.push_back("name " + name); }
};

using Steps = std::vector<std::string>;

// A data folder holding gstxt/gs10 only, a line of Windows-1251 text.
class DataFolder {
public:
    DataFolder()
    {
        std::filesystem::create_directories(Path() / "gstxt");
        std::ofstream(Path() / "gstxt" / "gs10", std::ios::binary) << EncodeCp1251(U"Число 10\r\nВторая строка");
    }
    std::filesystem::path Path() const { return m_dir.path().toStdString(); }

private:
    QTemporaryDir m_dir;
};

std::string Cp1251(std::u32string_view text)
{
    return EncodeCp1251(text);
}

} // namespace

class TestProgramModel : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void start()
    {
        const DataFolder data;
        RecordingPanel panel;
        PrepareContentPanel(panel, data.Path());
        const Steps expected{"navigate " + PathToUtf8(InstructionPagePath(data.Path())), "browser visible 1",
                             "fit browser"};
        QCOMPARE(panel.steps, expected);
    }

    // A failing navigation leaves the browser where it was stored.
    void startWhenNavigationFails()
    {
        const DataFolder data;
        RecordingPanel panel;
        panel.failNavigation = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PrepareContentPanel(panel, data.Path()));
        QCOMPARE(panel.steps.size(), std::size_t{1});
    }

    void calculate_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("steps");
        const QStringList shown{u"fit and show text"_s, u"text Число 10"_s, u"browser visible 0"_s,
                                u"name Описание числа 10"_s};
        QTest::newRow("a text is shown") << u"Анна"_s << u"Иванова"_s << 10 << shown;
        QTest::newRow("0 changes nothing") << u"Anna"_s << u""_s << 0 << QStringList{};
        // The view is fitted and shown before the load, and stays so.
        QTest::newRow("a missing text") << u"Пётр"_s << u"Сидоров"_s << 9 << QStringList{u"fit and show text"_s};
    }

    void calculate()
    {
        QFETCH(QString, first);
        QFETCH(QString, surname);
        QFETCH(int, number);
        QFETCH(QStringList, steps);
        const DataFolder data;
        RecordingPanel panel;
        const auto run = [&] {
            return Calculate(panel, data.Path(), Cp1251(first.toStdU32String()), Cp1251(surname.toStdU32String()));
        };
        if (number == 9) {
            try {
                run();
                QFAIL("no error");
            } catch (const ProgramError &error) {
                const std::string expected = "Cannot open file \"" + PathToUtf8(NumberTextPath(data.Path(), 9))
                                             + "\". " + std::strerror(ENOENT);
                QCOMPARE(std::string(error.what()), expected);
            }
        } else {
            QCOMPARE(run(), number);
        }
        QStringList recorded;
        for (const std::string &step : panel.steps)
            recorded << QString::fromStdString(step);
        QCOMPARE(recorded, steps);
    }

    void loadErrorMessages_data()
    {
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>("message");
        QTest::newRow("cannot open") << 0 << u"Cannot open file \"/texts/gs3\". No such file or directory"_s;
        QTest::newRow("not a regular file") << 1 << u"Cannot open file \"/texts/gs3\". Not a regular file"_s;
        QTest::newRow("unreadable") << 2 << u"Failed to Load Stream"_s;
    }

    void loadErrorMessages()
    {
        QFETCH(int, cause);
        QFETCH(QString, message);
        const std::filesystem::path path = "/texts/gs3";
        const LoadError error = cause == 0   ? LoadError::CannotOpen(path, "No such file or directory")
                                : cause == 1 ? LoadError::NotARegularFile(path)
                                             : LoadError::Unreadable();
        QCOMPARE(QString::fromStdString(LoadErrorMessage(error)), message);
    }

    // The rule looks at the last character, which in UTF-8 may take several
    // bytes; the window's box has its own table over QString.
    void fullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << u""_s << u""_s;
        QTest::newRow("Cyrillic letter, two bytes") << u"Нет файла"_s << u"Нет файла."_s;
        QTest::newRow("ellipsis, three bytes") << u"Ждите…"_s << u"Ждите…."_s;
        QTest::newRow("emoji, four bytes") << u"Ой 😀"_s << u"Ой 😀."_s;
        QTest::newRow("slash 0x2F") << u"a/"_s << u"a/."_s;
        QTest::newRow("full stop 0x2E") << u"Готово."_s << u"Готово."_s;
        QTest::newRow("quote 0x22") << u"Cannot open \"x\""_s << u"Cannot open \"x\""_s;
        QTest::newRow("NUL last") << QString(QChar(0)) << QString(QChar(0));
    }

    void fullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        const QByteArray utf8 = message.toUtf8();
        QCOMPARE(QString::fromStdString(ErrorBoxText(std::string_view(utf8.constData(), std::size_t(utf8.size())))),
                 shown);
    }

    void numberTexts_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<QString>("name");
        QTest::newRow("0: none yet") << 0 << false << u"Описание числа"_s;
        QTest::newRow("1") << 1 << true << u"Описание числа 1"_s;
        QTest::newRow("11") << 11 << true << u"Описание числа 11"_s;
        QTest::newRow("12") << 12 << false << u"Описание числа 12"_s;
    }

    void numberTexts()
    {
        QFETCH(int, number);
        QFETCH(bool, hasText);
        QFETCH(QString, name);
        QCOMPARE(HasText(number), hasText);
        QCOMPARE(QString::fromStdString(NumberTextName(number)), name);
    }

    void aboutCaptions()
    {
        const AboutCaptions captions = AboutFormCaptions();
        QCOMPARE(captions.sourceNote,
                 std::string("Программа создана по материалам сайта\r") + texts::kSourceSiteUrl);
        QCOMPARE(captions.product, std::string("Velorith 1.0"));
        QVERIFY(captions.useNote.find('\r') != std::string::npos);
        QVERIFY(captions.useNote.find('\n') == std::string::npos);
        QCOMPARE(NewVersionAddress(), MakerLinkCaption() + "/content/view/669/41/");
    }
};

QTEST_GUILESS_MAIN(TestProgramModel)
#include "test_program_model.moc"
