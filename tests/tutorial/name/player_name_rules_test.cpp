/*
 * Checks the two rules for a typed player name: how it is cut to a maximum length, and when it may
 * be entered.
 */
#include "tutorial/name/player_name_rules.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

TEST(PlayerNameRules, ANameIsCutByUtf16UnitsAndNeedsSomethingVisible)
{
    EXPECT_EQ(PlayerNameRules::CutToLength("Producer", 10), "Producer");
    EXPECT_EQ(PlayerNameRules::CutToLength("Producer Aoi", 10), "Producer A");
    // Each of these is one unit, though three bytes.
    EXPECT_EQ(PlayerNameRules::CutToLength("さくらさくらさくら", 4), "さくらさ");

    EXPECT_FALSE(PlayerNameRules::CanEnter(std::nullopt));
    EXPECT_FALSE(PlayerNameRules::CanEnter(""));
    EXPECT_FALSE(PlayerNameRules::CanEnter(" \t"));
    // The ideographic space and the no-break space count as blank too, not just the ASCII ones.
    EXPECT_FALSE(PlayerNameRules::CanEnter("\u3000\u00A0"));
    EXPECT_TRUE(PlayerNameRules::CanEnter(" a "));
}

} // namespace
} // namespace Orvel
