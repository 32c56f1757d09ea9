/*
 * Checks the helpers that turn master data into reward ladders, dialog arguments, member choices
 * and quest thumbnails. Each test first loads small tables written as text, then calls a
 * GameEventUtility function and compares what it yields. For dialogs the result is read from the
 * view stack: the call pushes a view, the fixture lets it settle and takes the properties of the
 * top view.
 */
#include "base/containers/collections.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/dialogs/rewards/reward_dialog_properties.h"
#include "masterdata/events/reward.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "tests/support/view_test.h"
#include "town/event/ranking/guild_event_reward_models.h"
#include "town/event/shared/game_event_utility.h"
#include "view/view.h"
#include "view/view_names.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

// Rungs 2 and 3 need the same points; the second reward of rung 3 is the featured one.
constexpr std::string_view EncoreLadder = R"(
[RaidEncoreEventTotalPoint]
Id | EncoreEventId | TotalPoint
1  | 6             | 100
2  | 6             | 300
3  | 6             | 300
4  | 7             | 50
5  | 6             | 200
[RaidEncoreEventTotalPointReward]
Id | TotalPointId | ItemType | ItemId | ItemQuantity | IsFeatureReward
1  | 1            | coin     | 0      | 10           | false
2  | 3            | coin     | 0      | 20           | false
3  | 3            | money    | 0      | 500          | true
4  | 3            | coin     | 0      | 30           | true
)";

// Points alone can't tell rungs 2 and 3 apart, as both need 300; the tests look at their rewards
// for that.
std::vector<int> Points(const GameEventUtility::PointRewardModels& models)
{
    return Select(models, [](const auto& model) { return model->Point(); });
}

TEST(EventPointRewards, ARungIsReachedAtItsPointAndFeaturesItsFirstFeaturedReward)
{
    LoadMasterData(EncoreLadder);
    const auto models = GameEventUtility::EncoreEventPointRewardCellModels(6, 200);
    // Event 6 owns rungs 1, 2, 3 and 5, while rung 4 belongs to event 7. The models keep the
    // table's order, so the rung at 200 comes last, after those at 300.
    EXPECT_THAT(Points(models), ElementsAre(100, 300, 300, 200));
    // The player has 200 points: the rung at exactly 200 counts as reached, those at 300 do not.
    EXPECT_THAT(Select(models, [](const auto& model) { return model->IsClearOrGet(); }),
                ElementsAre(true, false, false, true));

    const auto& third = *models[2];
    ASSERT_EQ(third.Rewards().size(), 3u);
    ASSERT_TRUE(third.FeatureReward());
    // Rewards 3 and 4 of this rung are both flagged. The quantity 500 belongs to reward 3, the
    // earlier row.
    EXPECT_EQ(third.FeatureReward()->GetItemQuantity(), 500);
    // Rung 2 has no reward rows, so its featured reward is null and callers have to check for
    // that.
    EXPECT_FALSE(models[1]->FeatureReward());
}

// Base for tests that open a dialog and read the arguments it was pushed with rather than its
// widgets.
class EventRewardDialogs : public ViewTest {
protected:
    // Settles the views first, since the dialog need not be on top as soon as the call returns. A
    // wrong view name is noted without stopping the test, so callers assert that the result is not
    // null before they use it.
    template <class T>
    Ref<T> Pushed(std::string_view viewName)
    {
        Settle();
        const Ref<View> top = Director().TopView();
        EXPECT_EQ(top->Name(), viewName);
        return top->Properties.As<T>();
    }
};

