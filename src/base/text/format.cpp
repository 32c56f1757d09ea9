/*
 * Turns values into text by a pattern, at two levels. `FormatWith` walks a composite pattern,
 * copies plain text and hands what stands between braces to `FormatPlaceholder`, which picks the
 * argument, has it write itself and pads the result. Numbers arrive in `FormatInteger` or
 * `FormatReal`, which settle a few cases themselves, and otherwise reduce the value to decimal
 * digits and leave the layout to `ApplyNumberPattern`. A malformed pattern raises `FormatError`,
 * and nothing is kept between calls.
 */
#include "base/text/format.h"

#include "base/numbers/numeric.h"
#include "base/text/number_pattern.h"
#include "base/text/text.h"

namespace Orvel {
namespace {

template <class Integer>
std::string FormatInteger(Integer value, std::string_view pattern)
{
    std::string plain = std::to_string(value);
    if (pattern.empty())
        return plain;

    const StandardNumberPattern standard(pattern);
    if (standard.letter == 'D') {
        // The zeros go between the sign and the digits, and the sign does not count: -5 by "D3" is
        // "-005".
        const size_t signLength = plain.starts_with('-') ? 1 : 0;
        return plain.substr(0, signLength) + PadLeft(plain.substr(signLength), standard.precision, '0');
    }
    if (standard.letter == 'X') {
        // Made unsigned at the same width, a negative number shows its two's complement: an
        // int32_t of -1 is "FFFFFFFF" by "X".
        const std::string hex = fmt::format("{:x}", static_cast<std::make_unsigned_t<Integer>>(value));
        return PadLeft(standard.lowerCase ? hex : ToUpper(hex), standard.precision, '0');
    }
    return ApplyNumberPattern(DecimalDigits(plain), pattern, std::numeric_limits<Integer>::digits10 + 1);
}

template <class Real>
std::string FormatReal(Real value, std::string_view pattern, int precision)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";

    const StandardNumberPattern standard(pattern);
    const bool wantsEveryDigit = standard.letter == 'R' || (standard.letter == 'G' && standard.precision > precision);
    // Cutting to the type's precision first hides binary noise: the double 2.675 is stored
    // slightly below that, becomes 2.67500000000000 here, and so "F2" gives "2.68".
    const std::string digits =
        wantsEveryDigit ? fmt::format("{}", value) : fmt::format("{:.{}e}", value, precision - 1);
    return ApplyNumberPattern(DecimalDigits(digits), pattern, precision);
}

/// "|gift|gifts": the first word for a count of one, the second for any other.
std::string CountedWord(const FormatArgument& count, std::string_view pattern)
{
    const size_t bar = pattern.find('|', 1);
    if (bar == std::string_view::npos || pattern.find('|', bar + 1) != std::string_view::npos)
        throw FormatError(fmt::format("\"{}\" does not give one word for one and one for more.", pattern));
    // The count is compared as text, so a double of 1.0, written "1", takes the first word too,
    // and -1 takes the second.
    return std::string(count.ToString() == "1" ? pattern.substr(1, bar - 1) : pattern.substr(bar + 1));
}

/// What stands between the braces of "{0,-8:N0}".
std::string FormatPlaceholder(std::string_view placeholder, std::span<const FormatArgument> arguments)
{
    constexpr int WidestField = 1'000'000;
    // The first colon divides, so in "0:HH:mm" the pattern is "HH:mm".
    const size_t colon = placeholder.find(':');
    const std::string_view head = placeholder.substr(0, colon);
    const size_t comma = head.find(',');
    const auto index = TryParseInt(head.substr(0, comma));
    const auto width = comma == std::string_view::npos ? 0 : TryParseInt(head.substr(comma + 1));
    // The digit test turns away an index with a sign, so the index is not negative when it is
    // compared and used below.
    if (!index || !std::isdigit(static_cast<unsigned char>(head.front())) || !width || *width > WidestField ||
        *width < -WidestField)
        throw FormatError(fmt::format("{{{}}} is not a placeholder.", placeholder));
    if (*index >= std::ssize(arguments))
        throw FormatError(fmt::format("{{{}}} names an argument that was not given.", placeholder));

    const std::string_view pattern = colon == std::string_view::npos ? "" : placeholder.substr(colon + 1);
    const std::string text =
        pattern.starts_with('|') ? CountedWord(arguments[*index], pattern) : arguments[*index].ToString(pattern);
    return *width < 0 ? PadRight(text, -*width) : PadLeft(text, *width);
}

} // namespace

std::string FormatNumber(int32_t value, std::string_view pattern)
{
    return FormatInteger(value, pattern);
}

std::string FormatNumber(uint32_t value, std::string_view pattern)
{
    return FormatInteger(value, pattern);
}

std::string FormatNumber(int64_t value, std::string_view pattern)
{
    return FormatInteger(value, pattern);
}

std::string FormatNumber(uint64_t value, std::string_view pattern)
{
    return FormatInteger(value, pattern);
}

std::string FormatNumber(float value, std::string_view pattern)
{
    return FormatReal(value, pattern, 7);
}

std::string FormatNumber(double value, std::string_view pattern)
{
    return FormatReal(value, pattern, 15);
}

std::string FormatWith(std::string_view pattern, std::span<const FormatArgument> arguments)
{
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '{' && c != '}') {
            text += c;
        } else if (pattern.substr(i + 1).starts_with(c)) {
            // Steps over the second brace of a pair, so "{{0}}" comes out as "{0}".
            text += pattern[i++];
        } else {
            const size_t end = pattern.find('}', i);
            if (c == '}' || end == std::string_view::npos)
                throw FormatError(fmt::format("Unmatched brace in \"{}\".", pattern));
            text += FormatPlaceholder(pattern.substr(i + 1, end - i - 1), arguments);
            // The loop goes on after the closing brace, so braces within an argument's own text
            // are left as they are.
            i = end;
        }
    }
    return text;
}

} // namespace Orvel
