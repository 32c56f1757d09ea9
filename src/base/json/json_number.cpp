#include "base/json/json_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

} // namespace

std::optional<JsonNumber> ReadJsonNumber(std::string_view text)
{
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
