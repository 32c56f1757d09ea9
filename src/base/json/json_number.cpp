#include "base/json/json_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Orvel {
namespace {

/// For a text that was out of range: whether its first significant digit stands below the units, so that the number
/// is too small for a double rather than too large. The text is in JSON's grammar.
bool IsBelowOne(std::string_view text)
{
    if (text.starts_with('-'))
        text.remove_prefix(1);
    const size_t exponentAt = std::min(text.find_first_of("eE"), text.size());
    const std::string_view digits = text.substr(0, exponentAt);
    const size_t point = std::min(digits.find('.'), digits.size());
    const size_t first = digits.find_first_not_of("0.");
    // Zero is never out of range, so there is a significant digit.
    int64_t magnitude = first < point ? int64_t(point - first) - 1 : -int64_t(first - point);

    std::string_view exponent = text.substr(std::min(exponentAt + 1, text.size()));
    const bool isNegative = exponent.starts_with('-');
    if (exponent.starts_with('-') || exponent.starts_with('+'))
        exponent.remove_prefix(1);
    int64_t value = 0;
    // A longer exponent is past any double either way; only its sign matters then.
    for (const char digit : exponent.substr(0, 12))
        value = value * 10 + (digit - '0');
    magnitude += isNegative ? -value : value;
    return magnitude < 0;
}

/// Of a number with a fraction, no exponent and at most 15 digits, which is most of those that have a fraction. Both
/// its digits as a whole and the power of ten below them are doubles exactly, so one division rounds their quotient
/// to the nearest double, as the longer way does.
std::optional<double> ReadShortDecimal(std::string_view text)
{
    constexpr size_t MostDigits = std::numeric_limits<double>::digits10;
    constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool isNegative = text.starts_with('-');
    const std::string_view digits = text.substr(isNegative ? 1 : 0);
    const size_t point = digits.find('.');
    if (point == std::string_view::npos || digits.size() - 1 > MostDigits)
        return std::nullopt;
    int64_t whole = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        const auto value = static_cast<unsigned char>(digits[i] - '0');
        if (i == point)
            continue;
        if (value > 9)
            return std::nullopt;
        whole = whole * 10 + value;
    }
    const double quotient = static_cast<double>(whole) / PowersOfTen[digits.size() - 1 - point];
    return isNegative ? -quotient : quotient;
}

} // namespace

std::optional<JsonNumber> ReadJsonNumber(std::string_view text)
{
    if (const std::optional<int64_t> whole = ReadShortJsonInteger(text))
        return *whole;
    if (const std::optional<double> real = ReadShortDecimal(text))
        return *real;

    const char* const begin = text.data();
    const char* const end = begin + text.size();
    if (text.find_first_of(".eE") == std::string_view::npos) {
        int64_t whole = 0;
        if (const auto [last, error] = std::from_chars(begin, end, whole); error == std::errc() && last == end)
            return whole;
        uint64_t large = 0;
        if (const auto [last, error] = std::from_chars(begin, end, large); error == std::errc() && last == end)
            return large;
    }

    double real = 0;
    const auto [last, error] = std::from_chars(begin, end, real);
    if (last != end || (error != std::errc() && error != std::errc::result_out_of_range))
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        if (!IsBelowOne(text))
            return std::nullopt;
        real = std::copysign(0.0, text.starts_with('-') ? -1.0 : 1.0);
    }
    return real;
}

} // namespace Orvel
