#include "base/numbers/decimal.h"

#include "base/numbers/numeric.h"
#include "base/text/number_pattern.h"

#include <array>
#include <charconv>

namespace Orvel {
namespace {

/// Holds the product of two coefficients, and a coefficient moved 57 places up for a division.
using Wide = _BitInt(384);

constexpr int MaxScale = 28;
constexpr Wide CoefficientLimit = Wide(1) << 96;

/// One for an exponent below one. A coefficient moved up for a division asks for the most.
Wide PowerOfTen(int exponent)
{
    constexpr int MostKept = 2 * MaxScale + 1;
    static const auto powers = [] {
        std::array<Wide, MostKept + 1> made{};
        made[0] = 1;
        for (size_t i = 1; i < made.size(); ++i)
            made[i] = made[i - 1] * 10;
        return made;
    }();
    if (exponent <= MostKept)
        return powers[std::max(exponent, 0)];
    Wide power = powers[MostKept];
    for (exponent -= MostKept; exponent > 0; --exponent)
        power *= 10;
    return power;
}

Wide Magnitude(Wide value)
{
    return value < 0 ? -value : value;
}

template <class Integer>
Integer RoundedQuotientOf(Integer dividend, Integer divisor)
{
    const Integer quotient = dividend / divisor;
    const Integer rest = dividend - quotient * divisor;
    const Integer twiceRest = (rest < 0 ? -rest : rest) * 2;
    const bool away = twiceRest > divisor || (twiceRest == divisor && (quotient & 1) != 0);
    return away ? quotient + (dividend < 0 ? -1 : 1) : quotient;
}

/// Halves to even. The divisor is positive.
Wide RoundedQuotient(Wide dividend, Wide divisor)
{
    // A division is long at the full width, and most values fit in the widest that the machine divides.
    constexpr Wide Narrow = Wide(1) << 125;
    if (Magnitude(dividend) < Narrow && divisor < Narrow)
        return RoundedQuotientOf(static_cast<__int128>(dividend), static_cast<__int128>(divisor));
    return RoundedQuotientOf(dividend, divisor);
}

[[noreturn]] void ThrowOverflow()
{
    throw std::overflow_error("The value is out of range for a decimal or its conversion.");
}

template <class Real>
Real ParseReal(const std::string& text)
{
    Real value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

struct DecimalArithmetic {
    /// The nearest decimal to a fraction whose denominator is positive.
    static Decimal FromFraction(Wide numerator, Wide denominator)
    {
        // A scale at which the quotient is too large even before it is rounded is passed over without the long
        // division, which is most of the cost of a sum or a product of large values.
        const Wide size = Magnitude(numerator);
        const Wide limit = CoefficientLimit * denominator;
        for (int scale = MaxScale; scale >= 0; --scale) {
            if (size * PowerOfTen(scale) >= limit)
                continue;
            const Wide coefficient = RoundedQuotient(numerator * PowerOfTen(scale), denominator);
            if (Magnitude(coefficient) >= CoefficientLimit)
                continue;
            return AtScale(coefficient, scale);
        }
        ThrowOverflow();
    }

    /// As `FromFraction` with a denominator of ten to the `exponent`, which needs no long division for the places that
    /// the scale moves the fraction up, and whose divisor is shorter for those it moves down.
    static Decimal FromPowerOfTen(Wide numerator, int exponent)
    {
        const Wide size = Magnitude(numerator);
        const Wide limit = CoefficientLimit * PowerOfTen(exponent);
        for (int scale = MaxScale; scale >= 0; --scale) {
            if (size * PowerOfTen(scale) >= limit)
                continue;
            const Wide coefficient = scale >= exponent ? numerator * PowerOfTen(scale - exponent)
                                                       : RoundedQuotient(numerator, PowerOfTen(exponent - scale));
            if (Magnitude(coefficient) >= CoefficientLimit)
                continue;
            return AtScale(coefficient, scale);
        }
        ThrowOverflow();
    }

    /// Without the zeros that end the coefficient.
    static Decimal AtScale(Wide coefficient, int scale)
    {
        Decimal result;
        result.coefficient = static_cast<__int128>(coefficient);
        for (result.scale = scale; result.scale > 0 && result.coefficient % 10 == 0; --result.scale)
            result.coefficient /= 10;
        return result;
    }

    static Decimal FromReal(double value, int significantDigits)
    {
        if (!(std::abs(value) < 1e29))
            ThrowOverflow();
        if (std::abs(value) < 1e-30)
            return {};
        const DecimalDigits number(fmt::format("{:.{}e}", value, significantDigits - 1));
        const Wide digits = ParseLong((number.negative ? "-" : "") + number.digits);
        const int exponent = number.point - static_cast<int>(number.digits.size());
        return FromPowerOfTen(digits * PowerOfTen(exponent), std::max(-exponent, 0));
    }

    /// The coefficient at the largest scale, where any two can be added or compared.
    static Wide Aligned(Decimal value) { return value.coefficient * PowerOfTen(MaxScale - value.scale); }
};

Decimal::Decimal(int64_t value) : coefficient(value) {}

Decimal::Decimal(float value) : Decimal(DecimalArithmetic::FromReal(value, 7)) {}

Decimal::Decimal(double value) : Decimal(DecimalArithmetic::FromReal(value, 15)) {}

float Decimal::ToFloat() const
{
    return ParseReal<float>(ToString());
}

int32_t Decimal::ToInt() const
{
    const int64_t whole = ToLong();
    if (!std::in_range<int32_t>(whole))
        ThrowOverflow();
    return static_cast<int32_t>(whole);
}

int64_t Decimal::ToLong() const
{
    const __int128 whole = Truncate().coefficient;
    if (whole < INT64_MIN || whole > INT64_MAX)
        ThrowOverflow();
    return static_cast<int64_t>(whole);
}

Decimal Decimal::Truncate() const
{
    return DecimalArithmetic::FromPowerOfTen(coefficient / static_cast<__int128>(PowerOfTen(scale)), 0);
}

Decimal Decimal::Floor() const
{
    const Decimal whole = Truncate();
    return whole > *this ? whole - 1 : whole;
}

Decimal Decimal::Round(int decimals) const
{
    decimals = Clamp(decimals, 0, scale);
    return DecimalArithmetic::FromPowerOfTen(RoundedQuotient(coefficient, PowerOfTen(scale - decimals)), decimals);
}

std::string Decimal::ToString(std::string_view pattern) const
{
    const DecimalDigits number(fmt::format("{}e-{}", coefficient, scale));
    return ApplyNumberPattern(number, pattern.empty() ? fmt::format("F{}", scale) : std::string(pattern), MaxScale + 1);
}

Decimal Decimal::operator-() const
{
    Decimal negated = *this;
    negated.coefficient = -coefficient;
    return negated;
}

Decimal operator+(Decimal a, Decimal b)
{
    const Wide sum = DecimalArithmetic::Aligned(a) + DecimalArithmetic::Aligned(b);
    return DecimalArithmetic::FromPowerOfTen(sum, MaxScale);
}

Decimal operator*(Decimal a, Decimal b)
{
    return DecimalArithmetic::FromPowerOfTen(Wide(a.coefficient) * b.coefficient, a.scale + b.scale);
}

Decimal operator/(Decimal a, Decimal b)
{
    if (b.coefficient == 0)
        throw DivideByZeroError();
    const Wide numerator = DecimalArithmetic::Aligned(b.coefficient < 0 ? -a : a);
    return DecimalArithmetic::FromFraction(numerator, Magnitude(DecimalArithmetic::Aligned(b)));
}

std::strong_ordering operator<=>(Decimal a, Decimal b)
{
    return DecimalArithmetic::Aligned(a) <=> DecimalArithmetic::Aligned(b);
}

} // namespace Orvel
