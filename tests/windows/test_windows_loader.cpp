// Loading a number text on Windows: the loader's Windows paths (the share
// mode, Windows' own words for an error, UTF-16 paths) under Wine, as the
// program reports them. The tests run with a Russian locale, so Windows'
// words are Russian: they must reach the message as UTF-8.

#include "model/messages.h"
#include "model/number_texts.h"
#include "text/text_document.h"
#include "system_words.h"
#include "windows_files.h"
#include "windows/platform/text_utf.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// The message for a text that cannot be opened, with Windows' words for why.
std::string CannotOpen(const fs::path &file, const char *words)
{
    return "Cannot open file \"" + velorith::win::Narrow(file.wstring()) + "\". " + words;
}

// A handle another program holds on a file while the text is loaded.
class HeldFile {
public:
    HeldFile(const fs::path &file, DWORD access, DWORD share)
        : m_handle(CreateFileW(file.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldFile()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
    bool Held() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

struct LoaderRow {
    const char *name;
    const wchar_t *dataFolder; // under the test's own folder
    // Puts what the row needs at gstxt\gs3 of the data folder; gives the
    // message loading must raise (empty: it loads), and may hold the file.
    std::function<std::string(const fs::path &text, std::optional<HeldFile> &held)> make;
};

void Write(const fs::path &file, const std::string &bytes)
{
    std::ofstream out(file, std::ios::binary);
    if (!(out << bytes).flush())
        throw velorith::test::FixtureError("could not write " + velorith::win::Narrow(file.wstring()));
}

const LoaderRow kRows[] = {
    {"missing file", L"data", [](const fs::path &text, auto &) { return CannotOpen(text, velorith::test::kFileNotFoundWords); }},
    {"missing folder", L"data",
     [](const fs::path &text, auto &) {
         fs::remove_all(text.parent_path());
         return CannotOpen(text, velorith::test::kPathNotFoundWords);
     }},
    {"directory", L"data",
     [](const fs::path &text, auto &) {
         fs::create_directory(text);
         return CannotOpen(text, velorith::test::kAccessDeniedWords);
     }},
    {"file another program writes", L"data",
     [](const fs::path &text, auto &held) {
         Write(text, "Число 3");
         held.emplace(text, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
         return CannotOpen(text, velorith::test::kSharingViolationWords);
     }},
    {"file another program reads", L"data",
     [](const fs::path &text, auto &held) {
         Write(text, "Число 3");
         held.emplace(text, GENERIC_READ, FILE_SHARE_READ);
         return std::string();
     }},
    {"Cyrillic folder", L"данные числа",
     [](const fs::path &text, auto &) {
         Write(text, "{\\rtf1\\ansi\\ansicpg1251 \\'d7\\'e8\\'f1\\'eb\\'ee 3\\par}");
         return std::string();
     }},
    {"Cyrillic folder, missing file", L"данные числа",
     [](const fs::path &text, auto &) { return CannotOpen(text, velorith::test::kFileNotFoundWords); }},
    {"file over the size limit", L"data",
     [](const fs::path &text, auto &) {
         velorith::test::MakeFileOfSize(text, std::uint64_t{64} * 1024 * 1024 + 1);
         return std::string("Failed to Load Stream");
     }},
};

class WindowsLoaderTest : public testing::TestWithParam<LoaderRow> {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        m_folder = fs::path(temp) / (L"velorith-loader-" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    fs::path m_folder;
};

TEST_P(WindowsLoaderTest, SaysWhatWindowsSays)
{
    const LoaderRow &row = GetParam();
    const fs::path data = m_folder / row.dataFolder;
    const fs::path text = data / "gstxt" / "gs3";
    std::optional<HeldFile> held;
    std::string expected;
    try {
        fs::create_directories(data / "gstxt");
        expected = row.make(text, held);
    } catch (const std::exception &error) {
        FAIL() << "the test's fixture failed, not the program: " << error.what();
    }
    if (held) {
        ASSERT_TRUE(held->Held()) << "the test's fixture failed, not the program: the file could not be held";
    }

    std::string raised;
    velorith::TextDocument document;
    try {
        document = velorith::LoadNumberText(data, 3);
    } catch (const velorith::ProgramError &error) {
        raised = error.what();
    }
    EXPECT_EQ(raised, expected);
    if (expected.empty()) {
        EXPECT_FALSE(document.Empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, WindowsLoaderTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<LoaderRow> &row) {
                             std::string name;
                             for (const char c : std::string(row.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The test runs with a Russian locale: Windows' words are Russian, so the
// rows above check that they come through as UTF-8, not as the system's
// ANSI code page. The words they expect are Wine's own, written out; this
// says so when the system's differ (another Wine, another locale).
TEST(WindowsLoader, RunsWithRussianWords)
{
    wchar_t words[512] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        ERROR_FILE_NOT_FOUND, 0, words, 512, nullptr);
    const std::string system = velorith::win::Narrow(std::wstring(words, length));
    EXPECT_EQ(system.rfind(velorith::test::kFileNotFoundWords, 0), 0u)
        << "the system's words: " << system << "; the tests': " << velorith::test::kFileNotFoundWords;
}

} // namespace
