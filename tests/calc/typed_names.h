#pragma once
// Names as people type them, in UTF-16 as a text field holds them, with
// what they must count. The core's test counts those already in composed
// form (NFC) through its own rule (calc/name_text.h); every front end's
// field path, which composes first, counts every row: the Qt window's
// (tests/qt/platform/test_field_text.cpp), and the Win32 program's and
// velorith-cli's through the GoogleTest cases of typed_names_gtest.h.
// Plain C++, no test framework.

#include "test_rows.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velorith::test {

struct TypedValueRow : NamedRow {
    std::u16string field;
    std::int64_t value;
};

inline std::vector<TypedValueRow> TypedValueRows()
{
    return {
        {"Анна", u"Анна", 10},
        {"Иванова", u"Иванова", 27},
        {"Пётр, ё upper-cased to Ё", u"Пётр", 29},
        {"Сидоров", u"Сидоров", 43},
        {"ёж", u"ёж", 15},
        {"Е and Ё differ", u"ЕЁ", 13},
        {"empty", u"", 0},
        {"Latin letters", u"Anna Ivanova", 0},
        {"Latin look-alikes of А, Е, О", u"AEO", 0},
        {"digits and signs", u"0123456789 -_.,!?", 0},
        {"other Cyrillic letters", u"ђѓљњќћџўјґєіїѕ", 0},
    };
}

struct TypedNameRow : NamedRow {
    std::u16string first;
    std::u16string surname;
    int number;
};

inline std::vector<TypedNameRow> TypedNameRows()
{
    return {
        {"Анна Иванова", u"Анна", u"Иванова", 10},
        {"Пётр Сидоров", u"Пётр", u"Сидоров", 9},
        {"ёж alone 15 -> 6", u"ёж", u"", 6},
        {"both empty", u"", u"", 0},
        {"only Latin, digits, blanks", u"John 2", u" Smith ", 0},
        {"sum 11 is final (Й)", u"Й", u"", 11},
        {"sum 12 -> 3 (ЙА)", u"Й", u"А", 3},
    };
}

// Forms of one name that must count the same.
struct SameNameRow : NamedRow {
    std::u16string first1;
    std::u16string surname1;
    std::u16string first2;
    std::u16string surname2;
};

inline std::vector<SameNameRow> SameNameRows()
{
    return {
        {"fields swapped", u"Анна", u"Иванова", u"Иванова", u"Анна"},
        {"lower case", u"АННА", u"ИВАНОВА", u"анна", u"иванова"},
        {"mixed case", u"Пётр", u"Сидоров", u"пЁТР", u"сИДОРОВ"},
        {"hyphen ignored", u"Анна-Мария", u"Ли", u"АннаМария", u"Ли"},
        {"blanks ignored", u"  Анна Мария ", u"Ли", u"АннаМария", u"Ли"},
        {"Latin and digits ignored", u"Анна2 Ann", u"Ли", u"Анна", u"Ли"},
        {"all of a name in one field", u"АннаИванова", u"", u"Анна", u"Иванова"},
    };
}

// Letters typed as a base letter and a combining mark count as the
// composed letter. `composed`: the typed text is already in composed form,
// which composing leaves as it is.
struct ComposedFormRow : NamedRow {
    std::u16string typed;
    std::int64_t value;
    bool composed;
};

inline std::vector<ComposedFormRow> ComposedFormRows()
{
    return {
        {"е + diaeresis is ё", u"е\u0308", 7, false},
        {"Е + diaeresis is Ё", u"Е\u0308", 7, false},
        {"и + breve is й", u"и\u0306", 11, false},
        {"decomposed Пётр", u"Пе\u0308тр", 29, false},
        {"stray combining mark", u"а\u0301", 1, true},
        // Composing makes these one character Windows-1251 lacks; each still
        // counts as its letter, typed either way.
        {"е + grave is е", u"е\u0300", 6, false},
        {"ѐ typed whole is е", u"\u0450", 6, true},
        {"Ѐ typed whole is Е", u"\u0400", 6, true},
        {"а + diaeresis is а", u"а\u0308", 1, false},
        {"ӓ typed whole is а", u"\u04D3", 1, true},
        {"о + diaeresis is о", u"о\u0308", 5, false},
        {"ӧ typed whole is о", u"\u04E7", 5, true},
        {"и + grave is и", u"и\u0300", 10, false},
        {"Алёна with stress on ё, decomposed", u"Але\u0308\u0301на", 15, false},
        // What Windows-1251 has stays itself, and is outside the table.
        {"ў counts nothing", u"\u045E", 0, true},
        {"у + breve is ў", u"у\u0306", 0, false},
        {"і counts nothing", u"\u0456", 0, true},
        {"ї counts nothing", u"\u0457", 0, true},
        {"ќ counts nothing", u"\u045C", 0, true},
    };
}

// Characters that have no value count 0 and never disturb the letters
// around them.
struct NoiseRow : NamedRow {
    std::u16string noise;
};

inline std::vector<NoiseRow> NoiseRows()
{
    return {
        {"emoji", u"😀👍🏽"},
        {"outside the BMP", u"\U00010400\U0001D11E\U0010FFFD"},
        {"control characters", std::u16string(u"\u0000\u0001\t\r\n\u007F\u0085", 7)},
        {"lone high surrogate", std::u16string(1, char16_t{0xD83D})},
        {"lone low surrogate", std::u16string(1, char16_t{0xDE00})},
        {"reversed pair", std::u16string{char16_t{0xDE00}, char16_t{0xD83D}}},
        {"non-characters", u"\uFFFE\uFFFF\uFFFD"},
        {"format characters", u"\u200B\u200D\uFEFF\u202E"},
    };
}

// 10,000,000 × Я (11) = 110,000,000 -> 1+1 = 2.
inline constexpr std::size_t kVeryLongNameLetters = 10'000'000;
inline constexpr std::int64_t kVeryLongNameValue = 110'000'000;
inline constexpr int kVeryLongNameNumber = 2;

} // namespace velorith::test
