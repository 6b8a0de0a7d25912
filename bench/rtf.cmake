# The RTF reader on a text-heavy document the benchmark makes, 5 MiB and ten
# times that, to a sink that only counts. `bench_rtf_reader --write=FILE`
# writes the 5 MiB document for timing other programs on the same input.
velorith_add_benchmark(bench_rtf_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_rtf_reader.cpp
    LIBS velorith_text)
