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

/// Halves to even. The divisor is positive.
Wide RoundedQuotient(Wide dividend, Wide divisor)
{
    const Wide quotient = dividend / divisor;
    const Wide twiceRest = Magnitude(dividend - quotient * divisor) * 2;
    const bool away = twiceRest > divisor || (twiceRest == divisor && (quotient & 1) != 0);
    return away ? quotient + (dividend < 0 ? -1 : 1) : quotient;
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
            Decimal result;
            result.coefficient = static_cast<__int128>(coefficient);
            for (result.scale = scale; result.scale > 0 && result.coefficient % 10 == 0; --result.scale)
                result.coefficient /= 10;
            return result;
        }
        ThrowOverflow();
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
        return FromFraction(digits * PowerOfTen(exponent), PowerOfTen(-exponent));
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
    return DecimalArithmetic::FromFraction(coefficient / PowerOfTen(scale), 1);
}

Decimal Decimal::Floor() const
{
    const Decimal whole = Truncate();
    return whole > *this ? whole - 1 : whole;
}

Decimal Decimal::Round(int decimals) const
{
    decimals = Clamp(decimals, 0, scale);
    return DecimalArithmetic::FromFraction(RoundedQuotient(coefficient, PowerOfTen(scale - decimals)),
                                           PowerOfTen(decimals));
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
    return DecimalArithmetic::FromFraction(sum, PowerOfTen(MaxScale));
}

Decimal operator*(Decimal a, Decimal b)
{
    return DecimalArithmetic::FromFraction(Wide(a.coefficient) * b.coefficient, PowerOfTen(a.scale + b.scale));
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
