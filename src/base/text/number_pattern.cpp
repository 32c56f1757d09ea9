/*
 * Lays out a decimal number as a pattern asks, working on digits as text rather than on binary
 * values. `DecimalDigits` parses plain or scientific text into digits without outer zeros, and
 * `point` tells where the decimal point stands among them: 1234.5 is "12345" with 4, and 0.05 is
 * "5" with -1. `ApplyNumberPattern` then picks a standard layout or, for a custom pattern,
 * `Custom`, which splits it into `Section`s. The layouts round through `RoundTo` before they read
 * the sign, the point and the digits, since rounding can change all three.
 */
#include "base/text/number_pattern.h"

#include "base/numbers/numeric.h"
#include "base/text/format.h"

namespace Orvel {
namespace {

constexpr int GroupSize = 3;

// `place` counts down to the units at 1, and a comma follows when the digits still to come make
// whole groups: in 1234 it comes after place 4.
std::string WholePart(const DecimalDigits& number, int minimumDigits, bool grouped)
{
    std::string text;
    for (int place = std::max(number.point, minimumDigits); place > 0; --place) {
        text += number.At(number.point - place);
        if (grouped && place > 1 && (place - 1) % GroupSize == 0)
            text += ',';
    }
    return text;
}

void ShiftPoint(DecimalDigits& number, int places)
{
    // Zero keeps its point at 0; moved by 2 for a percentage, it would be written "00".
    if (!number.IsZero())
        number.point += places;
}

std::string Fixed(DecimalDigits number, int decimals, bool grouped)
{
    // Rounding may carry into a new digit, as 9.99 to one decimal is "10.0", or leave a zero
    // without a sign, as -0.001 to two is "0.00".
    number.RoundTo(number.point + decimals);
    std::string text = (number.negative ? "-" : "") + WholePart(number, 1, grouped);
    if (decimals > 0)
        text += '.';
    for (int i = 0; i < decimals; ++i)
        text += number.At(number.point + i);
    return text;
}

std::string Scientific(DecimalDigits number, int decimals, bool lowerCase, int exponentDigits)
{
    number.RoundTo(decimals + 1);
    // The digits read as a fraction 0.ddd, so the exponent is one below the point: 12345 with two
    // decimals is "1.23E+004".
    const int exponent = number.IsZero() ? 0 : number.point - 1;
    ShiftPoint(number, -exponent);
    return fmt::format("{}{}{:+0{}}", Fixed(number, decimals, false), lowerCase ? 'e' : 'E', exponent,
                       exponentDigits + 1);
}

std::string General(DecimalDigits number, int precision, bool lowerCase)
{
    // 0.0001 has its point at -3 and stays plain; 0.00001 has it at -4 and becomes "1E-05".
    constexpr int SmallestPlainPoint = -3;
    number.RoundTo(precision);
    const int count = static_cast<int>(number.digits.size());
    if (number.point > precision || number.point < SmallestPlainPoint)
        return Scientific(number, count - 1, lowerCase, 2);
    return Fixed(number, std::max(0, count - number.point), false);
}

/// One of the up to three sections of a custom pattern: for positive numbers, negative ones and zero.
class Section {
public:
    /// Consumes the section and the ';' after it.
    explicit Section(std::string_view& pattern)
    {
        // A quoted or escaped ';' is taken by `ReadToken` and so does not end the section.
        while (!pattern.empty() && !Consume(pattern, ';'))
            ReadToken(pattern);
        shift -= GroupSize * pendingCommas;
    }

    bool IsEmpty() const { return tokens.empty(); }

    DecimalDigits Rounded(DecimalDigits number) const
    {
        // The shift comes first, so that decimals are counted in the number as shown: 0.1256 by
        // "0.0%" is "12.6%", not "10.0%".
        ShiftPoint(number, shift);
        number.RoundTo(number.point + decimalPlaces);
        return number;
    }

    std::string Write(const DecimalDigits& rounded) const
    {
        const std::string whole = WholePart(rounded, minimumWholeDigits, false);
        const int decimals = std::max(minimumDecimals, static_cast<int>(rounded.digits.size()) - rounded.point);
        int wholeLeft = static_cast<int>(whole.size());
        int placesLeft = wholePlaces;
        int decimalsWritten = 0;
        std::string text;
        // Writes whole digits until `place` of them are left. The first digit place thereby takes
        // the surplus and the last one reaches 0: 12345 by "0-00" is "123-45".
        const auto writeWholeDownTo = [&](int place) {
            while (wholeLeft > place) {
                text += whole[whole.size() - wholeLeft--];
                if (grouped && wholeLeft > 0 && wholeLeft % GroupSize == 0)
                    text += ',';
            }
        };
        for (const Token& token : tokens) {
            switch (token.kind) {
            case Token::Literal: text += token.character; break;
            case Token::WholeDigit: writeWholeDownTo(--placesLeft); break;
            case Token::Point:
                // Needed when the pattern has no place before the point: 12.5 by ".00" is "12.50".
                writeWholeDownTo(0);
                if (decimals > 0)
                    text += '.';
                break;
            case Token::DecimalDigit:
                if (decimalsWritten < decimals)
                    text += rounded.At(rounded.point + decimalsWritten++);
                break;
            }
        }
        return text;
    }

private:
    struct Token {
        enum Kind { Literal, WholeDigit, Point, DecimalDigit } kind;
        char character = 0;
    };

    static bool Consume(std::string_view& pattern, char wanted)
    {
        const bool found = pattern.starts_with(wanted);
        pattern.remove_prefix(found ? 1 : 0);
        return found;
    }

    void ReadLiteral(std::string_view& pattern)
    {
        if (pattern.empty())
            return;
        tokens.push_back({Token::Literal, pattern.front()});
        pattern.remove_prefix(1);
    }

