/*
 * Exercises string building that reuses its storage, and the pool and conversions beside it. Views
 * returned by the builder point into its own buffer, so each is compared before the next Clear.
 * The format here is laxer than Format: braces that make no placeholder are copied as they stand.
 */
#include "base/text/unsafe_string.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(UnsafeString, NumbersAreTruncatedAndPadded)
{
    // A negative precision gives up to that many places without trailing zeros, a positive one
    // exactly that many. Further digits are cut, not rounded: 1.999 gives 1.99 and -0.25 gives
    // -0.2.
    const std::tuple<float, int, const char*> cases[] = {
        {1.5f, -6, "1.5"},
        {20, -6, "20"},
        {1.5f, 2, "1.50"},
        {1.999f, 2, "1.99"},
        {1.05f, 2, "1.05"},
        {-0.25f, 1, "-0.2"},
        {123.456f, -6, "123.456001"},
        {3.9f, 0, "3"},
    };
    UnsafeStringBuilder builder;
    // Taken before the first append and compared after the last, to show that the builder never
    // moved its text.
    const char* storage = builder.ToString().data();
    for (const auto& [value, precision, text] : cases)
        EXPECT_EQ(builder.Clear().Append(value, precision).ToString(), text);
    EXPECT_EQ(builder.Clear().Append(-5, 3).Append(INT64_MIN).ToString(), "-005-9223372036854775808");
    EXPECT_EQ(builder.ToString().data(), storage);

    UnsafeStringConvert ring;
    const std::string_view first = ring.ToString(1);
    ring.ToString(2);
    // The second conversion must not write over the text that the first view still points at.
    EXPECT_EQ(first, "1");
}

TEST(UnsafeString, FormatsAndBuffers)
{
    UnsafeStringBuilder builder;
    EXPECT_EQ(builder.AppendFormat("a{1}{0} {{0} {0", 1, "x").Insert(0, ">").Insert(99, "?").ToString(),
              ">ax1 {{0} {0");
    EXPECT_THAT([&] { builder.AppendFormat("{2}", 1, 2); }, ThrowsMessage<std::out_of_range>(StrEq("argn:2")));
    EXPECT_THROW(builder.AppendFormat("{10}", 1), std::invalid_argument);

    EXPECT_TRUE(UnsafeStringUtils::CustomStartsWith("ab", "abc"));
    EXPECT_FALSE(UnsafeStringUtils::CustomEndsWith("abc", "ab"));
    // The buffer goes back full of x, so old contents would show if a later user took it without
    // overwriting them.
    UnsafeStringPool::Return(std::string(256, 'x'));
    EXPECT_EQ(UnsafeStringUtils::ToUTF8String("-あ\x80", 1, 4), "あ?" + std::string(28, ' '));
    EXPECT_EQ(UnsafeStringPool::Borrow(33).size(), 256u);
}

} // namespace
} // namespace Orvel
