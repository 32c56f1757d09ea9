#pragma once

#include <string>
#include <string_view>

namespace Orvel {

/// A finite number as decimal digits, on its way to being written: 0.`digits` times ten to the `point`.
struct DecimalDigits {
    /// Reads "-12.5" or "1.25e+01".
    explicit DecimalDigits(std::string_view text);

    /// Keeps that many leading digits, halves away from zero.
    void RoundTo(int count);
    /// '0' outside the stored digits.
    char At(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }
    bool IsZero() const { return digits.empty(); }

    /// Never set for zero.
    bool negative = false;
    /// With no leading or trailing zeros.
    std::string digits;
    int point = 0;
};

/// Any pattern of `FormatNumber` but D and X. With none, an exponent appears beyond `precision` whole digits.
std::string ApplyNumberPattern(DecimalDigits number, std::string_view pattern, int precision);

/// A letter and an optional precision, as in "N0".
struct StandardNumberPattern {
    explicit StandardNumberPattern(std::string_view pattern);

    /// In upper case; 'G' for the empty pattern and 0 for a custom one.
    char letter = 0;
    bool lowerCase = false;
    /// -1 when there is none.
    int precision = -1;
};

} // namespace Orvel
