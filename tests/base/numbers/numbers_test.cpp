/*
 * Fixes the results of number conversion, parsing and base-ten arithmetic where plain C++ leaves
 * them undefined or inexact. Conversions out of range saturate, the Try parsers answer nullopt
 * where ParseInt throws, and Decimal rounds what it can't hold but throws when the whole part is
 * too large.
 */
#include "base/numbers/decimal.h"
#include "base/numbers/numeric.h"
#include "base/text/format.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

TEST(Numeric, ConversionsAndDivisionHaveDefinedResults)
{
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and -2.5 gives -2.
    EXPECT_THAT((std::array{RoundToInt(0.5), RoundToInt(1.5), RoundToInt(-2.5)}), ElementsAre(0, 2, -2));
    EXPECT_THAT((std::array{TruncateToInt(NAN), TruncateToInt(1e20), FloorToInt(-INFINITY)}),
                ElementsAre(0, INT32_MAX, INT32_MIN));
    EXPECT_EQ(TruncateToLong(0x1p63), INT64_MAX);
    EXPECT_THROW(Divide(1, 0), DivideByZeroError);
    // The true quotient, 2^31, doesn't fit an int, and the built-in division is undefined for it;
    // the result wraps to INT32_MIN.
    EXPECT_EQ(Divide(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(Remainder(-7, 3), -1);
}

TEST(Numeric, Parsing)
{
    EXPECT_EQ(TryParseUtils::TryParseToFloat(" +1,234.5 "), 1234.5f);
    EXPECT_EQ(TryParseUtils::ParseToDouble("-.5e2"), -50);
    for (const char* text : {"", "abc", "1.2,3", "inf", "+-1", ",1", "1e999", "0x10"})
        EXPECT_EQ(TryParseUtils::TryParseToDouble(text), std::nullopt) << text;
    EXPECT_EQ(TryParseLong("9007199254740993"), 9007199254740993);
    for (const char* text : {"2147483648", "1.0", "1,000", "-"})
        EXPECT_THROW(ParseInt(text), FormatError) << text;
}

TEST(Decimal, IsExactInBaseTenAndRoundsAtItsLastDigit)
{
    // 0.1f is really 0.10000000149..., so the sum is exact only if the conversion rounds to the
    // digits that a float carries.
    EXPECT_EQ(Decimal(0.1f) + Decimal(0.2f), Decimal(0.3));
    EXPECT_EQ((Decimal(-2) / 3).ToString(), "-0.6666666666666666666666666667");
    const Decimal nearlyOne = Decimal(1) / 3 * 3;
    EXPECT_EQ(nearlyOne.ToString(), "0.9999999999999999999999999999");
    EXPECT_EQ(nearlyOne.ToFloat(), 1.0f);
    // The quotient 1.0101010101010101010101010101 times 99 is thirty nines, too many for the
    // coefficient, so rounding carries to 100. The 28 nines of nearlyOne fit and stay.
    EXPECT_EQ(Decimal(100) / 99 * 99, 100);
    EXPECT_EQ(Decimal(2.5).Round(), 2);
    EXPECT_EQ(Decimal(-2.5).Floor().ToInt(), -3);
    EXPECT_EQ(Decimal(0.0f), 0);
    EXPECT_EQ(Format("{0:N1}", Decimal(1234.56)), "1,234.6");
    EXPECT_THROW(Decimal(1) / 0, DivideByZeroError);
    EXPECT_THROW(Decimal(INT64_MAX) * INT64_MAX, std::overflow_error);
    EXPECT_THROW(Decimal{NAN}, std::overflow_error);
}

TEST(Decimal, KeepsAsManyPlacesAsFitInItsCoefficient)
{
    // The coefficient stays below 2^96, about 7.92e28. With 28 places 7.33... needs 7.33e28 and
    // fits; 8.33... would need 8.33e28, so it gives up a place.
    const Decimal third = Decimal(1) / 3;
    const struct {
        Decimal value;
        std::string_view shown;
    } cases[] = {
        {third + 7, "7.3333333333333333333333333333"},
        {third + 8, "8.333333333333333333333333333"},
        {third * 2 + 8, "8.666666666666666666666666667"},
        {third * 3000, "999.9999999999999999999999999"},
        {Decimal(INT64_MAX) * int64_t{8589934592}, "79228162514264337584954015744"},
        {Decimal(10) / 4 + Decimal(0.25), "2.75"},
        {Decimal(-123456.789) * Decimal(1000.5f), "-123518517.3945"},
    };
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(value.ToString(), shown);
    // (2^63 - 1) * 2^33 is 2^96 - 2^33 and fits; raising the factor by one adds 2^63 - 1 and
    // passes 2^96.
    EXPECT_THROW(Decimal(INT64_MAX) * int64_t{8589934593}, std::overflow_error);
}

} // namespace
} // namespace Orvel
