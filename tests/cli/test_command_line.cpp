// How velorith-cli reads its arguments and lays out its help (CommandLine),
// on its own: the rules scripts that call the program rely on.

#include "cli/command_line.h"
#include "test_rows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace velorith;
using velorith::test::RowName;

namespace {

CommandLine Parser()
{
    return CommandLine({
        {{"h", "help"}, "Displays help."},
        {{"v", "version"}, "Displays the version."},
        {{"number"}, "The number alone."},
        {{"data"}, "Where the texts are.", "DIR"},
    });
}

struct ParseRow : test::NamedRow {
    std::vector<std::string> arguments;
    std::string error;                   // empty: the arguments are right
    std::vector<std::string> set;        // options given
    std::string data;                    // --data's value
    std::vector<std::string> positional; // the rest
};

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
    {"no abbreviations", {"--num"}, "Unknown option 'num'.", {}, "", {}},
    {"case counts", {"--NUMBER"}, "Unknown option 'NUMBER'.", {}, "", {}},
    {"long name after one dash", {"-help"}, "Unknown options: e, l, p.", {"help"}, "", {}},
    {"one letter after two dashes", {"--h"}, "", {"help"}, "", {}},
    {"three dashes", {"---number"}, "Unknown option '-number'.", {}, "", {}},
    {"empty long name", {"--=x"}, "Unknown option ''.", {}, "", {}},
    {"Cyrillic letter", {"-ё"}, "Unknown option 'ё'.", {}, "", {}},
    {"letter past U+FFFF", {"-😀"}, "Unknown options: ?, ?.", {}, "", {}},
    {"missing value", {"a", "--data"}, "Missing value after '--data'.", {"data"}, "", {"a"}},
    {"unwanted value", {"--number=1"}, "Unexpected value after '--number'.", {"number"}, "", {}},
    {"unwanted value of a letter", {"-vh=1"}, "Unexpected value after '-vh'.", {"help", "version"}, "", {}},
    {"= after an unknown letter", {"-x=y"}, "Unknown options: x, =, y.", {}, "", {}},
    {"a value error is said before unknown options", {"--frob", "--number=1"}, "Unexpected value after '--number'.",
     {"number"}, "", {}},
    {"the last value error is said", {"--number=1", "--data"}, "Missing value after '--data'.", {"number", "data"}, "",
     {}},
};

class Parsing : public testing::TestWithParam<ParseRow> {};

TEST_P(Parsing, ReadsTheArguments)
{
    const ParseRow &row = GetParam();
    CommandLine parser = Parser();
    EXPECT_EQ(parser.Parse(row.arguments), row.error.empty());
    EXPECT_EQ(parser.Error(), row.error);
    for (const std::string name : {"help", "version", "number", "data"})
        EXPECT_EQ(parser.IsSet(name), std::find(row.set.begin(), row.set.end(), name) != row.set.end()) << name;
    EXPECT_EQ(parser.Value("data"), row.data);
    EXPECT_EQ(parser.Positional(), row.positional);
}

INSTANTIATE_TEST_SUITE_P(Arguments, Parsing, testing::ValuesIn(kParseRows), RowName());

TEST(Parsing, StartsAfreshEachTime)
{
    CommandLine parser = Parser();
    EXPECT_FALSE(parser.Parse({"--frob", "--data", "/x", "a"}));
    EXPECT_TRUE(parser.Parse({"b"}));
    EXPECT_EQ(parser.Error(), "");
    EXPECT_FALSE(parser.IsSet("data"));
    EXPECT_EQ(parser.Value("data"), "");
    EXPECT_EQ(parser.Positional(), std::vector<std::string>{"b"});
}

