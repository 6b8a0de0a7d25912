#pragma once
// How velorith-cli reads its arguments and lays out its help: the rules it
// has had from the start, when Qt's command-line parser read them, kept as
// they were so that no script that calls it, and no manual page made from
// its --help, sees a change.
//
//   --name, --name=VALUE   a long option; one that takes a value and has no
//                          '=' takes the next argument, whatever it is
//   -abc                   single-letter options, one after the other
//   -                      a positional argument, as is everything after --
// Options may stand after the positional arguments. An option given twice
// is set; its last value counts. Arguments are UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace velorith {

struct CommandLineOption {
    // One letter is written -x; a longer name --name.
    std::vector<std::string_view> names;
    std::string_view description;
    // Empty for an option that takes no value.
    std::string_view valueName = {};
};

struct PositionalArgument {
    std::string_view name;
    std::string_view description;
};

class CommandLine {
public:
    explicit CommandLine(std::vector<CommandLineOption> options);

    // Reads the arguments, the program's name not among them. False on
    // wrong usage, said by Error().
    bool Parse(const std::vector<std::string> &arguments);

    // What was wrong: a value missing or not wanted ("Missing value after
    // '--data'.", the last one found), else the unknown options ("Unknown
    // option 'x'.", "Unknown options: x, y.").
    std::string Error() const;

    // Whether the option with this name, or another of its names, was given.
    bool IsSet(std::string_view name) const;
    // Its last value; empty when it was not given.
    std::string Value(std::string_view name) const;
    const std::vector<std::string> &Positional() const { return m_positional; }

    // The help: a usage line, the description as it is, then the options and
    // the arguments in two columns, their descriptions wrapped to fit 79
    // columns.
    std::string HelpText(std::string_view program, std::string_view description,
                         const std::vector<PositionalArgument> &arguments) const;

private:
    const CommandLineOption *Find(std::string_view name) const;
    // Notes an option found on the command line; false when it is unknown.
    bool Found(const std::string &name);
    // Reads the value of `name` as given by `argument`, from after its '='
    // or else from the next argument; false on a value missing or unwanted.
    bool ReadValue(const std::string &name, const std::string &argument,
                   std::vector<std::string>::const_iterator &next,
                   std::vector<std::string>::const_iterator end);

    std::vector<CommandLineOption> m_options;
    std::vector<std::string> m_found;
    std::vector<std::string> m_unknown;
    // Per option of m_options, the values given.
    std::vector<std::vector<std::string>> m_values;
    std::vector<std::string> m_positional;
    std::string m_valueError;
};

} // namespace velorith
