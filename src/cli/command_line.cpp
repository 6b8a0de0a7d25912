#include "command_line.h"

#include "text/cp1251.h"

#include <getopt.h>

#include <algorithm>

namespace velorith {

namespace {

// getopt_long answers a letter with the letter itself; a long option with
// this plus the option's place, past every byte, so that the two never meet.
constexpr int kLongCode = 0x100;

} // namespace

CommandLine::CommandLine(std::vector<CommandLineOption> options)
    : m_options(std::move(options))
{
}

std::size_t CommandLine::Find(std::string_view name) const
{
    const auto found = std::find_if(m_options.begin(), m_options.end(), [name](const CommandLineOption &option) {
        return std::find(option.names.begin(), option.names.end(), name) != option.names.end();
    });
    return static_cast<std::size_t>(found - m_options.begin());
}

void CommandLine::Given(std::size_t index, const char *value)
{
    if (index >= m_options.size())
        return;
    m_set[index] = true;
    if (m_options[index].takesValue && value != nullptr)
        m_values[index] = value;
}

bool CommandLine::Parse(const std::vector<std::string> &arguments)
{
    m_set.assign(m_options.size(), false);
    m_values.assign(m_options.size(), {});
    m_unknown.clear();
    m_positional.clear();
    m_valueError.clear();

    // '-': the arguments are read in their order, names handed back as
    // they come (so options may follow them, POSIXLY_CORRECT or not); ':':
    // a missing value is told apart from an unknown option.
    std::string letters = "-:";
    // The long names, with the option each belongs to.
    std::vector<std::pair<std::string, std::size_t>> longNames;
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        for (const std::string_view name : m_options[i].names) {
            if (name.size() == 1)
                letters.append(name).append(m_options[i].takesValue ? ":" : "");
            else
                longNames.emplace_back(name, i);
        }
    }
    std::vector<option> longOptions;
    for (const auto &[name, index] : longNames) {
        longOptions.push_back({name.c_str(), m_options[index].takesValue ? required_argument : no_argument, nullptr,
                               kLongCode + static_cast<int>(index)});
    }
    longOptions.push_back({});

    // The program's name first, as getopt_long expects; its name matters
    // not, as it prints nothing.
    std::vector<std::string> words{"velorith-cli"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    opterr = 0;
    // 0 rather than 1: glibc starts afresh, whatever an earlier parse left.
    optind = 0;
    // The option getopt_long's code names: a long option's, or a letter.
    const auto optionOf = [this](int named) {
        return named >= kLongCode ? static_cast<std::size_t>(named - kLongCode)
                                  : Find(std::string(1, static_cast<char>(named)));
    };
    // getopt_long reads letters byte by byte. Where the last one stood: the
    // argument and the byte; bytes before `skipTo` in it are passed over, the
    // rest of a character, or of a value, already said.
    int letterArgument = 0;
    std::size_t letterAt = 0;
    std::size_t skipTo = 0;
    for (;;) {
        // The argument getopt_long reads now is the one optind names.
        const int at = std::max(optind, 1);
        const int code = getopt_long(argc, argv.data(), letters.c_str(), longOptions.data(), nullptr);
        if (code == -1)
            break;
        if (code == 1) {
            m_positional.emplace_back(optarg);
            continue;
        }
        const std::string &argument = words[static_cast<std::size_t>(at)];
        if (code >= kLongCode) {
            Given(optionOf(code), optarg);
            continue;
        }
        const bool isLong = argument.starts_with("--");
        if (!isLong) {
            if (at != letterArgument) {
                letterArgument = at;
                letterAt = 0;
                skipTo = 0;
            }
            if (++letterAt < skipTo)
                continue;
        }
        if (code == ':') {
            Given(optionOf(optopt), nullptr);
            m_valueError = "Missing value after '" + argument + "'.";
        } else if (code == '?' && isLong && optopt >= kLongCode) {
            Given(optionOf(optopt), nullptr);
            m_valueError = "Unexpected value after '" + argument.substr(0, argument.find('=')) + "'.";
        } else if (code == '?' && isLong) {
            m_unknown.push_back(argument.substr(2, argument.find('=', 2) - 2));
        } else if (code == '?' && argument[letterAt] == '=' && optionOf(argument[letterAt - 1]) < m_options.size()) {
            // '=' after a letter that takes no value: a value it does not want.
            m_valueError = "Unexpected value after '" + argument.substr(0, letterAt) + "'.";
            skipTo = argument.size();
        } else if (code == '?') {
            // One unknown character, however many bytes it takes.
            char32_t codePoint = 0;
            const std::size_t length = ReadUtf8(std::string_view(argument).substr(letterAt), codePoint);
            m_unknown.push_back(argument.substr(letterAt, length));
            skipTo = letterAt + length;
        } else {
            Given(optionOf(code), optarg);
        }
    }
    for (int i = optind; i < argc; ++i)
        m_positional.push_back(words[static_cast<std::size_t>(i)]);
    return m_valueError.empty() && m_unknown.empty();
}

std::string CommandLine::Error() const
{
    if (!m_valueError.empty())
        return m_valueError;
    if (m_unknown.size() == 1)
        return "Unknown option '" + m_unknown.front() + "'.";
    if (m_unknown.empty())
        return {};
    std::string list;
    for (const std::string &name : m_unknown)
        list += (list.empty() ? "" : ", ") + name;
    return "Unknown options: " + list + ".";
}

bool CommandLine::IsSet(std::string_view name) const
{
    const std::size_t index = Find(name);
    return index < m_set.size() && m_set[index];
}

std::string CommandLine::Value(std::string_view name) const
{
    const std::size_t index = Find(name);
    return index < m_values.size() ? m_values[index] : std::string();
}

} // namespace velorith
