/*
 * Checks the quests, rewards, areas and scenes that belong to events: how quantities are corrected
 * by level, which rewards are listed, what releases an area and in which order things come. Each
 * test that needs tables loads its own, except those of the AreaEvent fixture, which share one set
 * of areas, quests, conditions and scenes. Results are mostly compared as lists of ids or
 * quantities, so both the choice of rows and their order are checked.
 */
#include "base/containers/collections.h"
#include "masterdata/events/area_event.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/events/raid_quest.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/events/tower.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

using Ids = std::vector<int>;

// Keeps the order of the rows, so a comparison with Ids also checks sorting.
template <class T>
Ids IdsOf(const Rows<T>& rows)
{
    return Select(rows, &T::Id);
}

TEST(EventRewards, RatesCountInWholePercent)
{
    // The rate is first rounded to a whole percent, with halves going to the even number: 112.5
    // becomes 112 and 37.5 becomes 38. The corrected value is then cut, so 7 at 150 percent is
    // 10.5 and gives 10. The last case fits an int only as a result: 1,000,000,000 times 200 needs
    // a wider type before the division by 100.
    for (const auto& [value, rate, expected] : {std::tuple{7, 1.5f, 10},
                                                {100, 1.234f, 123},
                                                {100, 1.125f, 112},
                                                {100, 1.115f, 112},
                                                {100, 0.375f, 38},
                                                {1'000'000'000, 2.0f, 2'000'000'000}})
        EXPECT_EQ(IGameEventRewardExtensions::Correct(value, rate), expected) << value << " at " << rate;

    RaidRankingEventPresentBonusData bonus;
    bonus.DropUpRate = 0.53f;
    // The product is made in single precision and cut, not rounded. 0.53f times 100 stays just
    // below 53 and gives 52, while 0.7f times 100 rounds to exactly 70. Working in double would
    // turn the second into 69, and rounding would turn the first into 53.
    EXPECT_EQ(bonus.DropUpRatePercentage(), 52);
    bonus.DropUpRate = 0.7f;
    EXPECT_EQ(bonus.DropUpRatePercentage(), 70);
}

TEST(EventRewards, EachKindIsCorrectedByItsOwnTables)
{
    // The rates differ by kind, so reading another kind's table shows in the result. In the last
    // table the group 2 row must be skipped, and of the two rows for group 1 at level 2 the first
    // one wins.
    std::string tables = R"(
[AreaEventLevelCorrection]
LevelCorrectionGroupId | Level | CorrectClearRewardQuantityRate
1 | 2 | 1.5
[TowerLevelCorrection]
LevelCorrectionGroupId | Level | ClearRewardQuantity
1 | 2 | 2.5
[RaidQuestLevelCorrection]
QuestLevelCorrectionGroupId | Level | ClearRewardQuantity
2 | 2 | 9
1 | 2 | 3.5
1 | 2 | 9
)";
    // The three reward tables name their columns differently but get the same rows. Group 4 has
    // one reward that follows the level and one that does not; the 99 belongs to group 3.
    for (const char* header : {"[AreaEventClearReward]\nClearRewardGroupId | IsAppliedLevelCorrect",
                               "[TowerStageRewardDetail]\nRewardGroupId | IsLevelCorrectApplied",
                               "[RaidClearReward]\nClearRewardGroupId | IsRaidLevelCorrectApplied"})
        tables += fmt::format("{} | ItemQuantity\n4 | true | 5\n3 | true | 99\n4 | false | 5\n", header);
    // Group 4 is the first clear reward and group 3 the normal one, so a 99 in a result would mean
    // that the two were mixed up.
    for (const char* table : {"AreaEventQuest", "TowerStage", "RaidQuestSetting"})
        tables += fmt::format("[{}]\nFirstClearRewardGroupId | NormalClearRewardGroupId\n4 | 3\n", table);
    LoadMasterData(tables);

    // Corrected quantities are cut: 5 times 1.5 is 7.5 and gives 7, 5 times 2.5 gives 12, and 5
    // times 3.5 gives 17. A guild event reads the raid quest tables.
    for (const auto& [type, corrected] :
         {std::pair{RaidType::area_event, 7}, {RaidType::tower, 12}, {RaidType::guild_event, 17}}) {
        const Rows<IGameEventReward> rewards = QuestSettings(type).at(0)->FirstClearRewards(type);
        const auto quantitiesAt = [&](int level) {
            return Select(rewards, [&](const auto& reward) { return reward->CorrectedItemQuantity(1, level); });
        };
        EXPECT_EQ(quantitiesAt(2), (std::vector{corrected, 5})) << ToString(type);
        // Level 3 has no correction row, which leaves the quantity as it is.
        EXPECT_EQ(quantitiesAt(3), (std::vector{5, 5})) << ToString(type);
    }
}

