#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace Orvel {

class DivideByZeroError : public std::domain_error {
public:
    DivideByZeroError() : domain_error("Attempted to divide by zero.") {}
};

/// Toward zero. NaN gives 0, and a value out of range the nearest end of the range.
int32_t TruncateToInt(double value);
int64_t TruncateToLong(double value);

/// With the same care as `TruncateToInt`. Halves round to even.
int32_t RoundToInt(double value);
int32_t FloorToInt(double value);
int32_t CeilToInt(double value);
int64_t RoundToLong(double value);
int64_t FloorToLong(double value);
int64_t CeilToLong(double value);

/// To a number of decimals, halves to even.
float Round(float value, int decimals = 0);
double Round(double value, int decimals = 0);

/// Integer division by a divisor that comes from data. Throws `DivideByZeroError` where `/` would end the process.
template <std::integral A, std::integral B>
std::common_type_t<A, B> Divide(A dividend, B divisor)
{
    using Result = std::common_type_t<A, B>;
    if (divisor == 0)
        throw DivideByZeroError();
    if constexpr (std::is_signed_v<Result> && std::is_signed_v<B>) {
        if (divisor == -1)
            return -static_cast<Result>(dividend);
    }
    return dividend / divisor;
}

/// What is left over by `Divide`, with the sign of the dividend.
template <std::integral A, std::integral B>
std::common_type_t<A, B> Remainder(A dividend, B divisor)
{
    return dividend - Divide(dividend, divisor) * divisor;
}

/// Unlike `std::clamp` it allows crossed bounds: the lower is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max)
{
    return value < min ? min : value > max ? max : value;
}

constexpr float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float from, float to, float t)
{
    return from + (to - from) * t;
}

constexpr float Lerp(float from, float to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, from 0 to 1. It is 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value)
{
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

/// Equal to within a millionth of the larger magnitude.
bool Approximately(float a, float b);
/// Wraps into 0 to `length`.
float Repeat(float value, float length);

/// Decimal digits with an optional sign and surrounding white space.
std::optional<int32_t> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseLong(std::string_view text);
/// These throw `FormatError` where the above give nothing.
int32_t ParseInt(std::string_view text);
int64_t ParseLong(std::string_view text);

/// "true" or "false", in any case.
std::optional<bool> TryParseBool(std::string_view text);

/// Numbers with optional white space, sign, thousands commas, decimal point and exponent.
namespace TryParseUtils {

std::optional<float> TryParseToFloat(std::string_view target);
std::optional<double> TryParseToDouble(std::string_view target);
/// These throw `FormatError` where the above give nothing.
float ParseToFloat(std::string_view target);
double ParseToDouble(std::string_view target);

} // namespace TryParseUtils

} // namespace Orvel