    void ReadToken(std::string_view& pattern)
    {
        const char c = pattern.front();
        pattern.remove_prefix(1);
        if (c == '0' || c == '#') {
            AddDigit(c == '0');
        } else if (c == '.') {
            if (!std::exchange(hasPoint, true))
                tokens.push_back({Token::Point});
        } else if (c == ',') {
            // A comma before the first digit place or after the point has no effect.
            pendingCommas += wholePlaces > 0 && !hasPoint ? 1 : 0;
        } else if (c == '\\') {
            ReadLiteral(pattern);
        } else if (c == '\'' || c == '"') {
            while (!pattern.empty() && !Consume(pattern, c))
                ReadLiteral(pattern);
        } else {
            shift += c == '%' ? 2 : 0;
            tokens.push_back({Token::Literal, c});
        }
    }

    void AddDigit(bool required)
    {
        tokens.push_back({hasPoint ? Token::DecimalDigit : Token::WholeDigit});
        if (hasPoint) {
            ++decimalPlaces;
            minimumDecimals = required ? decimalPlaces : minimumDecimals;
        } else {
            ++wholePlaces;
            // From the first '0' on, places are required even when written '#': 5 by "0##" is
            // "005".
            minimumWholeDigits += required || minimumWholeDigits > 0 ? 1 : 0;
            grouped |= std::exchange(pendingCommas, 0) > 0;
        }
    }

    std::vector<Token> tokens;
    int wholePlaces = 0;
    int minimumWholeDigits = 0;
    int decimalPlaces = 0;
    int minimumDecimals = 0;
    /// Commas between digits group them; those just before the point each divide by a thousand.
    int pendingCommas = 0;
    int shift = 0;
    bool grouped = false;
    bool hasPoint = false;
};

std::string Custom(const DecimalDigits& number, std::string_view pattern)
{
    // The order matters, as each constructor takes its section off the front of `pattern`;
    // sections that are not given come out empty.
    const Section positive(pattern);
    const Section negative(pattern);
    const Section zero(pattern);

    const bool hasOwnSign = number.negative && !negative.IsEmpty();
    const Section& section = hasOwnSign ? negative : positive;
    const DecimalDigits rounded = section.Rounded(number);
    // Tested after rounding, so -0.4 by "+0;-0;0" takes the zero section and gives "0".
    if (rounded.IsZero())
        return (zero.IsEmpty() ? positive : zero).Write(rounded);
    return (rounded.negative && !hasOwnSign ? "-" : "") + section.Write(rounded);
}

} // namespace

DecimalDigits::DecimalDigits(std::string_view text) : negative(text.starts_with('-'))
{
    const size_t exponentAt = text.find('e');
    const std::string_view mantissa = text.substr(0, exponentAt).substr(negative ? 1 : 0);
    digits = mantissa;
    std::erase(digits, '.');
    const size_t leadingZeros = std::min(digits.find_first_not_of('0'), digits.size());
    digits.erase(0, leadingZeros);
    point = static_cast<int>(std::min(mantissa.find('.'), mantissa.size()) - leadingZeros);
    if (exponentAt != std::string_view::npos)
        point += ParseInt(text.substr(exponentAt + 1));
    // Keeps the value but strips trailing zeros, and makes a zero lose its sign.
    RoundTo(static_cast<int>(digits.size()));
}

void DecimalDigits::RoundTo(int count)
{
    const bool up = At(count) >= '5';
    digits.resize(Clamp(count, 0, static_cast<int>(digits.size())));
    // When rounding up, trailing nines would turn to zeros, so they go and the digit before them
    // is raised: "12996" cut to four becomes "13". If nothing is left, a "1" one place higher
    // takes over.
    digits.erase(digits.find_last_not_of(up ? '9' : '0') + 1);
    if (up && digits.empty()) {
        digits = "1";
        ++point;
    } else if (up) {
        ++digits.back();
    } else if (digits.empty()) {
        negative = false;
        point = 0;
    }
}

StandardNumberPattern::StandardNumberPattern(std::string_view pattern)
{
    constexpr size_t LongestPattern = 3;
    if (pattern.empty())
        pattern = "G";
    const auto first = static_cast<unsigned char>(pattern.front());
    if (!std::isalpha(first) || pattern.size() > LongestPattern ||
        pattern.find_first_not_of("0123456789", 1) != std::string_view::npos)
        return;
    letter = static_cast<char>(std::toupper(first));
    lowerCase = letter != pattern.front();
    // -1 stands for no precision given, which lets the layouts choose their own.
    precision = TryParseInt(pattern.substr(1)).value_or(-1);
}

std::string ApplyNumberPattern(DecimalDigits number, std::string_view pattern, int precision)
{
    const StandardNumberPattern standard(pattern);
    const auto precisionOr = [&](int fallback) { return standard.precision < 0 ? fallback : standard.precision; };
    switch (standard.letter) {
    case 0: return Custom(number, pattern);
    case 'E': return Scientific(number, precisionOr(6), standard.lowerCase, 3);
    case 'F': return Fixed(number, precisionOr(2), false);
    case 'N': return Fixed(number, precisionOr(2), true);
    case 'G': return General(number, standard.precision > 0 ? standard.precision : precision, standard.lowerCase);
    case 'R': return General(number, std::max(precision, static_cast<int>(number.digits.size())), false);
    case 'P': ShiftPoint(number, 2); return Fixed(number, precisionOr(2), true) + " %";
    // 'D' and 'X' end here for a real number, since `FormatInteger` handles them before it would
    // call this.
    default: throw FormatError(fmt::format("\"{}\" is not a pattern for this kind of number.", pattern));
    }
}

} // namespace Orvel