TEST(EventRewards, RecommendedPointIsCutToTwoDecimals)
{
    LoadMasterData(R"(
[TowerStage]
Id | Name  | LevelCorrectionGroupId | RecommendedDeckTotalBattlePoint
1  | Lobby | 1                      | 10000
[TowerLevelCorrection]
LevelCorrectionGroupId | Level | DeckTotalBattlePoint
1 | 1 | 0.9999999
1 | 2 | 1.239
1 | 3 | 1.05
)");
    const Row<TowerStageData> stage = Table<TowerStageData>().FirstOrDefault(1);
    const ExpectedErrors errors("The 「レベル補正」 sheet of tower has no data for stage 「Lobby」");
    // 1.239 is cut to 1.23 and gives 12300. 1.05 lies just below its written value in single
    // precision, so it is cut to 1.04 and gives 10400. A rate as near to 1 as 0.9999999 leaves the
    // point whole instead of falling to 9900. Level 4 has no row: the base value is returned.
    for (const auto& [level, expected] : {std::pair{1, 10000}, {2, 12300}, {3, 10400}, {4, 10000}})
        EXPECT_EQ(stage->CalculateRecommendedBattlePoint(RaidType::tower, level), expected) << level;
    // The one error comes from level 4.
    EXPECT_EQ(errors.Count(), 1u);
}

TEST(EventRewards, RaidQuestListsItsRandomAndScoreRewards)
{
    LoadMasterData(R"(
[RaidQuest]
Id | QuestSettingId
1  | 1
2  | 9
[RaidQuestSetting]
Id | AvatarId | RandomUpperRewardGroupId | ScoreRewardGroupId
1  | 77       | 1                        | 1
[RaidRandomRewardGroup]
Id | RandomUpperRewardGroupId
20 | 1
10 | 1
30 | 2
[RaidRandomReward]
RandomRewardGroupId | ItemType | ItemId | ItemQuantity
10 | medal | 5 | 1
10 | medal | 6 | 2
10 | stamp | 5 | 3
20 | medal | 5 | 4
20 | medal | 6 | 0
30 | medal | 7 | 5
[RaidScoreRewardSetting]
Id | ScoreRewardGroupId | MinTurn | MaxTurn
1  | 1                  | 1       | 3
2  | 1                  | 4       | 6
[RaidScoreRewardItem]
ScoreRewardSettingId | ItemQuantity
1 | 25
)");
    const Row<RaidQuestSettingData> setting = Table<RaidQuestData>().FirstOrDefault(1)->QuestSetting();
    const auto quantity = [](const Row<IGameEventReward>& reward) { return reward->CorrectedItemQuantity(0, 0); };
    // Upper group 1 holds groups 20 and 10, visited in table order, each with its rewards in table
    // order.
    EXPECT_EQ(Select(setting->RandomRewardsAll(), quantity), (std::vector{4, 0, 1, 2, 3}));
    // Rewards with quantity 0 go first, then repeats of the same item type and id, keeping the
    // earliest. So medal 6 survives with 2 from group 10, medal 5 keeps the 4 from group 20, and
    // stamp 5 is a different item from medal 5. Filtering after removing repeats would lose medal
    // 6.
    EXPECT_EQ(Select(setting->RandomRewards(), quantity), (std::vector{4, 2, 3}));
    // The turn shown is the last of its range, MaxTurn.
    EXPECT_EQ(Select(setting->ScoreRewards(), &IGameEventScoreReward::GetTurn), (std::vector{3, 6}));
    // The second setting has no item row and reports 0.
    EXPECT_EQ(Select(setting->ScoreRewards(), &IGameEventScoreReward::GetItemQuantity), (std::vector{25, 0}));

    const ExpectedErrors errors("Id[9]");
    // Quest 2 points to setting 9, which does not exist: that is logged and gives avatar 0.
    EXPECT_EQ(Select(Table<RaidQuestData>().All(), &RaidQuestData::AvatarIdForBanner), (std::vector{77, 0}));
}

