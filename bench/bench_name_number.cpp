// How fast names are counted: the byte loop alone, and the whole path a
// typed field takes (QString, composition, encoding, number).

#include "calc/letter_table.h"
#include "calc/name_number.h"
#include "qt/platform/field_text.h"

#include <QString>
#include <benchmark/benchmark.h>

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
    velorith::BuildLetterTable();
    const std::string name = Cp1251Letters(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(velorith::NameNumber(name, name));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * state.range(0));
}
BENCHMARK(BM_NameNumber)->Arg(512 << 10); // two fields, 1 MiB in all

void BM_FieldPath(benchmark::State &state)
{
    velorith::BuildLetterTable();
    QString field;
    const QString alphabet = QStringLiteral("АннаМарияИвановаПётрСидоровЁлкинаЙошкар ");
    field.reserve(state.range(0));
    while (field.size() < state.range(0))
        field += alphabet;
    field.truncate(state.range(0));
    for (auto _ : state) {
        const std::string bytes = velorith::FieldToCp1251(field);
        benchmark::DoNotOptimize(velorith::NameNumber(bytes, {}));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FieldPath)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
