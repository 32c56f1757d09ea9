/*
 * Checks which passport buffs hold at a given time, and how VIP bonuses of one type add up by
 * level.
 */
#include "base/containers/collections.h"
#include "masterdata/tables/shop/passports.h"
#include "masterdata/tables/shop/vip.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

TEST(Passports, LoseTheBuffsOfAGroupWhenItsPeriodEnds)
{
    LoadMasterData(R"(
        [Passport]
        Id
        1

        [PassportEffectGroup]
        Id | PassportId | EndAt
        1  | 1          | 2024-04-01 12:00:00
        2  | 1          |
        3  | 2          |

        [PassportBuff]
        Id | EffectGroupId
        for n in 1..3: {n} | {4 - n}
    )");
    FixedTime time("2024-04-01 12:00");
    const auto passport = Table<PassportData>().FirstOrDefault(1);
    // Buffs 1, 2 and 3 belong to groups 3, 2 and 1. Group 3 is another passport's, and the rest
    // come in group order, so buff 3 stands before buff 2. Group 1 still counts at the exact
    // moment it ends.
    EXPECT_EQ(Select(passport->Buffs(), &PassportBuffData::Id), (std::vector{3, 2}));
    time.Advance(TimeSpan(1));
    EXPECT_EQ(Select(passport->Buffs(), &PassportBuffData::Id), (std::vector{2}));
}

TEST(VipBonuses, AddUpOverTheLevels)
{
    LoadMasterData(R"(
        [VipBonus]
        Id | VipLevel | VipBonusType      | Value
        1  | 1        | max_deck_number   | 2
        2  | 2        | training_unlock_1 | 50
        3  | 3        | max_deck_number   | 3
    )");
    const auto decks = VipBonusType::max_deck_number;
    // A level takes in the values of the levels below it: 2 from level 1, then 2 + 3 = 5 from
    // level 3. The bonus of another type at level 2 adds nothing.
    EXPECT_EQ(Select(IntRange(0, 5), [&](int level) { return TotalBonusValue(decks, level); }),
              (std::vector{0, 2, 2, 5, 5}));
    EXPECT_EQ(RequireVipLevel(decks, 2), 1);
    EXPECT_EQ(RequireVipLevel(decks, 5), 3);

    const ExpectedErrors tooMany("value (6)");
    // The total never passes 5 with these rows, so no level reaches 6 and the answer is 0 with an
    // error.
    EXPECT_EQ(RequireVipLevel(decks, 6), 0);
}

} // namespace
} // namespace Orvel