// Area 1 has no condition, area 2 needs one quest of area 1, and area 3 needs all of them and
// quest 21 as well. Areas 4 and 5 refer to area 7, which exists but has no quests. Areas 6 and 7
// carry broken conditions: a value that is not a number and an area that does not exist. The date
// 0001-01-01 stands for no date.
class AreaEvent : public testing::Test {
protected:
    void SetUp() override
    {
        LoadMasterData(R"(
[AreaEventArea]
Id | ViewableAt | OpenableAt | ClosedAt
1  | 0001-01-01 | 0001-01-01 | 0001-01-01
2  | 2024-05-01 | 2024-05-02 | 2024-05-03
for n in 3..7: {n} | 0001-01-01 | 0001-01-01 | 0001-01-01
[AreaEventQuest]
Id | AreaId
11 | 1
12 | 1
21 | 2
[AreaEventReleaseCondition]
Id | AreaId | AreaReleaseConditionType | ConditionValue
1  | 2      | any_quests_in_area       | 1
2  | 3      | all_quests_in_area       | 1
3  | 3      | target_quest             | 21
4  | 4      | all_quests_in_area       | 7
5  | 5      | any_quests_in_area       | 7
6  | 6      | target_quest             | abc
7  | 7      | all_quests_in_area       | 99
[AreaEventAdv]
Id | Priority | AdvPlayConditionType       | ConditionValue
1  | 1        | area_opened                | 2
2  | 2        | any_quests_in_area_cleared | 1
3  | 1        | target_quest_cleared       | 12
)");
    }

    static Row<AreaEventAreaData> Area(int id) { return Table<AreaEventAreaData>().FirstOrDefault(id); }
};

TEST_F(AreaEvent, AreasAreReleasedByClearedQuests)
{
    const auto released = [](const Ids& cleared) {
        return Where(IntRange(1, 5), [&](int id) { return Area(id)->IsMatchOpenCondition(cleared); });
    };
    // Area 4 is open from the start, since "all quests" of an empty area is already fulfilled.
    EXPECT_EQ(released({}), (Ids{1, 4}));
    // Quest 12 alone is enough for area 2, but area 3 still lacks quest 11.
    EXPECT_EQ(released({12, 21}), (Ids{1, 2, 4}));
    // Several conditions of one area must all hold: area 3 still waits for quest 21.
    EXPECT_EQ(released({11, 12}), (Ids{1, 2, 4}));
    EXPECT_EQ(released({11, 12, 21}), (Ids{1, 2, 3, 4}));
}

TEST_F(AreaEvent, ABrokenConditionIsLoggedEachTimeAndNeverMet)
{
    const ExpectedErrors unreadable(
        "Could not parse condition_value abc of the area's opening condition id: 6 area_id: 6");
    const ExpectedErrors dangling("Id[99]");
    // With all quests cleared, just the broken condition can keep an area shut. Area 6 is asked
    // twice to show that the error is logged per call.
    for (const int id : {6, 6, 7})
        EXPECT_FALSE(Area(id)->IsMatchOpenCondition(Ids{11, 12, 21}));
    EXPECT_EQ(unreadable.Count(), 2u);
}

