/*
 * Checks an index that gives each key, text or number, the row at which it was added, counted from
 * 0. Keys are added one by one, with or without room reserved, and then looked up; a miss gives
 * nullopt.
 */
#include "masterdata/key_index.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Orvel {
namespace {

TEST(KeyIndex, FindsEachTextKeyAtItsRowAndNothingThatTheBufferOnlyHoldsAcrossKeys)
{
    // Added with no room reserved, so that the table of rows grows and is filled again many times.
    std::vector<std::string> keys = {"ab", "c", "", "abc_"};
    for (int n = 0; n < 3000; ++n)
        keys.push_back(fmt::format("skill_description_{}", n));

    KeyIndex index;
    for (const std::string& key : keys)
        ASSERT_TRUE(index.Add(key)) << key;
    index.Finish();

    for (size_t row = 0; row < keys.size(); ++row)
        EXPECT_EQ(index.Find(keys[row]), row) << keys[row];
    for (const std::string_view absent : {"abc", "b", "a", "skill_description_3000", "skill_description_1_"})
        EXPECT_EQ(index.Find(absent), std::nullopt) << absent;
}

TEST(KeyIndex, ARepeatedKeyIsRefusedAndTakesNoRow)
{
    KeyIndex texts;
    texts.Reserve(3);
    EXPECT_TRUE(texts.Add("k"));
    EXPECT_FALSE(texts.Add("k"));
    // Keys differ by case. The refused "k" used up no number, so "K" gets row 1 and not 2.
    EXPECT_TRUE(texts.Add("K"));
    EXPECT_EQ(texts.Find("k"), 0u);
    EXPECT_EQ(texts.Find("K"), 1u);

    KeyIndex numbers;
    EXPECT_TRUE(numbers.Add(7));
    EXPECT_FALSE(numbers.Add(7));
    EXPECT_TRUE(numbers.Add(-7));
    EXPECT_EQ(numbers.Find(-7), 1u);
}

TEST(KeyIndex, NumbersThatShareTheirLowBitsAreFoundApart)
{
    std::vector<int32_t> keys = {INT32_MIN, INT32_MAX, -1, 0};
    // The low 16 bits of these keys are all zero, so a hash built from low bits alone would crowd
    // them together. 2000 << 16 still fits in an int32_t.
    for (int32_t n = 1; n <= 2000; ++n)
        keys.push_back(n << 16);
    KeyIndex index;
    index.Reserve(keys.size());
    for (const int32_t key : keys)
        ASSERT_TRUE(index.Add(key)) << key;

    for (size_t row = 0; row < keys.size(); ++row)
        EXPECT_EQ(index.Find(keys[row]), row) << keys[row];
    EXPECT_EQ(index.Find(1), std::nullopt);
    // An index filled with numbers answers a text key with nullopt, and so does one that is empty,
    // where there is no table to probe yet.
    EXPECT_EQ(index.Find(""), std::nullopt);
    EXPECT_EQ(KeyIndex().Find(0), std::nullopt);
    EXPECT_EQ(KeyIndex().Find(""), std::nullopt);
}

} // namespace
} // namespace Orvel
