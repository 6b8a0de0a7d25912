// How fast names are counted: NameValue alone, beside a plain loop over a
// 256-entry table of the bytes' values as the processor runs it without
// vector instructions; and the whole path a typed name takes (composition,
// encoding, number), velorith-cli's from UTF-8 and, in a build with Qt, the
// window's from a QString.

#include "calc/name_number.h"
#include "calc/typed_name.h"
#include "text/cp1251.h"

#ifdef VELORITH_BENCH_QT_FIELD
#include "qt/platform/field_text.h"

#include <QString>
#endif
#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
#include <string>

namespace {

// Lower- and upper-case Windows-1251 letters, Ё and ё among them.
std::string Cp1251Letters(std::size_t size)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        const auto k = static_cast<unsigned>(i % 66);
        text[i] = static_cast<char>(k < 64 ? 0xC0 + k : (k == 64 ? 0xA8 : 0xB8));
    }
    return text;
}

void BM_NameNumber(benchmark::State &state)
{
    const std::string name = Cp1251Letters(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(velorith::NameNumber(name, name));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * state.range(0));
}
BENCHMARK(BM_NameNumber)->Arg(512 << 10); // two fields, 1 MiB in all

// The yardstick for NameValue: a plain loop over a 256-entry table of the
// bytes' values, compiled with no vectorising at all.
const std::array<std::uint8_t, 256> &ValueOfByte()
{
    static const std::array<std::uint8_t, 256> values = [] {
        std::array<std::uint8_t, 256> out{};
        for (unsigned b = 0; b < 256; ++b)
            out[b] = static_cast<std::uint8_t>(
                velorith::LetterValue(velorith::UpperCaseCp1251(static_cast<std::uint8_t>(b))));
        return out;
    }();
    return values;
}

#if defined(__GNUC__) && !defined(__clang__)
__attribute__((noinline, optimize("no-tree-vectorize")))
#else
[[gnu::noinline]]
#endif
std::int64_t PlainLoop(std::string_view text, const std::array<std::uint8_t, 256> &value)
{
    std::int64_t sum = 0;
#if defined(__clang__)
#pragma clang loop vectorize(disable) interleave(disable)
#endif
    for (const char c : text)
        sum += value[static_cast<std::uint8_t>(c)];
    return sum;
}

// NameValue and the plain loop on the same text, taking turns to go first,
// each timed by the processor time it takes; "ratio" is the plain loop's
// time over NameValue's (above 1: NameValue is the faster). NameValue is
// to keep a ratio of 0.8 or more.
void BM_NameValueVsPlainLoop(benchmark::State &state)
{
    const std::string name = Cp1251Letters(static_cast<std::size_t>(state.range(0)));
    const std::array<std::uint8_t, 256> &values = ValueOfByte();
    if (PlainLoop(name, values) != velorith::NameValue(name))
        state.SkipWithError("the plain loop counts otherwise");
    std::clock_t ours = 0;
    std::clock_t plain = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool timingOurs = oursFirst == (turn == 0);
            const std::clock_t start = std::clock();
            if (timingOurs)
                benchmark::DoNotOptimize(velorith::NameValue(name));
            else
                benchmark::DoNotOptimize(PlainLoop(name, values));
            (timingOurs ? ours : plain) += std::clock() - start;
        }
        oursFirst = !oursFirst;
    }
    const double bytes = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
    const auto gibPerSecond = [bytes](std::clock_t ticks) {
        return bytes / (static_cast<double>(ticks) / CLOCKS_PER_SEC) / (1 << 30);
    };
    state.counters["NameValue_GiB/s"] = gibPerSecond(ours);
    state.counters["plain_loop_GiB/s"] = gibPerSecond(plain);
    state.counters["ratio"] = static_cast<double>(plain) / static_cast<double>(ours);
}
BENCHMARK(BM_NameValueVsPlainLoop)->Arg(1 << 20);

// velorith-cli's path, from a megabyte of UTF-8.
void BM_TypedNamePath(benchmark::State &state)
{
    const std::string_view names = "АннаМарияИвановаПётрСидоровЁлкинаЙошкар ";
    std::string typed;
    while (typed.size() < static_cast<std::size_t>(state.range(0)))
        typed += names;
    for (auto _ : state) {
        const std::string bytes = velorith::TypedNameToCp1251(typed);
        benchmark::DoNotOptimize(velorith::NameNumber(bytes, {}));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(typed.size()));
}
BENCHMARK(BM_TypedNamePath)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

#ifdef VELORITH_BENCH_QT_FIELD
void BM_FieldPath(benchmark::State &state)
{
    QString field;
    const QString alphabet = QStringLiteral("АннаМарияИвановаПётрСидоровЁлкинаЙошкар ");
    field.reserve(state.range(0));
    while (field.size() < state.range(0))
        field += alphabet;
    field.truncate(state.range(0));
    for (auto _ : state) {
        const std::string bytes = velorith::qt::FieldToCp1251(field);
        benchmark::DoNotOptimize(velorith::NameNumber(bytes, {}));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FieldPath)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
