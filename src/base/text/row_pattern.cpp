/*
 * Turns one line of loop notation into the lines it stands for, and cuts table rows into cells. A
 * scanner evaluates arithmetic while it reads, consuming its text from the front, so the next step
 * starts at whatever is left. Expansion reads a loop's header this way, then calls itself on the
 * rest of the line for each value, which is how loops nest. The innermost text has its braces
 * filled in. Cell splitting shares no code with this.
 */
#include "base/text/row_pattern.h"

#include <cctype>

namespace Orvel {
namespace {

using Variables = std::map<std::string, int64_t, std::less<>>;

/// Reads integer arithmetic off the front of a text.
class Scanner {
public:
    Scanner(std::string_view text, const Variables& variables) : rest(text), variables(variables) {}

    std::string_view Rest() const { return rest; }

    bool Accept(std::string_view token)
    {
        // Spaces are consumed even when the token does not match.
        SkipSpaces();
        if (!rest.starts_with(token))
            return false;
        rest.remove_prefix(token.size());
        return true;
    }

    void Expect(std::string_view token)
    {
        if (!Accept(token))
            throw RowPatternError(fmt::format("expected \"{}\" before \"{}\"", token, rest));
    }

    std::string Word()
    {
        SkipSpaces();
        // Stops at the first byte that is no letter or digit, so "1..3" gives "1", and an
        // underscore ends a name.
        size_t length = 0;
        while (length < rest.size() && std::isalnum(static_cast<unsigned char>(rest[length])))
            ++length;
        return std::string(std::exchange(rest, rest.substr(length)).substr(0, length));
    }

    // Works from left to right, so 10 - 2 - 3 is 5. Each product is read whole first, so 2 + 3 * 4
    // is 14.
    int64_t Sum()
    {
        int64_t value = Product();
        while (true) {
            if (Accept("+"))
                value += Product();
            else if (Accept("-"))
                value -= Product();
            else
                return value;
        }
    }

private:
    int64_t Product()
    {
        int64_t value = Factor();
        while (true) {
            if (Accept("*"))
                value *= Factor();
            else if (Accept("/"))
                value /= Divisor();
            else if (Accept("%"))
                value %= Divisor();
            else
                return value;
        }
    }

    int64_t Divisor()
    {
        const int64_t value = Factor();
        if (value == 0)
            throw RowPatternError("division by zero");
        return value;
    }

    int64_t Factor()
    {
        if (Accept("-"))
            return -Factor();
        if (Accept("(")) {
            const int64_t value = Sum();
            Expect(")");
            return value;
        }
        const std::string word = Word();
        if (const auto variable = variables.find(word); variable != variables.end())
            return variable->second;
        if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
            throw RowPatternError(fmt::format("\"{}\" is neither a number nor a variable", word));
        return std::stoll(word);
    }

    void SkipSpaces() { rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size())); }

    std::string_view rest;
    const Variables& variables;
};

std::string Substitute(std::string_view text, const Variables& variables)
{
    std::string result;
    for (size_t brace = 0; (brace = text.find('{')) != std::string_view::npos;) {
        result += text.substr(0, brace);
        Scanner scanner(text.substr(brace + 1), variables);
        const int64_t value = scanner.Sum();
        // Without a width the number takes the digits it needs; a width of 3 writes 5 as "005".
        const int64_t width = scanner.Accept(":") ? scanner.Sum() : 1;
        scanner.Expect("}");
        result += fmt::format("{:0{}}", value, width);
        text = scanner.Rest();
    }
    return result += text;
}

void Expand(std::string_view line, const Variables& variables, std::vector<std::string>& lines)
{
    Scanner scanner(line, variables);
    if (!scanner.Accept("for ")) {
        // Outside a loop the line is copied as it is, with its braces and leading spaces.
        lines.push_back(variables.empty() ? std::string(line) : Substitute(scanner.Rest(), variables));
        return;
    }

    const std::string name = scanner.Word();
    scanner.Expect("in");
    const int64_t first = scanner.Sum();
    scanner.Expect("..");
    const int64_t last = scanner.Sum();
    scanner.Expect(":");

    // A copy, so that an inner loop can use the outer variables in its bounds, or reuse a name
    // without disturbing the outer counter. Both bounds are included, and a first value above the
    // last gives no lines.
    Variables inner = variables;
    for (inner[name] = first; inner[name] <= last; ++inner[name])
        Expand(scanner.Rest(), inner, lines);
}

} // namespace

std::vector<std::string> ExpandRowPattern(std::string_view line)
{
    std::vector<std::string> lines;
    Expand(line, {}, lines);
    return lines;
}

std::vector<std::string_view> SplitTableCells(std::string_view line)
{
    const auto withoutSpaces = [](std::string_view text) {
        text.remove_prefix(std::min(text.find_first_not_of(" \t\r"), text.size()));
        return text.substr(0, text.find_last_not_of(" \t\r") + 1);
    };
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        // The step past the end closes the last cell, so an empty line has one empty cell. The
        // backslash before a "|" stays in the cell.
        if (i == line.size() || (line[i] == '|' && (i == 0 || line[i - 1] != '\\'))) {
            cells.push_back(withoutSpaces(line.substr(start, i - start)));
            start = i + 1;
        }
    }
    return cells;
}

} // namespace Orvel
