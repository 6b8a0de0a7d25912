// The program model on its own: the steps the main window's content panel
// is told to take, in order, for a start, a calculation and a text that
// cannot be loaded; the words of the messages and the names screen readers
// hear; what the About dialog says. A recording panel stands in for a
// front end.

#include "system_words.h"
#include "test_files.h"
#include "test_rows.h"

#include "model/about_dialog.h"
#include "model/data_folder.h"
#include "model/main_window.h"
#include "model/messages.h"
#include "model/number_texts.h"
#include "program_texts.h"
#include "text/cp1251.h"
#include "text/path_utf8.h"

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using namespace velorith;
using namespace velorith::test;

namespace {

// Each step as a line: "navigate <path>", "page view visible 1", "fit page view",
// "fit and show text", "text <first paragraph>", "name <name>".
class RecordingPanel : public ContentPanelView {
public:
    std::vector<std::string> steps;
    bool failNavigation = false;

    void NavigatePageView(const std::filesystem::path &page) override
    {
        steps.push_back("navigate " + PathToUtf8(page));
        if (failNavigation)
            throw std::runtime_error("navigation failed");
    }
    void SetPageViewVisible(bool visible) override { steps.push_back("page view visible " + std::to_string(visible)); }
    void FitPageViewToPanel() override { steps.emplace_back("fit page view"); }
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
        WriteBytes(Path() / "gstxt" / "gs10", EncodeCp1251(U"Число 10\r\nВторая строка"));
    }
    bool Valid() const { return m_dir.Valid(); }
    const std::filesystem::path &Path() const { return m_dir.Path(); }

private:
    TempFolder m_dir;
};

TEST(ContentPanel, Start)
{
    const DataFolder data;
    ASSERT_TRUE(data.Valid());
    RecordingPanel panel;
    PrepareContentPanel(panel, data.Path());
    const Steps expected{"navigate " + PathToUtf8(InstructionPagePath(data.Path())), "page view visible 1",
                         "fit page view"};
    EXPECT_EQ(panel.steps, expected);
}

// A failing navigation leaves the page view where it was stored.
TEST(ContentPanel, StartWhenNavigationFails)
{
    const DataFolder data;
    ASSERT_TRUE(data.Valid());
    RecordingPanel panel;
    panel.failNavigation = true;
    EXPECT_THROW(PrepareContentPanel(panel, data.Path()), std::runtime_error);
    EXPECT_EQ(panel.steps.size(), std::size_t{1});
}

struct CalculateRow : NamedRow {
    std::u32string first;
    std::u32string surname;
    int number;
    Steps steps;
};

const Steps kShown{"fit and show text", "text Число 10", "page view visible 0", "name Описание числа 10"};

const CalculateRow kCalculations[] = {
    {"a text is shown", U"Анна", U"Иванова", 10, kShown},
    {"0 changes nothing", U"Anna", U"", 0, {}},
    // The view is fitted and shown before the load, and stays so.
    {"a missing text", U"Пётр", U"Сидоров", 9, {"fit and show text"}},
};

class Calculate : public testing::TestWithParam<CalculateRow> {};

TEST_P(Calculate, TakesItsSteps)
{
    const CalculateRow &row = GetParam();
    const DataFolder data;
    ASSERT_TRUE(data.Valid());
    RecordingPanel panel;
    const auto run = [&] {
        return velorith::Calculate(panel, data.Path(), EncodeCp1251(row.first), EncodeCp1251(row.surname));
    };
    if (row.number == 9) {
        try {
            run();
            ADD_FAILURE() << "no error";
        } catch (const ProgramError &error) {
            const std::string expected = "Cannot open file \"" + PathToUtf8(NumberTextPath(data.Path(), 9)) + "\". "
                + kMissingFileWords;
            EXPECT_EQ(std::string(error.what()), expected);
        }
    } else {
        EXPECT_EQ(run(), row.number);
    }
    EXPECT_EQ(panel.steps, row.steps);
}

INSTANTIATE_TEST_SUITE_P(Names, Calculate, testing::ValuesIn(kCalculations), RowName());

struct LoadErrorRow : NamedRow {
    LoadError::Cause cause;
    std::string message;
};

const LoadErrorRow kLoadErrors[] = {
    {"cannot open", LoadError::Cause::CannotOpen, "Cannot open file \"/texts/gs3\". No such file or directory"},
    {"not a regular file", LoadError::Cause::NotARegularFile, "Cannot open file \"/texts/gs3\". Not a regular file"},
    {"unreadable", LoadError::Cause::Unreadable, "Failed to Load Stream"},
};

class LoadErrorMessages : public testing::TestWithParam<LoadErrorRow> {};

