// How velorith-cli reads its arguments (CommandLine), on its own: the rules
// scripts that call the program rely on.

#include "cli/command_line.h"
#include "test_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace velorith;
using velorith::test::RowName;

namespace {

// The option set that most tests here parse against: two switches with a letter and a long name,
// one switch with a long name alone, and one option whose true marks it as taking a value. Each
// call builds a new parser, so no test starts with what another one parsed.
CommandLine Parser()
{
    return CommandLine({
        {{"h", "help"}},
        {{"v", "version"}},
        {{"number"}},
        {{"d", "data"}, true},
    });
}

// What one argument list must lead to. Failing rows fill in the other fields too, because options
// and names that were understood are still reported when Parse fails.
struct ParseRow : test::NamedRow {
    std::vector<std::string> arguments;
    std::string error;                   // empty: the arguments are right
    // Long names, in no particular order, since each is only searched for. A letter put here would
    // go unnoticed, as the test asks for the four long names.
    std::vector<std::string> set;        // options given
    // Empty both when --data is absent and when it is given as "--data="; the set field tells the
    // two apart.
    std::string data;                    // --data's value
    std::vector<std::string> positional; // the rest
};

// Letters after one dash are read one by one as whole characters: "-a😀vб" sets version from v and
// lists a, 😀 and б as unknown, in the order typed. A letter that takes a value uses up the rest of
// its group, so "-d/x" gives "/x"; in "-vd" nothing is left and no argument follows, so the error
// quotes the whole group. A long option without "=" takes the next argument even if it is "--",
// which then no longer ends the options. One message is reported at a time.
const ParseRow kParseRows[] = {
    {"nothing", {}, "", {}, "", {}},
    {"names", {"Анна", "Иванова"}, "", {}, "", {"Анна", "Иванова"}},
    {"long option", {"--number", "a"}, "", {"number"}, "", {"a"}},
    {"options after names", {"a", "b", "--number"}, "", {"number"}, "", {"a", "b"}},
    {"given twice", {"--number", "--number"}, "", {"number"}, "", {}},
    {"short option", {"-h"}, "", {"help"}, "", {}},
    {"short options together", {"-hv"}, "", {"help", "version"}, "", {}},
    {"value after =", {"--data=/x"}, "", {"data"}, "/x", {}},
    {"value with =", {"--data=a=b"}, "", {"data"}, "a=b", {}},
    {"empty value after =", {"--data="}, "", {"data"}, "", {}},
    {"value as the next argument", {"--data", "/x", "a"}, "", {"data"}, "/x", {"a"}},
    {"the next argument whatever it is", {"--data", "--number"}, "", {"data"}, "--number", {}},
    {"the last value counts", {"--data", "/x", "--data=/y"}, "", {"data"}, "/y", {}},
    {"single dash is a name", {"-", "a"}, "", {}, "", {"-", "a"}},
    {"double dash ends the options", {"--", "--number", "-h"}, "", {}, "", {"--number", "-h"}},
    {"double dash as a value", {"--data", "--", "--number"}, "", {"data", "number"}, "--", {}},
    {"unknown long option", {"--frobnicate", "a"}, "Unknown option 'frobnicate'.", {}, "", {"a"}},
    {"unknown options listed", {"-x", "--y", "-z"}, "Unknown options: x, y, z.", {}, "", {}},
    {"abbreviation", {"--num"}, "", {"number"}, "", {}},
    {"abbreviation with a value", {"--da=/x", "--d", "/y"}, "", {"data"}, "/y", {}},
    {"case counts", {"--NUMBER"}, "Unknown option 'NUMBER'.", {}, "", {}},
    {"long name after one dash", {"-help"}, "Unknown options: e, l, p.", {"help"}, "", {}},
    {"one letter after two dashes", {"--h"}, "", {"help"}, "", {}},
    {"three dashes", {"---number"}, "Unknown option '-number'.", {}, "", {}},
    {"empty long name", {"--=x"}, "Unknown option ''.", {}, "", {}},
    {"Cyrillic letter", {"-ё"}, "Unknown option 'ё'.", {}, "", {}},
    {"letter past U+FFFF", {"-😀"}, "Unknown option '😀'.", {}, "", {}},
    {"letters past U+FFFF among others", {"-a😀vб"}, "Unknown options: a, 😀, б.", {"version"}, "", {}},
    {"value of a letter", {"-d/x"}, "", {"data"}, "/x", {}},
    {"value of a letter as the next argument", {"-vd", "/x"}, "", {"version", "data"}, "/x", {}},
    {"missing value of a letter", {"-vd"}, "Missing value after '-vd'.", {"version", "data"}, "", {}},
    {"missing value", {"a", "--data"}, "Missing value after '--data'.", {"data"}, "", {"a"}},
    {"unwanted value", {"--number=1"}, "Unexpected value after '--number'.", {"number"}, "", {}},
    {"unwanted value of a letter", {"-vh=1"}, "Unexpected value after '-vh'.", {"help", "version"}, "", {}},
    {"= after an unknown letter", {"-x=y"}, "Unknown options: x, =, y.", {}, "", {}},
    {"a value error is said before unknown options", {"--frob", "--number=1"}, "Unexpected value after '--number'.",
     {"number"}, "", {}},
    {"the last value error is said", {"--number=1", "--data"}, "Missing value after '--data'.", {"number", "data"}, "",
     {}},
};

// Reported under the name Arguments/Parsing once instantiated, so the plain tests below that are
// also named Parsing form a suite of their own.
class Parsing : public testing::TestWithParam<ParseRow> {};

TEST_P(Parsing, ReadsTheArguments)
{
    const ParseRow &row = GetParam();
    CommandLine parser = Parser();
    // Parse's result and the error text must agree: true exactly when the error is empty.
    EXPECT_EQ(parser.Parse(row.arguments), row.error.empty());
    EXPECT_EQ(parser.Error(), row.error);
    // All four options are asked for in every row, so one that is set without being given fails as
    // well as one that is missed.
    for (const std::string name : {"help", "version", "number", "data"})
        EXPECT_EQ(parser.IsSet(name), std::find(row.set.begin(), row.set.end(), name) != row.set.end()) << name;
    EXPECT_EQ(parser.Value("data"), row.data);
    // Compared as a whole, so the names must also keep the order they were typed in.
    EXPECT_EQ(parser.Positional(), row.positional);
}

INSTANTIATE_TEST_SUITE_P(Arguments, Parsing, testing::ValuesIn(kParseRows), RowName());

TEST(Parsing, StartsAfreshEachTime)
{
    CommandLine parser = Parser();
    // Leaves an error, a set option, a value and a name behind, so that the second Parse has
    // something of each kind to clear.
    EXPECT_FALSE(parser.Parse({"--frob", "--data", "/x", "a"}));
    EXPECT_TRUE(parser.Parse({"b"}));
    EXPECT_EQ(parser.Error(), "");
    EXPECT_FALSE(parser.IsSet("data"));
    EXPECT_EQ(parser.Value("data"), "");
    // A name kept from the first call would make this "a", "b".
    EXPECT_EQ(parser.Positional(), std::vector<std::string>{"b"});
}

// An option is set by any of its names, and asked for by any.
TEST(Parsing, NamesOfOneOptionAreOne)
{
    CommandLine parser = Parser();
    // One option is given by its letter and the other by its long name, so the checks below cross
    // over in both directions.
    ASSERT_TRUE(parser.Parse({"-h", "--version"}));
    EXPECT_TRUE(parser.IsSet("h"));
    EXPECT_TRUE(parser.IsSet("help"));
    EXPECT_TRUE(parser.IsSet("v"));
    EXPECT_TRUE(parser.IsSet("version"));
}

// Asking for a name the parser was not built with gives false and an empty value, even right after
// that name was typed.
TEST(Parsing, UnknownNamesAreNotSet)
{
    CommandLine parser = Parser();
    EXPECT_FALSE(parser.Parse({"--frob"}));
    EXPECT_FALSE(parser.IsSet("frob"));
    EXPECT_EQ(parser.Value("frob"), "");
}

// Getopt's GNU default stops at the first name when POSIXLY_CORRECT is set;
// the program's options stand after the names all the same.
TEST(Parsing, OptionsAfterNamesWhateverTheEnvironment)
{
    // If the variable could not be set, the test would pass without proving anything, so it stops
    // here.
    ASSERT_EQ(setenv("POSIXLY_CORRECT", "1", 1), 0);
    CommandLine parser = Parser();
    // The result is kept so that the variable can be removed before the checks, and later tests in
    // this process run without it.
    const bool parsed = parser.Parse({"a", "--number", "b"});
    unsetenv("POSIXLY_CORRECT");
    EXPECT_TRUE(parsed);
    EXPECT_TRUE(parser.IsSet("number"));
    EXPECT_EQ(parser.Positional(), (std::vector<std::string>{"a", "b"}));
}

// A beginning shared by two options names neither; a longer one that fits
// one alone names it.
TEST(Parsing, AmbiguousAbbreviationIsUnknown)
{
    // The two names part at the fourth letter: "num" begins both, while "nume" begins numeral
    // alone.
    CommandLine parser({{{"number"}}, {{"numeral"}}});
    EXPECT_FALSE(parser.Parse({"--num"}));
    EXPECT_EQ(parser.Error(), "Unknown option 'num'.");
    EXPECT_FALSE(parser.IsSet("number"));
    EXPECT_FALSE(parser.IsSet("numeral"));
    // The same parser is used again, so the failed call before must not affect this one.
    EXPECT_TRUE(parser.Parse({"--nume"}));
    EXPECT_TRUE(parser.IsSet("numeral"));
}

// Two names of one option share their beginnings without being ambiguous.
TEST(Parsing, AbbreviationOfTwoNamesOfOneOption)
{
    // "hel" begins both help and help-all, but they belong to one option, so there is nothing to
    // choose between.
    CommandLine parser({{{"help", "help-all"}}, {{"version"}}});
    EXPECT_TRUE(parser.Parse({"--hel"}));
    EXPECT_TRUE(parser.IsSet("help-all"));
}

} // namespace
