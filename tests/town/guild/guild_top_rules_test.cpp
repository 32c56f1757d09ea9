/*
 * Covers two parts of the guild's top screen: how full the experience bar is, and how a daily
 * bonus response becomes reward cells and guild amounts. The bar is computed from a level table
 * loaded in its test. The bonus tests parse JSON into the response entity and pass it to the
 * functions that build the cells and look up the guild's rewards.
 */
#include "base/containers/collections.h"
#include "base/json/json.h"
#include "network/apis/guild/guild_records.h"
#include "tests/support/master_data.h"
#include "town/guild/guild_information_parts.h"
#include "town/guild/guild_login_bonus.h"

#include <gtest/gtest.h>

namespace Orvel::Guild {
namespace {

TEST(GuildExpBar, FillsFromTheLevelTowardsTheNextAndIsFullAtTheTop)
{
    // Each row holds the step from the level before, so the totals at which levels begin are 0,
    // 1000 and 3000.
    LoadMasterData(R"(
        [GuildLevel]
        Id | Level | ExpNeededFromPrevLevel | MaxMemberNumber
        1  | 1     | 0                      | 20
        2  | 2     | 1000                   | 22
        3  | 3     | 2000                   | 24
    )");
    struct Case {
        int level;
        int exp;
        float rate;
    };
    // The guild's experience is a running total, so the level's start is taken off first: at level
    // 2, (1999 - 1000) / 2000 = 0.4995. Level 3 has no next row and is full whatever the
    // experience.
    for (const Case& sample : {Case{1, 0, 0}, Case{1, 500, 0.5f}, Case{2, 1999, 0.4995f}, Case{2, 3000, 1},
                               Case{3, 3000, 1}, Case{3, 9999, 1}}) {
        GuildGuildInfo guild;
        guild.level = sample.level;
        guild.exp = sample.exp;
        EXPECT_FLOAT_EQ(GuildInformationParts::ExpRate(guild), sample.rate) << sample.level << " " << sample.exp;
    }
}

TEST(GuildLoginBonus, PutsTheFlowerStandsItemsFirstAsBonus)
{
    const auto read = FromJson<GuildGuildDailyBonus>(R"({
        "flower_stand_player_rewards": [{"type": 102, "id": 0, "quantity": 3000}, {"type": 111, "id": 10, "quantity": 2}],
        "player_rewards": [{"type": 101, "id": 0, "quantity": 20}, {"type": 111, "id": 19, "quantity": 1},
                           {"type": 102, "id": 0, "quantity": 5}],
        "guild_rewards": [{"type": 2, "id": 0, "quantity": 60}, {"type": 1, "id": 0, "quantity": 120},
                          {"type": 1, "id": 0, "quantity": 7}]
    })");
    // A reference into the object that read holds, so read has to stay alive while bonus is used.
    const GuildGuildDailyBonus& bonus = *read;
    const auto models = GuildLoginBonusModels(bonus);
    // Two stand rewards and three player rewards make five cells, each group in its response
    // order. The guild's rewards get no cell.
    EXPECT_EQ(Select(models, [](const auto& model) { return model->ItemQuantity; }),
              (std::vector<int64_t>{3000, 2, 20, 1, 5}));
    EXPECT_EQ(Select(models, [](const auto& model) { return model->IsBonus; }),
              (std::vector<bool>{true, true, false, false, false}));
    // The two rewards of type 1 are not added up: the answer is 120, not 127.
    EXPECT_EQ(GuildRewardQuantity(bonus, GuildRewardType::guild_exp), 120) << "the first of its kind";
    EXPECT_EQ(GuildRewardQuantity(bonus, GuildRewardType::guild_point), 60);
}

TEST(GuildLoginBonus, ShowsNoGuildRewardAsNothing)
{
    // Type 3 matches neither kind asked for, and the two lists absent from the JSON read as empty.
    const auto read = FromJson<GuildGuildDailyBonus>(R"({"guild_rewards": [{"type": 3, "id": 4, "quantity": 1}]})");
    const GuildGuildDailyBonus& bonus = *read;
    EXPECT_EQ(GuildRewardQuantity(bonus, GuildRewardType::guild_exp), 0);
    EXPECT_EQ(GuildRewardQuantity(bonus, GuildRewardType::guild_point), 0);
    EXPECT_TRUE(GuildLoginBonusModels(bonus).empty());
}

} // namespace
} // namespace Orvel::Guild
