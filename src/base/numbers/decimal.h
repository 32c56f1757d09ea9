#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvel {

/// An exact base-ten number: a 96-bit coefficient with 0 to 28 decimals, for rules that must agree with the server's.
///
/// A result with more digits than fit is rounded half to even. One that is too large throws `std::overflow_error`, and
/// dividing by zero throws `DivideByZeroError`.
class Decimal {
public:
    constexpr Decimal() = default;
    Decimal(int32_t value) : Decimal(int64_t{value}) {}
    Decimal(int64_t value);
    /// Keeps 7 significant digits, so 0.1f is exactly 0.1.
    explicit Decimal(float value);
    /// Keeps 15 significant digits.
    explicit Decimal(double value);

    float ToFloat() const;
    /// Toward zero.
    int32_t ToInt() const;
    int64_t ToLong() const;

    Decimal Truncate() const;
    Decimal Floor() const;
    /// Halves to even.
    Decimal Round(int decimals = 0) const;

    /// By a pattern as for `FormatNumber`. With none, every digit but trailing zeros.
    std::string ToString(std::string_view pattern = {}) const;

    Decimal operator-() const;
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b) { return a + -b; }
    friend Decimal operator*(Decimal a, Decimal b);
    friend Decimal operator/(Decimal a, Decimal b);
    friend std::strong_ordering operator<=>(Decimal a, Decimal b);
    friend bool operator==(Decimal a, Decimal b) { return (a <=> b) == 0; }

private:
    friend struct DecimalArithmetic;

    __int128 coefficient = 0;
    int scale = 0;
};

} // namespace Orvel
