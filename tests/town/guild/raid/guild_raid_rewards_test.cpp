/*
 * Checks the raid's reward lists: finding the band for a ranking place, building a schedule's
 * bands from master data, and listing score thresholds and treasure boxes. Bands join a ranking
 * row to one group of player rewards and one of guild rewards. Boxes join a rarity's box item to
 * the rewards of the same rarity. Much of what is checked is order, because the lists are shown as
 * they are returned.
 */
#include "base/containers/collections.h"
#include "tests/support/master_data.h"
#include "town/guild/raid/guild_raid_rewards.h"

#include <gmock/gmock.h>

namespace Orvel::Guild {
namespace {

using testing::ElementsAre;

// Makes bands with a range and no rewards. An upper end of 0 stands for a band without an end.
std::vector<GuildRaidRewardModel> Bands(std::initializer_list<std::pair<int, int>> bands)
{
    return Select(bands, [](const std::pair<int, int>& band) {
        return GuildRaidRewardModel(band.first, band.second, 0, 0, {}, {});
    });
}

TEST(GuildRaidRewards, APlaceFindsTheFirstBandThatHoldsItOrRunsOn)
{
    struct Case {
        std::vector<GuildRaidRewardModel> bands;
        int ranking;
        int index;
    };
    const auto closed = Bands({{1, 1}, {2, 10}});
    const auto open = Bands({{1, 1}, {2, 10}, {11, 0}});
    // The search goes in list order, and an open band takes any place that reaches it without
    // looking at its lower end. That is why place 0 lands in the band from 11 on, and place 2 in
    // the one from 5 when that stands first. An open band therefore belongs at the end of the
    // list. With closed bands only, a place outside them gives -1.
    for (const Case& c : {Case{open, 1, 0}, Case{open, 7, 1}, Case{open, 10, 1}, Case{open, 500, 2}, Case{open, 0, 2},
                          Case{closed, 0, -1}, Case{closed, 11, -1}, Case{Bands({{5, 0}, {1, 4}}), 2, 0}})
        EXPECT_EQ(GetRankingViewIndex(c.bands, c.ranking), c.index) << "place " << c.ranking;
}

TEST(GuildRaidRewards, ABandSumsTheGuildsRewardsAndKeepsTheOrderOfIconsAndItems)
{
    LoadSampleMasterData(R"(
        [GuildRaidRankingGuildReward]
        Id | RewardGroupId | GuildRewardType | RewardItemId | RewardQuantity
        1  | 7             | guild_exp       | 0            | 100
        2  | 7             | guild_icon      | 5            | 1
        3  | 7             | guild_point     | 0            | 30
        4  | 7             | guild_exp       | 0            | 50
        5  | 7             | guild_icon      | 2            | 1
        6  | 8             | guild_exp       | 0            | 999

        [GuildRaidRankingPlayerReward]
        Id | RewardGroupId | RewardType | RewardItemId | RewardQuantity
        1  | 3             | medal      | 1            | 10
        2  | 3             | coin       | 0            | 40

        [GuildRaidPlayerWeeklyRanking]
        Id | ScheduleId | FromRank | ToRank | PlayerRewardGroupId | GuildRewardGroupId
        1  | 2          | 1        | 1      | 9                   | 8
        2  | 1          | 2        | 10     | 3                   | 7)");
    const auto models = CreateRewards(1, Raid::RankingTab::Personal, GuildRaidRankingPeriod::weekly);
    // Row 1 belongs to schedule 2 and drops out, and with it reward group 8 and its 999
    // experience. The assertion also guards the call to front below.
    ASSERT_EQ(models.size(), 1u) << "the schedule's bands alone";
    const GuildRaidRewardModel& band = models.front();
    EXPECT_EQ(band.FromRanking(), 2);
    EXPECT_EQ(band.ToRanking(), 10);
    // The two experience rows of group 7 are added, 100 + 50.
    EXPECT_EQ(band.GroupExperience(), 150);
    EXPECT_EQ(band.GroupPoint(), 30);
    // Icons are not sorted by id: 5 comes before 2, as in the reward rows.
    EXPECT_THAT(band.GroupIconIds(), ElementsAre(5, 2));
    EXPECT_THAT(Select(band.Items(), &ItemThumbnailData::ItemType), ElementsAre(ItemType::medal, ItemType::coin));
}

TEST(GuildRaidRewards, TheBoxesGoFromTheRarestAndOnlyThoseThatHoldSomething)
{
    LoadSampleMasterData(R"(
        [GuildHuntDamage]
        Id | TotalDamage
        for n in 1..30: {n} | {1000 * n}

        [ConsumableItem]
        Id | Name       | ThumbnailId
        7  | Photo Film | 70
        17 | Small Box  | 170
        18 | Big Box    | 180
        32 | Crown Box  | 320

        [GuildHuntTreasureBox]
        Id | Rarity | ItemId
        1  | n      | 17
        2  | none   | 17
        3  | ur     | 32
        4  | sr     | 18
        5  | ssr    | 18

        [GuildHuntReward]
        Id | Rarity | RewardType      | RewardItemId | RewardQuantity
        1  | n      | consumable_item | 7            | 1
        2  | ur     | consumable_item | 7            | 5
        3  | ur     | money           | 0            | 9000
        4  | ur     | consumable_item | 17           | 1
        5  | sr     | money           | 0            | 100
        6  | none   | money           | 0            | 1)");
    // The table generates 30 thresholds, 1000 apart, and the argument keeps the first 25. Quantity
    // is the number of boxes earned by then, so it equals the position in the list.
    const auto thresholds = PvThresholds(25);
    ASSERT_EQ(thresholds.size(), 25u);
    EXPECT_EQ(thresholds.back().NeedPv, 25000);
    EXPECT_EQ(thresholds.back().Quantity, 25);

    // A box is listed only if its rarity has rewards, which drops ssr although it has a box item.
    // The rarity none has both a box and a reward and is still left out. The thumbnail is that of
    // the box's item: 32 leads to 320.
    const auto boxes = PvRewardBoxModels();
    EXPECT_THAT(Select(boxes, &PvRewardBoxModel::ThumbnailId), ElementsAre(320, 180, 170))
        << "ur, sr and n; ssr holds nothing and none is never shown";
    // The table lists these rewards as 7, money, 17, so the order comes from sorting and not from
    // the rows. Money has the item id 0.
    EXPECT_THAT(Select(boxes.front().Items(), [](const PvRewardModel& reward) { return reward.Item().ItemId; }),
                ElementsAre(0, 17, 7))
        << "money before consumables, then the higher id first";
    EXPECT_EQ(boxes.front().Items()[2].Name(), "Photo Film");
}

} // namespace
} // namespace Orvel::Guild
