/*
 * Converts, rounds, compares and parses numbers without undefined casts or partly read text. The
 * conversions to integers round in floating point first and then pass through one saturating cast.
 * The numeric parsers share one template that gives an empty optional on bad input, and the
 * throwing forms turn that into a `FormatError`.
 */
#include "base/numbers/numeric.h"

#include "base/text/format.h"
#include "base/text/text.h"

#include <charconv>

namespace Orvel {
namespace {

constexpr std::string_view AsciiSpace = " \t\n\v\f\r";

template <class Integer>
Integer Saturate(double value)
{
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value))
        return 0;
    // The largest `int64_t` becomes 2^63 as a double, one more than the type holds, so equality
    // must saturate too: casting 2^63 would be undefined.
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<Integer>(value);
}

double RoundAt(double value, int decimals, double (*round)(double))
{
    // Doubles this large have no fraction left, so scaling could only lose digits or overflow. NaN
    // fails the comparison below and also comes back unchanged.
    constexpr double AlreadyWhole = 1e16;
    const double scale = std::pow(10.0, decimals);
    return std::abs(value) < AlreadyWhole ? round(value * scale) / scale : value;
}

template <class Number>
std::optional<Number> TryParseNumber(std::string_view text)
{
    std::string plain = Trim(text, AsciiSpace);
    const size_t signLength = plain.starts_with('+') || plain.starts_with('-') ? 1 : 0;
    // A digit or point must follow the optional sign. This turns away empty text, the "inf" and
    // "nan" that `from_chars` reads for floating types, and "+-5", which would pass once the plus
    // is skipped.
    if (plain.find_first_of("0123456789.", signLength) != signLength)
        return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        // Commas go only from the part before the point or exponent: "1,234.5" becomes "1234.5",
        // while "1.2,3" keeps its comma and fails the end check below.
        const auto wholeEnd = plain.begin() + std::min(plain.find_first_of(".eE"), plain.size());
        plain.erase(std::remove(plain.begin(), wholeEnd, ','), wholeEnd);
    }
    Number value{};
    const char* last = plain.data() + plain.size();
    // `from_chars` takes a minus but not a plus, so a plus is stepped over.
    const auto [end, error] = std::from_chars(plain.data() + (plain.starts_with('+') ? 1 : 0), last, value);
    return error == std::errc() && end == last ? std::optional(value) : std::nullopt;
}

template <class Number>
Number ParseNumber(std::string_view text)
{
    if (const auto value = TryParseNumber<Number>(text))
        return *value;
    throw FormatError(fmt::format("\"{}\" is not a number of the kind wanted.", text));
}

} // namespace

int32_t TruncateToInt(double value)
{
    return Saturate<int32_t>(value);
}

int64_t TruncateToLong(double value)
{
    return Saturate<int64_t>(value);
}

int32_t RoundToInt(double value)
{
    // `nearbyint` takes halves to even in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return TruncateToInt(std::nearbyint(value));
}

int32_t FloorToInt(double value)
{
    return TruncateToInt(std::floor(value));
}

int32_t CeilToInt(double value)
{
    return TruncateToInt(std::ceil(value));
}

int64_t RoundToLong(double value)
{
    return TruncateToLong(std::nearbyint(value));
}

int64_t FloorToLong(double value)
{
    return TruncateToLong(std::floor(value));
}

int64_t CeilToLong(double value)
{
    return TruncateToLong(std::ceil(value));
}

float Round(float value, int decimals)
{
    // Widening to double picks the other overload; a float argument would call this one again
    // without end.
    return static_cast<float>(Round(double{value}, decimals));
}

double Round(double value, int decimals)
{
    return RoundAt(value, decimals, std::nearbyint);
}

bool Approximately(float a, float b)
{
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // The smallest normal float is the floor, so that two zeros, whose relative tolerance is 0,
    // still pass the strict comparison.
    return std::abs(b - a) < std::max(tolerance, std::numeric_limits<float>::min());
}

float Repeat(float value, float length)
{
    // Flooring wraps negatives upward: -1 with length 3 gives -1 + 3 = 2. The clamp holds in
    // rounding errors, and a tiny negative value can give `length` itself.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

std::optional<int32_t> TryParseInt(std::string_view text)
{
    return TryParseNumber<int32_t>(text);
}

std::optional<int64_t> TryParseLong(std::string_view text)
{
    return TryParseNumber<int64_t>(text);
}

int32_t ParseInt(std::string_view text)
{
    return ParseNumber<int32_t>(text);
}

int64_t ParseLong(std::string_view text)
{
    return ParseNumber<int64_t>(text);
}

std::optional<bool> TryParseBool(std::string_view text)
{
    const std::string word = ToLower(Trim(text));
    // "false" gives an optional that holds false, so callers must test for a value before reading
    // it.
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

std::optional<float> TryParseUtils::TryParseToFloat(std::string_view target)
{
    return TryParseNumber<float>(target);
}

std::optional<double> TryParseUtils::TryParseToDouble(std::string_view target)
{
    return TryParseNumber<double>(target);
}

float TryParseUtils::ParseToFloat(std::string_view target)
{
    return ParseNumber<float>(target);
}

double TryParseUtils::ParseToDouble(std::string_view target)
{
    return ParseNumber<double>(target);
}

} // namespace Orvel