TEST_F(EventRewardDialogs, TheLadderIsShownHighestFirstAndEqualPointsKeepTheirOrder)
{
    LoadSampleMasterData(EncoreLadder);
    // The total is more than 32 bits can hold and lies above all the rungs.
    GameEventUtility::ShowEncoreEventPointRewardDialog(6, 5'000'000'000);
    const auto arguments = Pushed<PointRewardProperties>(ViewNames::CommonPointRewardDialog);
    ASSERT_TRUE(arguments);
    EXPECT_THAT(Points(arguments->Models), ElementsAre(300, 300, 200, 100));
    // The sort is stable: rung 2, which has no rewards, stays ahead of rung 3, which has three,
    // though both need 300 points.
    EXPECT_EQ(arguments->Models[0]->Rewards().size(), 0u);
    EXPECT_EQ(arguments->Models[1]->Rewards().size(), 3u);
    EXPECT_EQ(arguments->IconDisplayType(), PointRewardIconDisplayType::Get);
    EXPECT_EQ(arguments->TitleLocalizationKey(), "RankingEventPointReward-Title");
}

TEST_F(EventRewardDialogs, TheGuildDialogListsOnlyTheVisibleRankBands)
{
    LoadSampleMasterData(R"(
[RaidGuildEventRankingRewardRange]
Id | GuildEventId | FromRanking | ToRanking | VisibleRankingBorder
1  | 5            | 1           | 1         | true
2  | 5            | 2           | 10        | false
3  | 5            | 11          | 50        | true
[RaidGuildEventRewardGroup]
Id | GuildEventId | Borderline
1  | 5            | 1000
2  | 5            | 5000
)");
    // After the event id come the points reached, 1000, and the rank, 12.
    GameEventUtility::ShowPointRewardDialog(5, 1000, 12, RankingStatus::aggregated);
    const auto arguments = Pushed<GuildEventRewardDialogProperties>(ViewNames::TownGameEventGuildEventRewardDialog);
    ASSERT_TRUE(arguments);
    // The band from 2 to 10 is not flagged as visible and drops out. Those from 1 and from 11 stay
    // in their order.
    EXPECT_THAT(Select(arguments->RankingRewardModels, [](const auto& band) { return band->FromRank; }),
                ElementsAre(1, 11));
    // The highest border comes first here too, so index 1 is the border at 1000, which 1000 points
    // just reach.
    EXPECT_THAT(Points(arguments->PointRewardModels), ElementsAre(5000, 1000));
    EXPECT_TRUE(arguments->PointRewardModels[1]->IsClearOrGet());
    EXPECT_EQ(arguments->Rank(), 12);
    EXPECT_EQ(arguments->Status(), RankingStatus::aggregated);
}

TEST_F(EventRewardDialogs, TheMemberSelectOffersTheEventsMembersAndNothingWithoutThem)
{
    LoadSampleMasterData(R"(
[RaidRankingReccomend]
Id | RankingEventId | CharacterId | IsDefault
1  | 3              | 102         | false
2  | 4              | 101         | false
3  | 3              | 101         | true
)");
    GameEventUtility::OpenMemberSelectDialog(3, "RecommendMember-Title", 101, Forever, {});
    const auto arguments = Pushed<CommonMemberSelectDialogProperties>(ViewNames::CommonMemberSelectDialog);
    ASSERT_TRUE(arguments);
    // Rows 1 and 3 belong to event 3, row 2 to event 4. The members keep the table's order: 102
    // stays ahead of 101, though 101 has the smaller id and is the default.
    EXPECT_THAT(arguments->DisplayCharacterIds(), ElementsAre(102, 101));
    EXPECT_EQ(arguments->SelectCharacterId(), 101);

    // Counted while the first dialog is still open, so an equal count afterwards means that the
    // second call pushed nothing.
    const size_t depth = Director().Views().size();
    const ExpectedErrors missing("ランキングID:9の推しメンデータがありません。");
    // Event 9 has no member rows. The call reports an error naming the id and returns without a
    // dialog.
    GameEventUtility::OpenMemberSelectDialog(9, "RecommendMember-Title", 0, Forever, {});
    Settle();
    EXPECT_EQ(Director().Views().size(), depth);
}

TEST(EventQuestThumbnails, OnlyNpcsWithAQuestPictureAreOverridden)
{
    LoadMasterData(R"(
[RaidNpc]
Id | Level | UnitType | Rarity | Name | ThumbnailId | QuestThumbnailId | NpcSkillGroupId
1  | 10    | strength | sr     | Aoi  | 1012        | 3                | 0
2  | 10    | strength | sr     | Rin  | 1013        | 0                | 0
3  | 10    | strength | sr     | Mio  | 1014        | 4                | 0
[RaidNpcUnit]
Id | NpcDeckId | NpcId | Order
1  | 1         | 1     | 1
2  | 1         | 2     | 2
3  | 2         | 3     | 1
[RaidQuestSetting]
Id | NpcDeckId
7  | 1
[RaidQuest]
Id | QuestSettingId
70 | 7
[ResourcePaths]
Key                     | Path
GameEventQuestThumbnail | Events/{0}/Quest{1}.jpg
)");
    // Quest 70 leads to setting 7, that to deck 1, and the deck to NPCs 1 and 2. NPC 2 has quest
    // picture 0 and is left out. NPC 1 maps its thumbnail 1012 to the path made from event 2 and
    // picture 3. NPC 3 sits in deck 2 and plays no part.
    EXPECT_THAT(GameEventUtility::CreateOverrideThumbnailInfoForRaidQuest(2, 70),
                ElementsAre(std::pair(1012, std::string("Events/2/Quest3.jpg"))));
    // No table here has a row with id 9. The answer is an empty list, and no error is expected,
    // unlike for the missing quest below.
    EXPECT_TRUE(GameEventUtility::CreateOverrideThumbnailInfo(2, 9).empty());

    // Quest 71 is missing, so the chain breaks at its first step: an error names the id, and the
    // list is still empty rather than partly filled.
    const ExpectedErrors missing("Id[71]");
    EXPECT_TRUE(GameEventUtility::CreateOverrideThumbnailInfoForRaidQuest(2, 71).empty());
}

} // namespace
} // namespace Orvel
