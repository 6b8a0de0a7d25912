#include "command_line.h"

#include "text/cp1251.h"

#include <algorithm>
#include <iterator>

namespace velorith {

namespace {

// Characters, not bytes: a UTF-8 continuation byte starts none.
std::size_t Width(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }));
}

// The bytes of the first `characters` characters of `text`.
std::size_t Prefix(std::string_view text, std::size_t characters)
{
    std::size_t i = 0;
    for (std::size_t n = 0; i < text.size() && n < characters; ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u)
            ++i;
    }
    return i;
}

// `text` in lines of at most `width` characters, broken at spaces and at
// its own line ends; a word longer than a line is cut.
std::vector<std::string_view> Wrap(std::string_view text, std::size_t width)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view paragraph = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        do {
            const std::size_t fits = Prefix(paragraph, width);
            std::size_t cut = fits;
            std::size_t next = fits;
            if (fits < paragraph.size()) {
                const std::size_t space = paragraph.rfind(' ', fits);
                if (space != std::string_view::npos && space > 0) {
                    cut = space;
                    next = space + 1;
                }
            }
            lines.push_back(paragraph.substr(0, cut));
            paragraph.remove_prefix(next);
        } while (!paragraph.empty());
    }
    return lines;
}

// One entry of the help's two columns: the names, padded to `width`, then
// the description wrapped beside them.
std::string Entry(std::string_view names, std::size_t width, std::string_view description)
{
    constexpr std::size_t kLine = 79;
    const std::string_view indent = "  ";
    const std::size_t room = kLine - (indent.size() + width + 1);
    std::string text;
    // Names longer than their column go on in it, line by line.
    const auto nextNames = [&] {
        const std::string_view part = names.substr(0, Prefix(names, width));
        names.remove_prefix(part.size());
        return part;
    };
    for (const std::string_view line : Wrap(description, room)) {
        const std::string_view part = nextNames();
        text.append(indent).append(part).append(width - Width(part), ' ').append(" ").append(line).append("\n");
    }
    while (!names.empty())
        text.append(indent).append(nextNames()).append("\n");
    return text;
}

} // namespace

CommandLine::CommandLine(std::vector<CommandLineOption> options)
    : m_options(std::move(options))
    , m_values(m_options.size())
{
}

const CommandLineOption *CommandLine::Find(std::string_view name) const
{
    for (const CommandLineOption &option : m_options) {
        if (std::find(option.names.begin(), option.names.end(), name) != option.names.end())
            return &option;
    }
    return nullptr;
}

bool CommandLine::Found(const std::string &name)
{
    if (Find(name) == nullptr) {
        m_unknown.push_back(name);
        return false;
    }
    m_found.push_back(name);
    return true;
}

bool CommandLine::ReadValue(const std::string &name, const std::string &argument,
                            std::vector<std::string>::const_iterator &next,
                            std::vector<std::string>::const_iterator end)
{
    const CommandLineOption *option = Find(name);
    if (option == nullptr)
        return true;
    std::vector<std::string> &values = m_values[static_cast<std::size_t>(option - m_options.data())];
    const std::size_t assign = argument.find('=');
    if (!option->valueName.empty()) {
        if (assign != std::string::npos) {
            values.push_back(argument.substr(assign + 1));
        } else if (std::next(next) != end) {
            values.push_back(*++next);
        } else {
            m_valueError = "Missing value after '" + argument + "'.";
            return false;
        }
    } else if (assign != std::string::npos) {
        m_valueError = "Unexpected value after '" + argument.substr(0, assign) + "'.";
        return false;
    }
    return true;
}