TEST_F(AreaEvent, AnAreaIsShownOpenedAndClosedInTheServersZone)
{
    // Times are given in the server's zone while the device is at UTC. ClosedAt itself is not yet
    // closed; one second later it is. IsOpen stays true after closing, so a caller that needs a
    // usable area must ask IsClose too.
    for (const auto& [at, viewable, open, closed] : {std::tuple{"2024-04-30 23:59:59", false, false, false},
                                                     {"2024-05-01 00:00:00", true, false, false},
                                                     {"2024-05-03 00:00:00", true, true, false},
                                                     {"2024-05-03 00:00:01", true, true, true}}) {
        const FixedTime time(at, TimeSpan::Zero());
        EXPECT_EQ(std::tuple(Area(2)->IsViewable(), Area(2)->IsOpen(), Area(2)->IsClose()),
                  std::tuple(viewable, open, closed))
            << at;
        // Area 1 has no closing date and so does not close.
        EXPECT_FALSE(Area(1)->IsClose());
    }
}

TEST_F(AreaEvent, ScenesPlayByAreaThenPriority)
{
    const auto due = [](Ids opened, Ids cleared) {
        return IdsOf(AreaEventAdvData::InPlayOrder(Table<AreaEventAdvData>().Where(
            [&](const AreaEventAdvData& scene) { return scene.IsMatch(opened, cleared); })));
    };
    // Scenes 3 and 2 belong to area 1, with priorities 1 and 2, and precede scene 1 of area 2
    // although it also has priority 1. Scene 3 gets its area through quest 12.
    EXPECT_EQ(due(Ids{1, 2}, Ids{12}), (Ids{3, 2, 1}));
    EXPECT_EQ(due(Ids{1}, Ids{11}), Ids{2});
    // Advs keeps the table's order; only InPlayOrder sorts by priority.
    EXPECT_EQ(IdsOf(Area(1)->Advs()), (Ids{2, 3}));
}

TEST(EncoreEvent, DifficultiesHaveTheirConditionsAndFloors)
{
    LoadMasterData(R"(
[RaidEncoreEvent]
Id | DifficultyConditionGroupId
1  | 5
[RaidEncoreEventDifficultyCondition]
DifficultyConditionGroupId | Difficulty | MinBreakthroughCount
4 | normal | 9
5 | normal | 0
5 | hard   | 0
5 | hard   | 2
[RaidEncoreEventQuestGroupDifficulty]
EncoreEventId | Difficulty | QuestGroupId
2 | normal | 30
1 | hard   | 20
1 | normal | 10
[RaidEncoreEventQuest]
Id | QuestGroupId | FloorNumber
4 | 10 | 2
3 | 10 | 1
2 | 10 | 2
1 | 20 | 1
)");
    using enum RaidEncoreEventDifficulty;
    const Row<RaidEncoreEventData> event = Table<RaidEncoreEventData>().FirstOrDefault(1);
    // A minimum of 0 is no condition, so normal has none, and hard skips its first row for the one
    // with 2. The 9 belongs to another condition group.
    EXPECT_FALSE(event->MinBreakthroughCondition(normal));
    EXPECT_EQ(event->MinBreakthroughCondition(hard)->MinBreakthroughCount, 2);
    // Quests are sorted by floor, and those on the same floor keep their table order: 4 before 2.
    EXPECT_EQ(IdsOf(event->GetDifficultyGroup(normal)->Quests()), (Ids{3, 4, 2}));
    // An unlisted difficulty still gets a group: here the one of the event's first row, with quest
    // group 20.
    EXPECT_EQ(IdsOf(event->GetDifficultyGroup(RaidEncoreEventDifficulty{7})->Quests()), Ids{1});
}

} // namespace
} // namespace Orvel
