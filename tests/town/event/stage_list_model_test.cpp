/*
 * Checks the stage lists of tower and area events: which stages are shown, locked or cleared,
 * where the view starts and what a cell answers. A list is made from master rows, a raid type and
 * id and the ids of the cleared stages; an area list takes an area id as well. The player's level
 * is not passed in but read from the shared GameEventEntity, so the fixture puts one in the
 * repository before each test and removes it afterwards.
 */
#include "base/containers/collections.h"
#include "masterdata/events/area_event.h"
#include "masterdata/events/tower.h"
#include "masterdata/resource_paths.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entity_repository.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "town/event/area/stage_list_model.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

// Stage 3 is shown once 2 is cleared; 4 and 5 wait for stage 9, which no one clears. Stage 2 flags no first-clear
// reward; stage 1 flags its second. Level 2 of group 1 asks 1.5 times the power.
constexpr std::string_view Tower = R"(
[TowerStage]
Id | TowerId | DisplayOrder | AvatarId | QuestThumbnailId | DisplayConditionClearedStageId | ChallengeConditionClearedStageId | LevelCorrectionGroupId | RecommendedDeckTotalBattlePoint | FirstClearRewardGroupId | Name | Description
1  | 4       | 1            | 11       | 0                | 0                              | 0                                | 1                      | 1000                            | 1                       | One  | First
2  | 4       | 2            | 12       | 6                | 0                              | 1                                | 1                      | 2000                            | 2                       | Two  | Second
3  | 4       | 3            | 13       | 0                | 2                              | 2                                | 1                      | 3000                            | 0                       | Tri  | Third
4  | 4       | 4            | 14       | 0                | 0                              | 9                                | 1                      | 4000                            | 0                       | Four | Fourth
5  | 4       | 4            | 15       | 0                | 0                              | 9                                | 1                      | 5000                            | 0                       | Five | Fifth
[TowerStageRewardDetail]
Id | RewardGroupId | ItemType | ItemId | ItemQuantity | IsFeatureReward
1  | 1             | coin     | 0      | 10           | false
2  | 1             | money    | 0      | 500          | true
3  | 2             | coin     | 0      | 30           | false
[TowerLevelCorrection]
Id | LevelCorrectionGroupId | Level | DeckTotalBattlePoint | Exp | ClearRewardQuantity
1  | 1                      | 2     | 1.5                  | 1   | 1
[AreaEventArea]
Id | AreaEventId | Name  | DisplayOrder
1  | 7           | Plaza | 1
[AreaEventQuest]
Id | AreaId | DisplayOrder | AvatarId | DisplayConditionClearedQuestId | ChallengeConditionClearedQuestId | LevelCorrectionGroupId | Name
1  | 1      | 1            | 11       | 0                              | 0                                | 1                      | Gate
2  | 1      | 2            | 12       | 0                              | 1                                | 1                      | Fountain
[AreaEventLevelCorrection]
Id | LevelCorrectionGroupId | Level | CorrectRecommendedDeckTotalBattlePointRate | CorrectExpRate | CorrectClearRewardQuantityRate
1  | 1                      | 2     | 1                                          | 1              | 1
)";

// Takes any range of models that have an Id, so it serves tower and area lists as well as the
// filtered lists that Where returns.
std::vector<int> Ids(const auto& models)
{
    return Select(models, [](const auto& model) { return model->Id(); });
}

class StageLists : public testing::Test {
protected:
    void SetUp() override
    {
        LoadMasterData(Tower);
        EntityRepository::Set(New<GameEventEntity>(false));
        // Level 2 has a correction row in group 1. Without a matching level the factor of 1.5
        // could not show in the recommended power.
        EntityRepository::Get<GameEventEntity>()->PromotionLevel = 2;
    }

    // The repository outlives the test, so an entity left there would carry its level into later
    // tests.
    void TearDown() override { EntityRepository::Clear<GameEventEntity>(); }

    // Picks the tower's rows from the loaded tables. Tower 4 is the one they hold, so another id
    // gives a list without stages.
    static TowerStageListModel TowerList(std::vector<int> cleared, int towerId = 4)
    {
        return TowerStageListModel(Table<TowerStageData>().Where(&TowerStageData::TowerId, towerId), RaidType::tower,
                                   towerId, cleared);
    }
};

TEST_F(StageLists, TheClearedStagesDecideWhatIsShownLockedAndCleared)
{
    // The field cleared is the input. The three lists after it hold the ids expected in the order
    // of the list, and firstView is the id of the stage at which the view starts.
    struct Case {
        std::vector<int> cleared;
        std::vector<int> shown;
        std::vector<int> locked;
        std::vector<int> clear;
        int firstView;
    };
    // The highest DisplayOrder comes first; stages 4 and 5 share order 4 and keep the table's
    // order. Once 1 is cleared, 2 opens, but 3 stays hidden until 2 is cleared as well. Stages 4
    // and 5 have no display condition, so they are shown from the start, though locked.
    const Case cases[] = {
        {{}, {4, 5, 2, 1}, {4, 5, 2}, {}, 1},
        {{1}, {4, 5, 2, 1}, {4, 5}, {1}, 2},
        {{1, 2}, {4, 5, 3, 2, 1}, {4, 5}, {2, 1}, 3},
        // Cleared, though what opens it was not: both.
        {{5}, {4, 5, 2, 1}, {4, 5, 2}, {5}, 1},
    };
    for (const auto& [cleared, shown, locked, clear, firstView] : cases) {
        const auto list = TowerList(cleared);
        const auto& models = list.Models();
        EXPECT_EQ(Ids(models), shown);
        EXPECT_EQ(Ids(Where(models, [](const auto& model) { return model->IsLocked(); })), locked);
        EXPECT_EQ(Ids(Where(models, [](const auto& model) { return model->IsClear(); })), clear);
        ASSERT_TRUE(list.FirstViewModel());
        // The view starts at the stage that is neither locked nor cleared, and each case has
        // exactly one. With 1 cleared that is 2, since 4 and 5 are still locked.
        EXPECT_EQ(list.FirstViewModel()->Id(), firstView);
        EXPECT_FALSE(list.IsEmpty());
    }
    // No row belongs to tower 99. An empty list answers null and index -1, so callers have to
    // check before they use either.
    const auto none = TowerList({}, 99);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(none.FirstViewModel());
    EXPECT_EQ(none.FirstViewIndex(), -1);
}