bool CommandLine::Parse(const std::vector<std::string> &arguments)
{
    m_found.clear();
    m_unknown.clear();
    m_values.assign(m_options.size(), {});
    m_positional.clear();
    m_valueError.clear();
    bool ok = true;
    bool positionalOnly = false;
    for (auto it = arguments.begin(); it != arguments.end(); ++it) {
        const std::string &argument = *it;
        if (positionalOnly || argument.size() < 2 || argument[0] != '-') {
            m_positional.push_back(argument);
            continue;
        }
        if (argument[1] == '-') {
            if (argument.size() == 2) {
                positionalOnly = true;
                continue;
            }
            const std::size_t assign = argument.find('=', 2);
            const std::string name = argument.substr(2, assign == std::string::npos ? assign : assign - 2);
            if (!Found(name) || !ReadValue(name, argument, it, arguments.end()))
                ok = false;
            continue;
        }
        // Single letters after one dash. A letter that takes a value takes
        // the rest of the argument, else the next one; '=' after one that
        // takes none is an error.
        std::string name;
        bool valueFound = false;
        for (std::size_t pos = 1; pos < argument.size();) {
            char32_t codePoint = 0;
            const std::size_t length = ReadUtf8(std::string_view(argument).substr(pos), codePoint);
            name = argument.substr(pos, length);
            pos += length;
            if (codePoint > 0xFFFF) {
                // Qt's parser took the argument letter by UTF-16 unit: a
                // character past U+FFFF was two unknown options, each said
                // as '?'.
                m_unknown.insert(m_unknown.end(), 2, "?");
                name.clear();
                ok = false;
                continue;
            }
            if (!Found(name)) {
                ok = false;
                continue;
            }
            const CommandLineOption &option = *Find(name);
            if (!option.valueName.empty()) {
                if (pos < argument.size()) {
                    if (argument[pos] == '=')
                        ++pos;
                    m_values[static_cast<std::size_t>(&option - m_options.data())].push_back(argument.substr(pos));
                    valueFound = true;
                }
                break;
            }
            if (pos < argument.size() && argument[pos] == '=')
                break;
        }
        if (!valueFound && !ReadValue(name, argument, it, arguments.end()))
            ok = false;
    }
    return ok;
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
    const CommandLineOption *option = Find(name);
    return option != nullptr && std::any_of(m_found.begin(), m_found.end(), [option](const std::string &found) {
               return std::find(option->names.begin(), option->names.end(), found) != option->names.end();
           });
}

std::string CommandLine::Value(std::string_view name) const
{
    const CommandLineOption *option = Find(name);
    if (option == nullptr)
        return {};
    const std::vector<std::string> &values = m_values[static_cast<std::size_t>(option - m_options.data())];
    return values.empty() ? std::string() : values.back();
}

std::string CommandLine::HelpText(std::string_view program, std::string_view description,
                                  const std::vector<PositionalArgument> &arguments) const
{
    std::string text = "Usage: ";
    text += program;
    if (!m_options.empty())
        text += " [options]";
    for (const PositionalArgument &argument : arguments)
        text.append(" ").append(argument.name);
    text += '\n';
    if (!description.empty())
        text.append(description).append("\n");
    text += '\n';

    std::vector<std::string> names;
    std::size_t width = 0;
    for (const CommandLineOption &option : m_options) {
        std::string column;
        for (const std::string_view name : option.names)
            column.append(column.empty() ? "" : ", ").append(Width(name) == 1 ? "-" : "--").append(name);
        if (!option.valueName.empty())
            column.append(" <").append(option.valueName).append(">");
        width = std::max(width, Width(column));
        names.push_back(std::move(column));
    }
    for (const PositionalArgument &argument : arguments)
        width = std::max(width, Width(argument.name));
    // One space past the longest name, at most 50 wide.
    width = std::min<std::size_t>(50, width + 1);

    if (!m_options.empty())
        text += "Options:\n";
    for (std::size_t i = 0; i < m_options.size(); ++i)
        text += Entry(names[i], width, m_options[i].description);
    if (!arguments.empty()) {
        if (!m_options.empty())
            text += '\n';
        text += "Arguments:\n";
        for (const PositionalArgument &argument : arguments)
            text += Entry(argument.name, width, argument.description);
    }
    return text;
}

} // namespace velorith
