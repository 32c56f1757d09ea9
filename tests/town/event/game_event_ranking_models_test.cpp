/*
 * Checks the rows of the event ranking list and the reward bands beneath it. Ranking groups are
 * built by hand, while the bands come from master data tables that each test loads for itself,
 * since master data is shared between tests. A band gathers the reward rows with the same range of
 * ranks, then adds the real prizes and the score of whoever holds its last place.
 */
#include "base/containers/collections.h"
#include "masterdata/tables/items/physical_rewards.h"
#include "network/apis/events/ranking_event.h"
#include "tests/support/master_data.h"
#include "town/event/ranking/game_event_ranking_models.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Makes a group of consecutive ranks: Group(10, 2) holds ranks 10 and 11.
Ref<GameEventRankingEventRankingGroup> Group(int from, int count)
{
    const auto group = New<GameEventRankingEventRankingGroup>();
    for (int rank = from; rank < from + count; ++rank) {
        const auto entity = New<GameEventRankingEventRankingEntity>();
        entity->rank = rank;
        entity->world_id = 1;
        group->ranking_entities.push_back(entity);
    }
    return group;
}

TEST(EventRankingRows, EndEachGroupButTheLastWithABorderLine)
{
    LoadSampleMasterData();
    RaidRankingListModel list;
    list.UpdateList({Group(1, 3), Group(10, 2), Group(100, 4)}, {});
    const auto heights = Select(RankingCellModels(list), &RaidRankingListCellModel::CellHeight);
    // Nine rows from groups of 3, 2 and 4. The rows that end the first two groups, at 2 and 4, are
    // 30 taller for their border line; the last group ends without one.
    EXPECT_THAT(heights, ElementsAre(100, 100, 130, 100, 130, 100, 100, 100, 100));
    // Row 3 is the first of the second group, so the jump in rank from 3 to 10 is kept.
    EXPECT_EQ(RankingCellModels(list).at(3).Rank, 10);
}

// The overall bands of the sample event: 1 (an emblem and coins), 2 to 10, 11 to 100, 101 to 1000.
TEST(EventRankingRewards, ListRealPrizesInTheFinalTermOnlyAndWhereTheyCoverTheWholeBand)
{
    LoadSampleMasterData(R"(
[OverallRankingPhysicalReward]
Id | RankingEventId | FromRanking | ToRanking | RewardName | RewardQuantity
1  | 3              | 1           | 10        | Poster     | 1
2  | 3              | 5           | 20        | Towel      | 1
)");
    const auto names = [](const GameEventRankingRewardCellModel& band) {
        return Select(band.PhysicalRewards, [](const auto& prize) { return prize->GetRewardName(); });
    };
    // The prizes have no term of their own in the table, so it is the term asked for that keeps
    // them out here.
    const auto qualifying = TotalRankingRewardCellModels(3, RankingTermType::qualifying, nullptr, {});
    ASSERT_EQ(qualifying.size(), 4u);
    for (const auto& band : qualifying)
        EXPECT_THAT(band->PhysicalRewards, IsEmpty());

    const auto final = TotalRankingRewardCellModels(3, RankingTermType::final, nullptr, {});
    ASSERT_EQ(final.size(), 4u);
    // The Poster's 1 to 10 contains both the band of rank 1 and the band 2 to 10. The Towel's 5 to
    // 20 only overlaps 2 to 10 and 11 to 100, so neither band lists it.
    EXPECT_THAT(names(*final[0]), ElementsAre("Poster"));
    EXPECT_THAT(names(*final[1]), ElementsAre("Poster"));
    EXPECT_THAT(names(*final[2]), IsEmpty());
    EXPECT_EQ(final[0]->EmblemId, 2);
    EXPECT_EQ(final[0]->ItemRewards.size(), 1u) << "the emblem is no item";
    EXPECT_TRUE(final[0]->IsSameRank());
    EXPECT_EQ(final[1]->FromRank, 2);
    EXPECT_EQ(final[1]->ToRank, 10);
}

TEST(EventRankingRewards, MeasureTheirHeightAndKnowWhoHoldsTheirLastPlace)
{
    // Three qualifying bands: rank 1 with two emblems, 2 to 10 with six coin rows (ids 3 to 8) and
    // a real prize, and 11 to 100 with a hidden emblem and one visible coin row.
    LoadSampleMasterData(R"(
[RaidRankingEventOverallRankingReward]
Id | RankingEventId | TermType   | FromRanking | ToRanking | RewardType | RewardId | RewardQuantity | VisibleRankingBorder
1  | 3              | qualifying | 1           | 1         | emblem     | 1        | 1              | true
2  | 3              | qualifying | 1           | 1         | emblem     | 2        | 1              | true
for n in 1..6: {2 + n} | 3 | qualifying | 2 | 10 | coin | 0 | {n} | true
9  | 3              | qualifying | 11          | 100       | emblem     | 3        | 1              | false
10 | 3              | qualifying | 11          | 100       | coin       | 0        | 5              | true
[OverallRankingPhysicalReward]
Id | RankingEventId | FromRanking | ToRanking | RewardName | RewardQuantity
1  | 3              | 2           | 10        | Poster     | 1
)");
    const auto last = [](int rank, int64_t score) {
        const auto place = New<GameEventRankingEventRankingForReward>();
        place->rank = rank;
        place->score = score;
        return place;
    };
    // Last places are given for ranks 10 and 100 but not for rank 1, which leaves that band
    // without a holder.
    const auto qualifying =
        TotalRankingRewardCellModels(3, RankingTermType::qualifying, nullptr, {last(10, 15400), last(100, 0)});
    ASSERT_EQ(qualifying.size(), 3u);
    EXPECT_EQ(qualifying[0]->EmblemId, 1) << "the first of two";
    EXPECT_EQ(qualifying[0]->GetCellHeight(), 127);
    EXPECT_EQ(qualifying[1]->GetCellHeight(), 79 + 220);
    EXPECT_EQ(qualifying[2]->EmblemId, 0) << "a hidden row is not listed";

    // A band finds its holder by its last rank, so 2 to 10 takes the score at rank 10. A score of
    // 0 counts as no points, though the band still reports rank 100. With no holder at all, the
    // first band reports its own rank.
    EXPECT_TRUE(qualifying[1]->HasCurrentPoint());
    EXPECT_EQ(qualifying[1]->CurrentPoint(), 15400);
    EXPECT_FALSE(qualifying[2]->HasCurrentPoint());
    EXPECT_EQ(qualifying[2]->CurrentRank(), 100);
    EXPECT_FALSE(qualifying[0]->HasCurrentPoint());
    EXPECT_EQ(qualifying[0]->CurrentRank(), 1);

    // The replaced reward table has no rows for the final term, and a real prize alone doesn't
    // make a band.
    const auto final = TotalRankingRewardCellModels(3, RankingTermType::final, nullptr, {});
    EXPECT_THAT(final, IsEmpty());

    GameEventRankingEventMyRanking mine;
    // Rank 10 is the upper end of 2 to 10 and still belongs to it, not to the band from 11. The
    // first argument switches the match off whatever the rank.
    mine.rank = 10;
    EXPECT_TRUE(qualifying[1]->IsMyRank(true, &mine));
    EXPECT_FALSE(qualifying[1]->IsMyRank(false, &mine));
    EXPECT_FALSE(qualifying[2]->IsMyRank(true, &mine));
}

} // namespace
} // namespace Orvel