TEST_F(StageLists, ACellReadsItsStageAndCorrectsThePowerForThePlayersLevel)
{
    const auto list = TowerList({1});
    // With stage 1 cleared the list runs 4, 5, 2, 1, so index 2 is stage 2 and index 3 is stage 1.
    // The id is asserted first because the expectations below rest on it.
    const auto two = list.Models()[2];
    ASSERT_EQ(two->Id(), 2);
    EXPECT_EQ(two->Name(), "Two");
    EXPECT_EQ(two->Description(), "Second");
    EXPECT_EQ(two->RaidId(), 4);
    EXPECT_EQ(two->ChallengeLevel(), 0);
    // The table asks 2000, and level 2 of group 1 multiplies it by 1.5, which gives 3000.
    EXPECT_EQ(two->RecommendedBattlePoint(), 3000);
    EXPECT_EQ(two->CorrectionGroupId(), 1);
    EXPECT_FALSE(two->HasScoreSettings());
    EXPECT_EQ(two->QuestBannerAssetsPath(), ResourcePaths::Format(PathType::AvatarThumbnail, 12));
    // The path is made from tower 4 and picture 6. Stage 1 has picture 0 and so gets an empty
    // path.
    EXPECT_EQ(two->OverrideQuestBannerRawAssetsPath(), ResourcePaths::Format(PathType::GameEventQuestThumbnail, 4, 6));
    EXPECT_EQ(list.Models()[3]->OverrideQuestBannerRawAssetsPath(), "");
    EXPECT_FALSE(two->IsLockedForDisplay);
}

TEST_F(StageLists, TheFeaturedRewardIsTheFlaggedOneElseTheFirstWithAnError)
{
    const auto list = TowerList({1});
    const auto one = list.Models()[3];
    ASSERT_TRUE(one->FeatureReward());
    EXPECT_EQ(one->FeatureReward()->GetItemId(), 0);
    // Both rewards of stage 1 have item id 0, so the flag is what proves that the second row was
    // taken and not the first.
    EXPECT_TRUE(one->FeatureReward()->IsFeature());
    // The watch begins after stage 1 has been read, so its count covers what stage 2 reports.
    ExpectedErrors expected("stage_id 2 of tower");
    const auto two = list.Models()[2];
    ASSERT_TRUE(two->FeatureReward());
    // Group 2 holds a single reward without a flag. It is returned all the same, and the error
    // tells that the flag is missing.
    EXPECT_FALSE(two->FeatureReward()->IsFeature());
    // Stage 2 has now been asked three times, yet the count stays at 1: the error is reported once
    // for a cell, not at each call.
    two->FeatureReward();
    EXPECT_EQ(expected.Count(), 1u);
    EXPECT_FALSE(list.Models()[0]->FeatureReward()); // no first-clear reward at all
}

TEST_F(StageLists, AnAreasQuestsKnowTheirAreaAndAreFoundById)
{
    // The arguments after the type are event 7, no cleared quests and area 1.
    const AreaStageListModel list(Table<AreaEventQuestData>().Where(&AreaEventQuestData::AreaId, 1),
                                  RaidType::area_event, 7, std::vector<int>{}, 1);
    EXPECT_THAT(Ids(list.Models()), ElementsAre(2, 1));
    ASSERT_TRUE(list.GetModel(2));
    // Quest 2 waits for quest 1, which is not cleared, so it is shown but locked, and the view
    // starts at quest 1.
    EXPECT_TRUE(list.GetModel(2)->IsLocked());
    ASSERT_TRUE(list.GetModel(2)->TargetAreaData());
    EXPECT_EQ(list.GetModel(2)->TargetAreaData()->Name, "Plaza");
    // An id that is not in the list gives null, so a caller has to check the result of GetModel.
    EXPECT_FALSE(list.GetModel(3));
    EXPECT_EQ(list.FirstViewModel()->Id(), 1);

    // The rows are still those of area 1, but the list is told to look for area 8, which the table
    // lacks. The models are made all the same; the area of a model is null, and an error names the
    // id.
    ExpectedErrors expected("8");
    const AreaStageListModel lost(Table<AreaEventQuestData>().Where(&AreaEventQuestData::AreaId, 1),
                                  RaidType::area_event, 7, std::vector<int>{}, 8);
    EXPECT_FALSE(lost.Models()[0]->TargetAreaData());
}

} // namespace
} // namespace Orvel
