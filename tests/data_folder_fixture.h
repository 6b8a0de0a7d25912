#pragma once
// A data folder of a test's own, as the programs find theirs: gstxt/gs1 …
// gs11 and new_goroskop/instruct.html, in a temporary folder removed at the
// end. Either marked texts, so that a wrong number shows («Текст для числа
// N», a second line, in Windows-1251 like the real ones) and a page of one
// line, or a copy of a real data folder (the shipped texts). The
// command-line program's tests, the window tests and the Win32 program's
// tests under Wine make theirs so. Plain C++, no test framework.

#include "test_files.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace velorith::test {

class DataFolderFixture {
public:
    // What a marked text and page hold, in UTF-8.
    static std::string NumberText(int number) { return "Текст для числа " + std::to_string(number); }
    static std::string SecondLine() { return "Вторая строка"; }
    static std::string PageText() { return "Как узнать число своего имени"; }

    // The bytes of marked text `number`: its two lines in Windows-1251, CR LF
    // between them.
    static std::string MarkedTextBytes(int number)
    {
        return "\xD2\xE5\xEA\xF1\xF2 \xE4\xEB\xFF \xF7\xE8\xF1\xEB\xE0 " + std::to_string(number)
               + "\r\n\xC2\xF2\xEE\xF0\xE0\xFF \xF1\xF2\xF0\xEE\xEA\xE0";
    }

    // Fills `folder`, made if need be, with the marked texts and page.
    static bool Fill(const std::filesystem::path &folder)
    {
        std::error_code error;
        std::filesystem::create_directories(folder / "gstxt", error);
        std::filesystem::create_directories(folder / "new_goroskop", error);
        bool written = WriteBytes(folder / "new_goroskop" / "instruct.html",
                                  "<html><head><meta charset=\"utf-8\"></head><body><p>" + PageText()
                                      + "</p></body></html>");
        for (int number = 1; number <= 11; ++number)
            written = WriteBytes(TextIn(folder, number), MarkedTextBytes(number)) && written;
        return written;
    }

    // A data folder of marked texts.
    DataFolderFixture() { m_valid = m_folder.Valid() && Fill(m_folder.Path()); }

    // A copy of the data folder `original` (its gstxt and new_goroskop).
    explicit DataFolderFixture(const std::filesystem::path &original)
    {
        std::error_code error;
        m_valid = m_folder.Valid();
        for (const char *part : {"gstxt", "new_goroskop"}) {
            std::filesystem::copy(original / part, m_folder.Path() / part, std::filesystem::copy_options::recursive,
                                  error);
            m_valid = m_valid && !error;
        }
    }

    DataFolderFixture(const DataFolderFixture &) = delete;
    DataFolderFixture &operator=(const DataFolderFixture &) = delete;

    bool Valid() const { return m_valid; }
    // The folder that holds gstxt and new_goroskop.
    const std::filesystem::path &Path() const { return m_folder.Path(); }
    std::filesystem::path NumberTextPath(int number) const { return TextIn(Path(), number); }
    std::filesystem::path PagePath() const { return Path() / "new_goroskop" / "instruct.html"; }

    bool WriteNumberText(int number, std::string_view bytes) const { return WriteBytes(NumberTextPath(number), bytes); }
    bool WritePage(std::string_view bytes) const { return WriteBytes(PagePath(), bytes); }
    bool RemoveNumberText(int number) const
    {
        std::error_code error;
        return std::filesystem::remove(NumberTextPath(number), error);
    }

private:
    static std::filesystem::path TextIn(const std::filesystem::path &folder, int number)
    {
        return folder / "gstxt" / ("gs" + std::to_string(number));
    }

    TempFolder m_folder;
    bool m_valid = false;
};

} // namespace velorith::test
