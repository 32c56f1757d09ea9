/*
 * Checks the rows of an event's quest list, from their order to what a single row answers. A row
 * joins two sources: the server's answer, built here by Quest and GuildQuest, and the master
 * records, which start at the quest's id and lead on to its setting and rewards. The tables must
 * therefore be loaded before a row is made.
 */
#include "base/containers/collections.h"
#include "masterdata/resource_paths.h"
#include "network/apis/events/guild_event.h"
#include "network/apis/events/quests.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "town/event/quests/quest_list_cell_model.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

// Quests 1-4 have levels 3, 5, 5, 1. Quest 1 flags its second first-clear reward, quest 2 flags none, quest 3 has
// no first-clear rewards, and quest 4 names a setting that is missing.
constexpr std::string_view Quests = R"(
[RaidQuest]
Id | Name | ChallengeLevel | QuestSettingId
1  | A    | 3              | 1
2  | B    | 5              | 2
3  | C    | 5              | 3
4  | D    | 1              | 9
[RaidQuestSetting]
Id | AvatarId | QuestThumbnailId | QuestLevelCorrectionGroupId | FirstClearRewardGroupId | ScoreRewardGroupId
1  | 11       | 0                | 4                           | 10                      | 1
2  | 12       | 7                | 5                           | 20                      | 0
3  | 13       | 0                | 0                           | 0                       | 0
[RaidClearReward]
Id | ClearRewardGroupId | ItemType | ItemId | ItemQuantity | IsFeatureReward
1  | 10                 | coin     | 0      | 10           | false
2  | 10                 | money    | 0      | 500          | true
3  | 20                 | coin     | 0      | 30           | false
4  | 20                 | money    | 0      | 40           | false
)";

// Score and recommended points follow from the id, so a value taken from the wrong quest is
// noticed: quest 2 has 20 and 2000.
Ref<GameEventQuest> Quest(int id, bool isClear = false)
{
    auto quest = New<GameEventQuest>();
    quest->quest_id = id;
    quest->is_clear = isClear;
    quest->battle_score = id * 10;
    quest->recommended_deck_total_battle_point = id * 1000;
    return quest;
}

// The guild answer has other field names and gets just an id and its points here, id x 100.
Ref<GameEventGuildEventQuest> GuildQuest(int id)
{
    auto quest = New<GameEventGuildEventQuest>();
    quest->id = id;
    quest->recommended_point = id * 100;
    return quest;
}

std::vector<int> Ids(const std::vector<Ref<IQuestListCellModel>>& models)
{
    return Select(models, [](const auto& model) { return model->Id(); });
}

TEST(EventQuestListRows, HardestComeFirstAndQuestsOfOneLevelKeepTheServersOrder)
{
    LoadMasterData(Quests);
    // The levels are 3, 5, 5 and 1, so quests 2 and 3 lead in the order they were sent.
    EXPECT_THAT(Ids(QuestListCellModels::FromQuests({Quest(1), Quest(2), Quest(3), Quest(4)}, 8)),
                ElementsAre(2, 3, 1, 4));
    // Sent the other way round, the two quests of level 5 swap places: a tie follows the answer,
    // not the id.
    EXPECT_THAT(Ids(QuestListCellModels::FromQuests({Quest(3), Quest(2), Quest(1)}, 8)), ElementsAre(3, 2, 1));
    EXPECT_THAT(Ids(QuestListCellModels::FromGuildEventQuests({GuildQuest(1), GuildQuest(2), GuildQuest(3)}, 8, 3)),
                ElementsAre(2, 3, 1));
}

TEST(EventQuestListRows, ARowReadsTheAnswerAndTheQuestsMasterRecords)
{
    LoadMasterData(Quests);
    const QuestListCellModel first(Quest(1, true), 8);
    EXPECT_EQ(first.Name(), "A");
    EXPECT_EQ(first.RaidId(), 8);
    EXPECT_EQ(first.ChallengeLevel(), 3);
    EXPECT_TRUE(first.IsClear());
    EXPECT_EQ(first.RecommendedBattlePoint(), 1000);
    EXPECT_EQ(first.Score(), 10);
    // Quest 1 names score reward group 1 and quest 2 names group 0, which stands for no score
    // settings.
    EXPECT_TRUE(first.HasScoreSettings());
    EXPECT_EQ(first.CorrectionGroupId(), 4);
    // The banner comes from the setting's avatar, 11. The override path depends on the quest
    // picture: quest 1 has 0 and gets an empty path, quest 2 has 7 and gets one made from raid 8
    // and picture 7.
    EXPECT_EQ(first.QuestBannerAssetsPath(), ResourcePaths::Format(PathType::AvatarThumbnail, 11));
    EXPECT_EQ(first.OverrideQuestBannerRawAssetsPath(), "");

    const QuestListCellModel second(Quest(2), 8);
    EXPECT_FALSE(second.HasScoreSettings());
    EXPECT_EQ(second.OverrideQuestBannerRawAssetsPath(),
              ResourcePaths::Format(PathType::GameEventQuestThumbnail, 8, 7));

    const RaidGuildEventQuestListCellModel guild(GuildQuest(2), 8, true);
    EXPECT_EQ(guild.RecommendedBattlePoint(), 200);
    EXPECT_TRUE(guild.IsOverkillable());
    EXPECT_FALSE(guild.HasScoreSettings());
    // GuildQuest sets no score, and the row answers 0.
    EXPECT_EQ(guild.Score(), 0);
}

TEST(EventQuestListRows, TheFeaturedFirstClearRewardIsTheFlaggedOneElseTheFirst)
{
    LoadMasterData(Quests);
    // Answers -1 when there is no featured reward, a quantity that no row of the tables has, so
    // null can't be mistaken for a reward.
    const auto quantity = [](const QuestListCellModel& model) {
        const auto reward = model.FeatureReward();
        return reward ? reward->CorrectedItemQuantity(0, 0) : -1;
    };
    // The flag beats the order: the coin reward of 10 comes first in group 10, but the flagged one
    // of 500 is taken.
    EXPECT_EQ(quantity(QuestListCellModel(Quest(1), 8)), 500);
    {
        ExpectedErrors expected("quest_id: 2");
        // Group 20 flags nothing, so its first reward, 30, stands in and an error names the quest.
        const QuestListCellModel unflagged(Quest(2), 8);
        EXPECT_EQ(quantity(unflagged), 30);
        EXPECT_EQ(quantity(unflagged), 30);
        EXPECT_EQ(expected.Count(), 1u); // worked out once
    }
    // Quest 3 has reward group 0. It simply has no featured reward, and no error is expected.
    EXPECT_EQ(quantity(QuestListCellModel(Quest(3), 8)), -1);
    // Setting 9 does not exist. What comes from the setting falls back to null or 0, while the
    // name is still there, as it comes from the quest's own record.
    ExpectedErrors expected("9");
    const QuestListCellModel missing(Quest(4), 8);
    EXPECT_EQ(quantity(missing), -1);
    EXPECT_EQ(missing.CorrectionGroupId(), 0);
    EXPECT_EQ(missing.Name(), "D");
}

} // namespace
} // namespace Orvel
