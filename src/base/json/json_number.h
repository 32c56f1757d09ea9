#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <variant>

namespace Orvel {

/// A number in JSON's grammar, read exactly: an integer that fits 64 bits is that integer, any other number is the
/// double nearest to it. A magnitude past the largest double is refused, and one below the smallest is a signed zero.
using JsonNumber = std::variant<int64_t, uint64_t, double>;
std::optional<JsonNumber> ReadJsonNumber(std::string_view text);

/// The quick way for most numbers, which agrees with `ReadJsonNumber`: an integer of at most 18 digits, which fits
/// whatever they are. Empty for any other number.
inline std::optional<int64_t> ReadShortJsonInteger(std::string_view text)
{
    const bool isNegative = text.starts_with('-');
    const std::string_view digits = text.substr(isNegative ? 1 : 0);
    if (digits.empty() || digits.size() > std::numeric_limits<int64_t>::digits10)
        return std::nullopt;
    int64_t whole = 0;
    for (const char digit : digits) {
        const auto value = static_cast<unsigned char>(digit - '0');
        if (value > 9)
            return std::nullopt;
        whole = whole * 10 + value;
    }
    return isNegative ? -whole : whole;
}

/// Hands a number's text to a parse handler as the value it reads as; false, which ends the parse, for one refused.
/// The documents that the readers build take numbers as text and call this, so that no number meets the parser's own
/// conversion.
template <class Handler>
bool DeliverJsonNumber(Handler& handler, std::string_view text)
{
    const std::optional<JsonNumber> number = ReadJsonNumber(text);
    if (!number)
        return false;
    if (const auto* whole = std::get_if<int64_t>(&*number))
        return handler.Int64(*whole);
    if (const auto* large = std::get_if<uint64_t>(&*number))
        return handler.Uint64(*large);
    return handler.Double(std::get<double>(*number));
}

} // namespace Orvel
