#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace Orvel {

/// A number in JSON's grammar, read exactly: an integer that fits 64 bits is that integer, any other number is the
/// double nearest to it. A magnitude past the largest double is refused, and one below the smallest is a signed zero.
using JsonNumber = std::variant<int64_t, uint64_t, double>;
std::optional<JsonNumber> ReadJsonNumber(std::string_view text);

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
