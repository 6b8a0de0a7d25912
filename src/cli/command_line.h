#pragma once
// How velorith-cli reads its arguments: glibc's getopt_long, the Unix
// convention for them, with the program's own messages.
//
//   --name, --name=VALUE   a long option, or any beginning of its name that
//                          fits no other option (--num); one that takes a
//                          value and has no '=' takes the next argument,
//                          whatever it is
//   -abc                   single-letter options, one after the other
//   -                      a positional argument, as is everything after --
// Options may stand after the positional arguments, whatever
// POSIXLY_CORRECT says. An option given twice is set; its last value counts.
// Arguments are UTF-8. getopt_long keeps its state in globals: one parse at
// a time.

#include <string>
#include <string_view>
#include <vector>

namespace velorith {

struct CommandLineOption {
    // One letter (ASCII) is written -x; a longer name --name.
    std::vector<std::string_view> names;
    bool takesValue = false;
};

class CommandLine {
public:
    explicit CommandLine(std::vector<CommandLineOption> options);

    // Reads the arguments, the program's name not among them. False on
    // wrong usage, said by Error().
    bool Parse(const std::vector<std::string> &arguments);

    // What was wrong: a value missing or not wanted ("Missing value after
    // '--data'.", the last one found), else the unknown options ("Unknown
    // option 'x'.", "Unknown options: x, y."); a long name that begins more
    // than one option is unknown too.
    std::string Error() const;

    // Whether the option with this name, or another of its names, was given.
    bool IsSet(std::string_view name) const;
    // Its last value; empty when it was not given.
    std::string Value(std::string_view name) const;
    const std::vector<std::string> &Positional() const { return m_positional; }

private:
    // The option's place in m_options, or m_options.size() for none.
    std::size_t Find(std::string_view name) const;
    // Notes the option at `index` as given, with `value` when it takes one.
    void Given(std::size_t index, const char *value);

    std::vector<CommandLineOption> m_options;
    // Per option of m_options: whether it was given, and its last value.
    std::vector<bool> m_set;
    std::vector<std::string> m_values;
    std::vector<std::string> m_unknown;
    std::vector<std::string> m_positional;
    std::string m_valueError;
};

} // namespace velorith
