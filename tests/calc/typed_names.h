#pragma once
// Names as people type them, in UTF-16 as a text field holds them, with
// what they must count: the rows of tests/fixtures/typed_names.json, the
// one table every front end is tested with, made into C++ at build time
// (typed_names_rows.inc, by tests/typed_names_header.py; a test target
// gets it with velorith_use_typed_names, tests/TypedNames.cmake). The
// field paths take them as GoogleTest cases through typed_names_gtest.h
// (the core's rule, velorith-cli's and the Win32 program's paths) and as
// QtTest rows (tests/qt/platform/test_field_text.cpp); the Win32 program
// is typed them whole (tests/windows/test_program.cpp), the web page and
// its core read the same file (tests/typed_names.cjs).
// Plain C++, no test framework.

#include "test_rows.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velorith::test {

// One field's text and its sum of letter values.
struct TypedValueRow : NamedRow {
    std::u16string field;
    std::int64_t value;
};

// A first name and a surname and their number. `composed`: both are typed
// in composed form (NFC), which composing leaves as they are; only those
// rows count the same without composing first.
struct TypedNameRow : NamedRow {
    std::u16string first;
    std::u16string surname;
    int number;
    bool composed;
};

// Forms of one name that must count the same.
struct SameNameRow : NamedRow {
    std::u16string first1;
    std::u16string surname1;
    std::u16string first2;
    std::u16string surname2;
};

// Letters typed as a base letter and a combining mark count as the
// composed letter; `composed` as in TypedNameRow.
struct ComposedFormRow : NamedRow {
    std::u16string typed;
    std::int64_t value;
    bool composed;
};

// Characters that have no value count 0 and never disturb the letters
// around them.
struct NoiseRow : NamedRow {
    std::u16string noise;
};

// TypedValueRows(), TypedNameRows(), SameNameRows(), ComposedFormRows(),
// NoiseRows(), and the very long name: kVeryLongNameLetters times
// kVeryLongNameLetter, its value and its number.
#include "typed_names_rows.inc"

} // namespace velorith::test
