#pragma once
// Files for the core's tests, alike on every system they are built for:
// the folders the build names, paths to and from UTF-8, reading and writing
// bytes, a temporary folder of a test's own, a table row a file. Plain C++, no
// test framework.
//
// Paths are made from UTF-8 through char8_t: a std::string path would be
// read in the system's ANSI code page on Windows, and Russian folder names
// would not survive it.

#include "test_rows.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace velorith::test {

inline std::filesystem::path Utf8Path(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A path as UTF-8, as the program's messages give it.
inline std::string Utf8(const std::filesystem::path &path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// A path as UTF-8 with '/' between its parts, as the tables write them.
inline std::string GenericUtf8(const std::filesystem::path &path)
{
    const std::u8string utf8 = path.generic_u8string();
    return std::string(utf8.begin(), utf8.end());
}

// A folder the build names (the sources, the fixtures …). A Windows build
// run under Wine on the build machine is given that machine's absolute
// paths, which Wine shows under drive Z:.
inline std::filesystem::path BuildPath(std::string_view path)
{
#ifdef _WIN32
    if (path.starts_with('/'))
        return Utf8Path("Z:" + std::string(path));
#endif
    return Utf8Path(path);
}

#ifdef VELORITH_SOURCE_DIR
// A file or folder of the source tree: SourcePath("data/gstxt/gs1").
inline std::filesystem::path SourcePath(std::string_view relative = {})
{
    return BuildPath(VELORITH_SOURCE_DIR) / Utf8Path(relative);
}
#endif

#ifdef VELORITH_SOURCE_DIR
// The number texts the program ships, data/gstxt/gs1 … gs11, a row each.
struct ShippedTextRow : NamedRow {
    int number;
    std::filesystem::path path;
};

inline std::vector<ShippedTextRow> ShippedTextRows()
{
    std::vector<ShippedTextRow> rows;
    for (int number = 1; number <= 11; ++number) {
        const std::string name = "gs" + std::to_string(number);
        rows.push_back({{name}, number, SourcePath("data/gstxt/" + name)});
    }
    return rows;
}
#endif

#ifdef VELORITH_FIXTURES_DIR
// tests/fixtures/<relative>
inline std::filesystem::path FixturesPath(std::string_view relative = {})
{
    return BuildPath(VELORITH_FIXTURES_DIR) / Utf8Path(relative);
}
#endif

// A file's bytes; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    char buffer[64 * 1024];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    return bytes;
}

inline bool WriteBytes(const std::filesystem::path &file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The files of a folder (hidden ones too), by name; with `extension`
// (".rtf") only those that end in it.
inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path &folder, std::string_view extension = {})
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && (extension.empty() || GenericUtf8(entry.path().extension()) == extension))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end(),
        [](const auto &a, const auto &b) { return GenericUtf8(a.filename()) < GenericUtf8(b.filename()); });
    return files;
}

// A table row for a file, named by the file.
struct FileRow : NamedRow {
    std::filesystem::path path;
};

// A row for each file FilesIn gives.
inline std::vector<FileRow> FileRows(const std::filesystem::path &folder, std::string_view extension = {})
{
    std::vector<FileRow> rows;
    for (const std::filesystem::path &file : FilesIn(folder, extension))
        rows.push_back({{Utf8(file.filename())}, file});
    return rows;
}

// A new empty folder, removed with all it holds when the test is done.
class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<unsigned> made{0};
        std::random_device random;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            const std::filesystem::path candidate
                = base / ("velorith-test-" + std::to_string(random()) + "-" + std::to_string(made++));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error))
                m_path = candidate;
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    // False when no folder could be made.
    bool Valid() const { return !m_path.empty(); }
    const std::filesystem::path &Path() const { return m_path; }
    // A path inside it, written in UTF-8 with '/' between parts.
    std::filesystem::path Path(std::string_view relative) const { return m_path / Utf8Path(relative); }

private:
    std::filesystem::path m_path;
};

// Makes `folder` the current one until destroyed.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path &folder)
        : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
    }
    CurrentFolder(const CurrentFolder &) = delete;
    CurrentFolder &operator=(const CurrentFolder &) = delete;

private:
    std::filesystem::path m_previous;
};

} // namespace velorith::test
