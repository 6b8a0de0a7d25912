// How fast a text loads: the bytes of a text-heavy RTF document of 5 MiB
// read into a TextDocument, as the window and velorith-cli load a number
// text (the file itself aside); and 10, 20 and 50 MiB, which should cost
// time in proportion. The larger ones hold more text than the loader
// takes, so the sizes are compared on the reader without its limits.
//
//   bench_rtf_reader [benchmark options]
//   bench_rtf_reader --write=FILE [--mib=N]   write the document and stop

#include "text/cp1251.h"
#include "text/rtf_reader.h"
#include "text/text_loader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif
#include <string>
#include <string_view>

namespace {

using namespace velorith;

constexpr std::u32string_view kWords[] = {
    U"число",   U"солнце",  U"планета", U"день",    U"воскресенье", U"люди",   U"характер",
    U"сила",    U"слабость", U"металл", U"золото",  U"вкус",      U"камень",  U"цвет",
    U"жёлтый",  U"щедрость", U"упрямство", U"тепло", U"свет",      U"дружба",  U"Луна",
    U"Марс",    U"Меркурий", U"Юпитер", U"Венера",  U"Сатурн",    U"и",       U"в",
    U"с",       U"не",      U"они",     U"всегда",  U"рядом",     U"ёлка",    U"съезд",
};

// Cyrillic as \'hh escapes and some ASCII, paragraphs of a few hundred
// words with a bold or italic word now and then, lines wrapped at 78
// columns with CR LF: what a word processor writes for a Russian text.
std::string MakeDocument(std::size_t size)
{
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\froman\\fprq2\\fcharset204 Times New "
        "Roman;}{\\f1\\fswiss\\fprq2\\fcharset204 Arial;}}\r\n"
        "{\\colortbl;\\red0\\green0\\blue128;\\red32\\green32\\blue32;}\r\n"
        "\\viewkind4\\uc1\\pard\\qj\\fi425\\sa120\\cf2\\f0\\fs24 ";
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    std::size_t lineStart = rtf.size();
    std::size_t wordsInParagraph = 0;
    static const char *const kHex = "0123456789abcdef";
    while (rtf.size() < size) {
        std::string word;
        const std::uint32_t pick = next();
        if (pick % 23 == 0) {
            word = std::to_string(pick % 1000);
        } else {
            for (const char c : EncodeCp1251(kWords[pick % std::size(kWords)])) {
                const auto byte = static_cast<std::uint8_t>(c);
                word += "\\'";
                word += kHex[byte >> 4];
                word += kHex[byte & 15];
            }
        }
        if (pick % 41 == 0)
            word = "{\\b " + word + "}";
        else if (pick % 53 == 0)
            word = "{\\i " + word + "}";
        word += pick % 11 == 0 ? ", " : " ";
        if (rtf.size() - lineStart + word.size() > 78) {
            rtf += "\r\n";
            lineStart = rtf.size();
        }
        rtf += word;
        if (++wordsInParagraph == 120) {
            rtf += "\\par\r\n";
            lineStart = rtf.size();
            wordsInParagraph = 0;
        }
    }
    rtf += "\\par\r\n}\r\n";
    return rtf;
}

constexpr std::size_t kMiB = 1024 * 1024;

// The RTF reader's part of the load, the whole of it but the limits.
void BM_LoadText(benchmark::State &state)
{
    const std::string rtf = MakeDocument(static_cast<std::size_t>(state.range(0)) * kMiB);
    for (auto _ : state) {
        TextDocument document;
        if (!ReadRtf(rtf, document).Ok())
            state.SkipWithError("the document was not read as RTF");
        benchmark::DoNotOptimize(document.TextBytes());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(rtf.size()));
}
BENCHMARK(BM_LoadText)->Arg(5)->Arg(10)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond);

// The whole of ReadTextBytes on the 5 MiB document, limits and all.
void BM_ReadTextBytes(benchmark::State &state)
{
    const std::string rtf = MakeDocument(5 * kMiB);
    for (auto _ : state) {
        TextDocument document = ReadTextBytes(rtf);
        benchmark::DoNotOptimize(document.TextBytes());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(rtf.size()));
}
BENCHMARK(BM_ReadTextBytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    constexpr std::string_view kWrite = "--write=";
    constexpr std::string_view kMib = "--mib=";
    std::string writeTo;
    std::size_t mib = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, kWrite.size()) == kWrite)
            writeTo = std::string(arg.substr(kWrite.size()));
        else if (arg.substr(0, kMib.size()) == kMib)
            mib = static_cast<std::size_t>(std::strtoul(argv[i] + kMib.size(), nullptr, 10));
    }
    if (!writeTo.empty()) {
        const std::string rtf = MakeDocument(mib * kMiB);
        std::ofstream out(writeTo, std::ios::binary);
        out.write(rtf.data(), static_cast<std::streamsize>(rtf.size()));
        return out ? 0 : 1;
    }
#ifdef M_MMAP_THRESHOLD
    // glibc maps a block of more than 32 MiB afresh each time and hands
    // smaller ones out again once freed: without this, the 50 MiB document
    // would pay for fresh pages every time (page faults) and the 5 MiB one
    // would not, and the sizes could not be compared.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