TEST_P(LoadErrorMessages, SayWhatFailed)
{
    const std::filesystem::path path = "/texts/gs3";
    const LoadError error = GetParam().cause == LoadError::Cause::CannotOpen
        ? LoadError::CannotOpen(path, "No such file or directory")
        : GetParam().cause == LoadError::Cause::NotARegularFile ? LoadError::NotARegularFile(path)
                                                                : LoadError::Unreadable();
    EXPECT_EQ(LoadErrorMessage(error), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Causes, LoadErrorMessages, testing::ValuesIn(kLoadErrors), RowName());

// The rule looks at the last character, which in UTF-8 may take several
// bytes; the window's box has its own table over QString.
struct FullStopRow : NamedRow {
    std::string message;
    std::string shown;
};

const FullStopRow kFullStops[] = {
    {"empty", "", ""},
    {"Cyrillic letter, two bytes", "Нет файла", "Нет файла."},
    {"ellipsis, three bytes", "Ждите…", "Ждите…."},
    {"emoji, four bytes", "Ой 😀", "Ой 😀."},
    {"slash 0x2F", "a/", "a/."},
    {"full stop 0x2E", "Готово.", "Готово."},
    {"quote 0x22", "Cannot open \"x\"", "Cannot open \"x\""},
    {"NUL last", std::string(1, '\0'), std::string(1, '\0')},
};

class FullStop : public testing::TestWithParam<FullStopRow> {};

TEST_P(FullStop, FollowsTheLastCharacter)
{
    EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Messages, FullStop, testing::ValuesIn(kFullStops), RowName());

// What the guard of every event handler shows for what left the handler:
// the failure's message with the full-stop rule, the same words whatever
// kind of failure it was.
struct FailureRow : NamedRow {
    std::exception_ptr (*raise)();
    std::string shown;
};

const FailureRow kFailures[] = {
    {"runtime error gets its full stop",
     [] { return std::make_exception_ptr(std::runtime_error("Что-то пошло не так")); }, "Что-то пошло не так."},
    {"message with its own stop", [] { return std::make_exception_ptr(std::runtime_error("Готово.")); }, "Готово."},
    {"program error", [] { return std::make_exception_ptr(ProgramError("Failed to Load Stream")); },
     "Failed to Load Stream."},
    {"empty message stays empty", [] { return std::make_exception_ptr(std::logic_error("")); }, ""},
    {"out of memory", [] { return std::make_exception_ptr(std::bad_alloc()); }, "std::bad_alloc."},
    {"not an exception class", [] { return std::make_exception_ptr(42); },
     std::string(texts::kUnknownError) + "."},
};

class FailureBox : public testing::TestWithParam<FailureRow> {};

TEST_P(FailureBox, SaysTheMessageWithItsStop)
{
    EXPECT_EQ(FailureBoxText(GetParam().raise()), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Messages, FailureBox, testing::ValuesIn(kFailures), RowName());

struct NumberTextRow : NamedRow {
    int number;
    bool hasText;
    std::string screenReaderName;
};

const NumberTextRow kNumberTexts[] = {
    {"0: none yet", 0, false, "Описание числа"},
    {"1", 1, true, "Описание числа 1"},
    {"11", 11, true, "Описание числа 11"},
    {"12", 12, false, "Описание числа 12"},
};

class NumberTexts : public testing::TestWithParam<NumberTextRow> {};

TEST_P(NumberTexts, AreNamedForScreenReaders)
{
    EXPECT_EQ(HasText(GetParam().number), GetParam().hasText);
    EXPECT_EQ(NumberTextName(GetParam().number), GetParam().screenReaderName);
}

INSTANTIATE_TEST_SUITE_P(Numbers, NumberTexts, testing::ValuesIn(kNumberTexts), RowName());

// The program's name and the first two numbers of the project's version
// (1.0.0.1 shows as "Velorith 1.0"), whatever version the build is of.
std::string ExpectedTitle()
{
    const std::string version = VELORITH_TEST_PROJECT_VERSION;
    return "Velorith " + version.substr(0, version.find('.', version.find('.') + 1));
}

// The addresses are the build's default ones, as the other front ends'
// tests expect them.
TEST(AboutDialog, Captions)
{
    const AboutCaptions captions = AboutFormCaptions();
    EXPECT_EQ(captions.sourceNote, "Программа создана по материалам сайта\rhttps://www.planets-and-names.example");
    EXPECT_EQ(captions.product, ExpectedTitle());
    EXPECT_EQ(captions.useNote, "Программа бесплатная и предоставляется\r«как есть», без каких-либо гарантий.");
    EXPECT_EQ(MakerLinkCaption(), "https://www.velorith.example");
    EXPECT_EQ(NewVersionAddress(), "https://www.velorith.example/content/view/669/41/");
}

} // namespace
