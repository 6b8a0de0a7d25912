#pragma once
// Rows of the core's test tables (GoogleTest's value-parameterised tests).
// A row derives from NamedRow: GoogleTest then prints it by its name, as
// written in the table, and RowName makes the test's name from it.
//
//   struct CellRow : NamedRow { std::string letter; int column; };
//   const CellRow kCells[] = {{"А first cell", "А", 1}, …};
//   INSTANTIATE_TEST_SUITE_P(Letters, Cells, testing::ValuesIn(kCells), RowName());
//
// A test's name may hold ASCII letters, digits and '_' only: Russian
// letters are spelled in Latin ones ("Пётр" → "Pyotr"), anything else
// separates words. Plain C++, no GoogleTest, so that tables shared with
// the Qt front end's tests can use it too.

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

namespace velorith::test {

struct NamedRow {
    std::string name;
};

// Found by argument-dependent lookup for every row type (this namespace is
// its base's): GoogleTest prints a row by its name, not its bytes.
inline std::ostream &operator<<(std::ostream &out, const NamedRow &row)
{
    return out << row.name;
}

// `name` as a test name: ASCII letters and digits kept, Russian letters in
// Latin ones, every other run of characters one '_'.
inline std::string TestName(std::string_view name)
{
    // а … я, then ё; capitals are the same with their first letter raised.
    static constexpr const char *kLatin[] = {"a", "b", "v", "g", "d", "e", "zh", "z", "i", "y", "k",
                                            "l", "m", "n", "o", "p", "r", "s", "t", "u", "f", "kh",
                                            "ts", "ch", "sh", "shch", "ie", "y", "", "e", "yu", "ya", "yo"};
    std::string out;
    bool gap = false;
    const auto add = [&](std::string_view word, bool capital) {
        if (word.empty())
            return;
        if (gap && !out.empty())
            out += '_';
        gap = false;
        out += word;
        if (capital)
            out[out.size() - word.size()] = static_cast<char>(out[out.size() - word.size()] - 'a' + 'A');
    };
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) {
            add(name.substr(i, 1), false);
            ++i;
            continue;
        }
        // A character of two bytes or more: Russian letters are D0/D1 xx.
        std::size_t length = 1;
        if (byte >= 0xF0)
            length = 4;
        else if (byte >= 0xE0)
            length = 3;
        else if (byte >= 0xC0)
            length = 2;
        length = std::min(length, name.size() - i);
        if (length == 2) {
            const unsigned codePoint = (byte & 0x1Fu) << 6 | (static_cast<unsigned char>(name[i + 1]) & 0x3Fu);
            if (codePoint >= 0x0410 && codePoint <= 0x042F) {
                add(kLatin[codePoint - 0x0410], true);
                i += length;
                continue;
            }
            if (codePoint >= 0x0430 && codePoint <= 0x044F) {
                add(kLatin[codePoint - 0x0430], false);
                i += length;
                continue;
            }
            if (codePoint == 0x0401 || codePoint == 0x0451) {
                add(kLatin[32], codePoint == 0x0401);
                i += length;
                continue;
            }
        }
        gap = true;
        i += length;
    }
    return out.empty() ? std::string("row") : out;
}

// The name generator for INSTANTIATE_TEST_SUITE_P. GoogleTest names the
// rows of one table in order, from index 0; a row whose name is that of an
// earlier one once spelled as a test name ("< at the end", "</ at the
// end") gets its index added.
struct RowName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo &info) const
    {
        static std::set<std::string> taken;
        if (info.index == 0)
            taken.clear();
        std::string name = TestName(info.param.name);
        if (!taken.insert(name).second) {
            name += '_' + std::to_string(info.index);
            taken.insert(name);
        }
        return name;
    }
};

} // namespace velorith::test
