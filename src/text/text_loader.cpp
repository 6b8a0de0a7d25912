#include "text_loader.h"

#include "plain_text.h"
#include "rtf_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#ifdef _WIN32
#include <share.h>
#endif

namespace velorith {

namespace {

constexpr const char *kFailedToLoad = "Failed to Load Stream";

// The system's own words for an error, without a closing full stop: the
// error box adds one.
std::string SystemErrorText(int error)
{
    std::string text = std::system_category().message(error);
    while (!text.empty() && (text.back() == '.' || text.back() == '\n' || text.back() == '\r'
                             || text.back() == ' '))
        text.pop_back();
    return text;
}

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenForReading(const std::filesystem::path &path, int &error)
{
#ifdef _WIN32
    // Others may read the file while we do, but not write it.
    std::FILE *file = _wfsopen(path.c_str(), L"rb", _SH_DENYWR);
#else
    std::FILE *file = std::fopen(path.c_str(), "rb");
#endif
    error = file ? 0 : errno;
    return File(file);
}

// Counts what a reader hands on and stops it, by throwing, as soon as the
// document is beyond the limits.
class MeasuringSink : public TextSink {
public:
    struct TooLarge {};

    void Text(std::string_view utf8, const CharFormat &) override
    {
        m_utf8Bytes += utf8.size();
        if (m_utf8Bytes > kMaxTextUtf8Bytes)
            throw TooLarge{};
    }
    void ParagraphEnd(const ParagraphFormat &) override
    {
        if (++m_paragraphs > kMaxTextParagraphs)
            throw TooLarge{};
    }

private:
    std::size_t m_utf8Bytes = 0;
    std::size_t m_paragraphs = 0;
};

// Reads twice when the reading succeeds: once to measure, once for the sink,
// so that the sink sees all or nothing. `read` says whether it succeeded,
// handing nothing on when it did not. A number text is small and reads in
// well under a millisecond.
template <typename Read>
bool ReadWithinLimits(Read read, TextSink &sink)
{
    try {
        MeasuringSink measure;
        if (!read(measure))
            return false;
    } catch (const MeasuringSink::TooLarge &) {
        throw LoadError(kFailedToLoad);
    }
    read(sink);
    return true;
}

} // namespace

std::string ReadWholeFile(const std::filesystem::path &file)
{
    const std::filesystem::path absolute = std::filesystem::absolute(file);
    int error = 0;
    const File stream = OpenForReading(absolute, error);
    if (!stream)
        throw LoadError("Cannot open file \"" + absolute.string() + "\". " + SystemErrorText(error));

    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream.get());
        bytes.append(buffer, got);
        // A number text is a page or two; something this big is not one,
        // and reading on could exhaust memory.
        if (bytes.size() > kMaxTextFileBytes)
            throw LoadError(kFailedToLoad);
        if (got < sizeof buffer)
            break;
    }
    // A folder opens on POSIX but cannot be read; so does a file on a
    // failing disk.
    if (std::ferror(stream.get()))
        throw LoadError(kFailedToLoad);
    return bytes;
}

void ReadTextBytes(std::string_view bytes, TextSink &sink)
{
    // The RTF reader checks the whole document before it hands anything on
    // and gives up without a word, so the sink sees one document either way.
    if (ReadWithinLimits([bytes](TextSink &to) { return ReadRtf(bytes, to).Ok(); }, sink))
        return;
    ReadWithinLimits(
        [bytes](TextSink &to) {
            ReadPlainText(bytes, to);
            return true;
        },
        sink);
}

void LoadTextFile(const std::filesystem::path &file, TextSink &sink)
{
    ReadTextBytes(ReadWholeFile(file), sink);
}

} // namespace velorith
