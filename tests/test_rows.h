#pragma once
// Rows of the core's test tables (GoogleTest's value-parameterised tests).
// A row derives from NamedRow: GoogleTest then prints it by its name, as
// written in the table, and RowName makes the test's name from it.
//
//   struct CellRow : NamedRow { std::string letter; int column; };
//   const CellRow kCells[] = {{"A first cell", "А", 1}, …};
//   INSTANTIATE_TEST_SUITE_P(Letters, Cells, testing::ValuesIn(kCells), RowName());
//
// A test's name may hold ASCII letters, digits and '_' only: a row's name
// is written in ASCII (what it holds may be anything), and every run of
// other characters becomes one '_'. Plain C++, no GoogleTest, so that
// tables shared with the Qt front end's tests can use it too.

#include <cstdio>
#include <cstdlib>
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

// `name` as a test name: ASCII letters and digits kept, every other run of
// characters one '_'. A name beyond ASCII is a slip in the table: said, and
// the test program stops before it runs a row.
inline std::string TestName(std::string_view name)
{
    std::string out;
    bool gap = false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            std::fprintf(stderr, "row name not in ASCII: %.*s\n", static_cast<int>(name.size()), name.data());
            std::abort();
        }
        if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) {
            if (gap && !out.empty())
                out += '_';
            gap = false;
            out += c;
        } else {
            gap = true;
        }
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
