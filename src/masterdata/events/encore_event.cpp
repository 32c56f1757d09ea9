/*
 * Links the rows of an encore event and puts them in the order in which they are used. An event
 * finds one quest group for each difficulty, the group finds its floors, and a floor finds its
 * rewards. Participation conditions are reached through a group id held by the event. Difficulty
 * groups, floors, rewards and conditions are cached in the rows, while tips pages are looked up on
 * each call.
 */
#include "masterdata/events/encore_event.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/resource_paths.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(RaidEncoreEvent);
MASTER_TABLE(RaidEncoreEventClearReward);
MASTER_TABLE(RaidEncoreEventDifficultyCondition);
MASTER_TABLE(RaidEncoreEventQuest);
MASTER_TABLE(RaidEncoreEventQuestGroupDifficulty);
MASTER_TABLE(RaidEncoreEventTips);
MASTER_TABLE(RaidEncoreEventTipsPage);
MASTER_TABLE(RaidEncoreEventTotalPoint);
MASTER_TABLE(RaidEncoreEventTotalPointReward);

namespace {

Row<RaidEncoreEventQuestGroupDifficultyData> FindDifficultyGroup(int eventId, RaidEncoreEventDifficulty difficulty)
{
    // Both columns must match, as each event has its own row for a difficulty. If several match,
    // the first is taken.
    return Table<RaidEncoreEventQuestGroupDifficultyData>().FirstWhere(
        [&](const auto& group) { return group.EncoreEventId == eventId && group.Difficulty == difficulty; });
}

} // namespace

Rows<RaidEncoreEventClearRewardData> RaidEncoreEventQuestData::Rewards() const
{
    return rewards.Where(&RaidEncoreEventClearRewardData::ClearRewardGroupId, ClearRewardGroupId);
}

Rows<RaidEncoreEventQuestData> RaidEncoreEventQuestGroupDifficultyData::Quests() const
{
    using Quest = RaidEncoreEventQuestData;
    // The sort is done inside the callback, so the cached list is already in floor order. The join
    // uses the `QuestGroupId` column on both sides, not this row's `Id`.
    return quests.Get(
        [this] { return OrderBy(Table<Quest>().Where(&Quest::QuestGroupId, QuestGroupId), &Quest::FloorNumber); });
}

bool RaidEncoreEventData::IsWithinPeriod() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

GameEventTimeZone RaidEncoreEventData::OfCurrentZone(bool isProhibitedPeriod, RaidMode raidMode) const
{
    return SoloZone(isProhibitedPeriod, raidMode);
}

Rows<RaidEncoreEventDifficultyConditionData> RaidEncoreEventData::Conditions() const
{
    return conditions.Where(&RaidEncoreEventDifficultyConditionData::DifficultyConditionGroupId,
                            DifficultyConditionGroupId);
}

Row<RaidEncoreEventDifficultyConditionData>
RaidEncoreEventData::MinBreakthroughCondition(RaidEncoreEventDifficulty difficulty) const
{
    return FirstOrDefault(Conditions(), [&](const Row<RaidEncoreEventDifficultyConditionData>& condition) {
        // A row with a count of 0 is passed over as no condition. With rows of normal 0 and hard
        // 3, normal gives none and hard gives the row with 3.
        return condition->Difficulty == difficulty && condition->MinBreakthroughCount > 0;
    });
}

Row<RaidEncoreEventQuestGroupDifficultyData> RaidEncoreEventData::NormalDifficulty() const
{
    return normalDifficulty.Get([this] { return FindDifficultyGroup(Id, RaidEncoreEventDifficulty::normal); });
}

Row<RaidEncoreEventQuestGroupDifficultyData> RaidEncoreEventData::HardDifficulty() const
{
    return hardDifficulty.Get([this] { return FindDifficultyGroup(Id, RaidEncoreEventDifficulty::hard); });
}

Row<RaidEncoreEventQuestGroupDifficultyData>
RaidEncoreEventData::GetDifficultyGroup(RaidEncoreEventDifficulty difficulty) const
{
    return difficulty == RaidEncoreEventDifficulty::normal ? NormalDifficulty() : HardDifficulty();
}

std::string RaidEncoreEventTipsPageData::GetResourcePath() const
{
    return ResourcePaths::Format(PathType::TutorialTipsImage, ResourceId);
}

Rows<RaidEncoreEventTipsPageData> RaidEncoreEventTipsData::TipsPages() const
{
    using TipsPage = RaidEncoreEventTipsPageData;
    // The pages refer to this row's `Id`, and `Page` alone decides their order, whatever their
    // order in the table.
    return OrderBy(Table<TipsPage>().Where(&TipsPage::EncoreEventTipsId, Id), &TipsPage::Page);
}

} // namespace Orvel
