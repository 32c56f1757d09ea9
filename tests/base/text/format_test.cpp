/*
 * Covers the formatting of numbers and arguments by pattern, and the UTF-8 helpers that count and
 * cut in UTF-16 units. Patterns go straight to FormatNumber or through the placeholders of Format,
 * and a malformed placeholder throws FormatError. Malformed text never throws here: it turns into
 * U+FFFD or is kept whole.
 */
#include "base/text/format.h"
#include "base/text/text.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

NAMED_ENUM(Mood, calm, bright);

TEST(Format, NumberPatterns)
{
    // Halves round away from zero, so -1234.5 gives -1,235. The sign and the section follow the
    // rounded value: -0.04 loses its minus, and -0.2 takes the third section, for zero. A comma
    // after the last digit place divides by a thousand, so 1500 is 1.5 and then 2k.
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {1234567, "N0", "1,234,567"},
        {-1234.5, "N0", "-1,235"},
        {999.995, "N", "1,000.00"},
        {0.5, "F0", "1"},
        {-0.04, "F1", "0.0"},
        {0.1234, "P1", "12.3 %"},
        {1234, "E2", "1.23E+003"},
        {0, "#,0", "0"},
        {1234567, "#,0", "1,234,567"},
        {7, "000", "007"},
        {12345, "00", "12345"},
        {1.5, "0.##", "1.5"},
        {2, "0.##", "2"},
        {0.5, "#.00", ".50"},
        {0.256, "0.#%", "25.6%"},
        {3, "+0;-0;nil", "+3"},
        {-3, "+0;(0);nil", "(3)"},
        {-0.2, "+0;-0;nil", "nil"},
        {-3, "0pt", "-3pt"},
        {1500, "0,'k'", "2k"},
        {1234, "00-00", "12-34"},
        {5, "0\\%", "5%"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {1e15, "", "1E+15"},
        {0.1 + 0.2, "", "0.3"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
    };
    for (const auto& [value, pattern, text] : cases)
        EXPECT_EQ(FormatNumber(value, pattern), text) << pattern;

    // 1.005f lies just below 1.005, yet gives 1.01: the rounding works on the float's short
    // decimal digits, not on its binary value. D3 counts digits without the sign.
    EXPECT_EQ(Format("{0} {1:F2} {2:D3} {3:X} {4:x4}", 0.1f, 1.005f, -5, -1, 255), "0.1 1.01 -005 FFFFFFFF 00ff");
    EXPECT_EQ(FormatNumber(INT64_MIN, "N0"), "-9,223,372,036,854,775,808");
}

TEST(Format, PlaceholdersTakeEveryKindOfArgument)
{
    EXPECT_EQ(Format("{{{1}}} {0} {0:D} {2} [{3}]", Mood::bright, "a", true, std::optional<int>()),
              "{a} bright 1 True []");
    // The width counts あ as one character, not its three bytes, so two blanks follow it.
    EXPECT_EQ(Format("{0,4:D2}|{1,-3}|", 7, "あ"), "  07|あ  |");
    EXPECT_EQ(Join(std::vector{1, 2, 3}, ", "), "1, 2, 3");
    EXPECT_EQ(Format("{0} {0:|gift|gifts}, {1:#,0} {1:|gift|gifts}, {2} {2:|turn|turns}", 1, 1200, 0),
              "1 gift, 1,200 gifts, 0 turns");
    for (const char* pattern : {"{1}", "{", "}", "{}", "{a}", "{-1}", "{0,}", "{0,99999999}", "{0:Q}", "{0", "{0:|one}",
                                "{0:|one|two|three}"})
        EXPECT_THROW(Format(pattern, 1), FormatError) << pattern;
}

TEST(TextHelpers, CountUtf16UnitsAndSurviveMalformedBytes)
{
    EXPECT_EQ(Utf16Length("aあ😀"), 4);
    EXPECT_EQ(ToUtf8(ToUtf16("aéあ😀")), "aéあ😀");
    EXPECT_EQ(ToUtf8(std::u16string{u'a', 0xDC00, 0xD83D}), "a\uFFFD\uFFFD") << "lone halves of a pair";
    // Units 1 and 2 are あ and the first half of the emoji's pair; the half is dropped, not written
    // as a broken character.
    EXPECT_EQ(Utf16Substring("aあ😀b", 1, 2), "あ");
    EXPECT_EQ(Utf16Substring("aあ😀b", 2), "😀b");
    // The order is that of UTF-16 units: the emoji starts with 0xD83D, below 0xFF21, though its
    // code point is the higher one.
    EXPECT_LT(CompareOrdinal("😀", "\uFF21"), 0);
    // Each malformed sequence gives a single U+FFFD, however many bytes it has: a stray
    // continuation, an overlong form, a cut one, a surrogate and a value past U+10FFFF.
    for (const char* bytes : {"\x80", "\xC0\xAF", "\xE3\x81", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_EQ(ToUtf32(bytes), U"\uFFFD");
}

TEST(TextHelpers, TrimSplitAndReplace)
{
    EXPECT_EQ(Trim("\u3000 a b\u00A0\n"), "a b");
    EXPECT_TRUE(IsBlank("\u3000"));
    EXPECT_EQ(Trim("「あ」", "「」"), "あ");
    EXPECT_EQ(Trim("\"' あ '\"", "\"' "), "あ");
    EXPECT_EQ(Trim(" \"' ", "\"' "), "");
    EXPECT_EQ(TrimEnd("\xE3  ", " "), "\xE3") << "a malformed character is kept whole";
    EXPECT_THAT(Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(SplitAny("a\r\n\nb", {"\r\n", "\n"}, SplitOptions::RemoveEmptyEntries), ElementsAre("a", "b"));
    // Text put in is not searched again, or this would never end.
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
}

} // namespace
} // namespace Orvel