// An option is set by any of its names, and asked for by any.
TEST(Parsing, NamesOfOneOptionAreOne)
{
    CommandLine parser = Parser();
    ASSERT_TRUE(parser.Parse({"-h", "--version"}));
    EXPECT_TRUE(parser.IsSet("h"));
    EXPECT_TRUE(parser.IsSet("help"));
    EXPECT_TRUE(parser.IsSet("v"));
    EXPECT_TRUE(parser.IsSet("version"));
}

TEST(Parsing, UnknownNamesAreNotSet)
{
    CommandLine parser = Parser();
    EXPECT_FALSE(parser.Parse({"--frob"}));
    EXPECT_FALSE(parser.IsSet("frob"));
    EXPECT_EQ(parser.Value("frob"), "");
}

TEST(Help, LaysOutTwoColumns)
{
    EXPECT_EQ(Parser().HelpText("prog", "Does things.\n\nWell.", {{"FIRST", "The first."}, {"SECOND", "The second."}}),
              "Usage: prog [options] FIRST SECOND\n"
              "Does things.\n"
              "\n"
              "Well.\n"
              "\n"
              "Options:\n"
              "  -h, --help     Displays help.\n"
              "  -v, --version  Displays the version.\n"
              "  --number       The number alone.\n"
              "  --data <DIR>   Where the texts are.\n"
              "\n"
              "Arguments:\n"
              "  FIRST          The first.\n"
              "  SECOND         The second.\n");
}

TEST(Help, WithoutOptionsOrArguments)
{
    EXPECT_EQ(CommandLine({}).HelpText("prog", "", {}), "Usage: prog\n\n");
    EXPECT_EQ(CommandLine({}).HelpText("prog", "", {{"NAME", "A name."}}),
              "Usage: prog NAME\n\nArguments:\n  NAME  A name.\n");
}

// Descriptions are wrapped at spaces to fit 79 columns; a line break of
// their own starts a new line; a word longer than a line is cut.
TEST(Help, WrapsDescriptions)
{
    const CommandLine parser({
        {{"wrap"},
         "Read the texts from DIR/gstxt instead of the data folder. Not with --number or --explain, which print "
         "no text."},
        {{"break"}, "One.\nTwo."},
        {{"exact"}, "aaaaaaaaa aaaaaaaaa aaaaaaaaa aaaaaaaaa aaaaaaaaa aaaaaaaaa aaaaaaaa b"},
    });
    const std::string help = parser.HelpText("p", "", {});
    EXPECT_EQ(help, "Usage: p [options]\n"
                    "\n"
                    "Options:\n"
                    "  --wrap   Read the texts from DIR/gstxt instead of the data folder. Not with\n"
                    "           --number or --explain, which print no text.\n"
                    "  --break  One.\n"
                    "           Two.\n"
                    "  --exact  aaaaaaaaa aaaaaaaaa aaaaaaaaa aaaaaaaaa aaaaaaaaa aaaaaaaaa aaaaaaaa\n"
                    "           b\n");
}

TEST(Help, CutsWordsLongerThanALine)
{
    const std::string word(75, 'x');
    const CommandLine parser(std::vector<CommandLineOption>{{{"long"}, word}});
    EXPECT_EQ(parser.HelpText("p", "", {}), "Usage: p [options]\n\nOptions:\n  --long  " + word.substr(0, 69) + "\n"
                                                "          " + word.substr(69) + "\n");
}

TEST(Help, CountsCharactersNotBytes)
{
    const CommandLine parser(std::vector<CommandLineOption>{
        {{"ru"}, "ёёёёёёёёё ёёёёёёёёё ёёёёёёёёё ёёёёёёёёё ёёёёёёёёё ёёёёёёёёё ёёёёёёё жжж"}});
    EXPECT_EQ(parser.HelpText("p", "", {}), "Usage: p [options]\n\nOptions:\n"
                                            "  --ru  ёёёёёёёёё ёёёёёёёёё ёёёёёёёёё ёёёёёёёёё ёёёёёёёёё ёёёёёёёёё ёёёёёёё жжж\n");
}

} // namespace
