// How fast a page reads: the instruction page as the Win32 window reads it
// at start, from its file into a TextDocument; then pages of 1 and 4 MiB of
// text and of hostile markup, which should cost time in proportion to
// their size, never more.
//
//   bench_html_reader [benchmark options]

#include "text/html_reader.h"
#include "text/text_loader.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace {

using namespace velorith;

void InstructionPage(benchmark::State &state)
{
    const std::filesystem::path page = std::filesystem::path(VELORITH_BIN_DIR) / "new_goroskop" / "instruct.html";
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadHtmlFile(page));
}
BENCHMARK(InstructionPage)->Unit(benchmark::kMicrosecond);

std::string Repeated(const std::string &head, const std::string &unit, std::size_t size)
{
    std::string page = head;
    while (page.size() < size)
        page += unit;
    return page;
}

// Russian paragraphs with a bold word and a reference now and then.
std::string Text(std::size_t size)
{
    return Repeated("<style>p { margin: 4px 0 } .n { color: navy }</style>",
                    "<p>Каждая буква русского алфавита стоит в одном из <b>одиннадцати</b> столбцов таблицы "
                    "&mdash; <span class=n>значение</span> буквы.</p>\n",
                    size);
}

// Formatting opened and never closed, far past the nesting limit.
std::string UnclosedTags(std::size_t size)
{
    return Repeated({}, "<b>", size);
}

// List items in cells in rows: every kind of implied end tag.
std::string ImpliedEnds(std::size_t size)
{
    return Repeated("<table>", "<tr><td><ul><li>a<li>b<p>c<td>d", size);
}

// Ampersands and '<' that start nothing.
std::string StrayMarks(std::size_t size)
{
    return Repeated({}, "& &#; &amp <3 < x ", size);
}

template <std::string (*Make)(std::size_t)>
void Page(benchmark::State &state)
{
    const std::string page = Make(static_cast<std::size_t>(state.range(0)) * 1024 * 1024);
    for (auto _ : state) {
        TextDocument document;
        benchmark::DoNotOptimize(ReadHtml(page, document));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(Page<Text>)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(Page<UnclosedTags>)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(Page<ImpliedEnds>)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(Page<StrayMarks>)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
