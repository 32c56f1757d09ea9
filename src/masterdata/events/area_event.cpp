/*
 * Joins area event rows on their id columns and answers questions about periods, conditions and
 * rewards. An event leads to its areas and milestones, and an area to its quests, release
 * conditions, scenes and pickup items. The rows hold no player progress, so callers pass in the
 * ids of cleared quests and opened areas. A condition turns the text in `ConditionValue` into an
 * id, fetches that area or quest, and tests it against those ids.
 */
#include "masterdata/events/area_event.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"

namespace Orvel {

// Each row type with a `TableName` is listed without its `Data` suffix. `AreaEventConditionRow` is
// left out, being a base with no table of its own.
MASTER_TABLE(AreaEvent);
MASTER_TABLE(AreaEventAdv);
MASTER_TABLE(AreaEventArea);
MASTER_TABLE(AreaEventChallengeCountBuySetting);
MASTER_TABLE(AreaEventClearReward);
MASTER_TABLE(AreaEventLevelCorrection);
MASTER_TABLE(AreaEventPickupItem);
MASTER_TABLE(AreaEventPointReward);
MASTER_TABLE(AreaEventPointRewardGroup);
MASTER_TABLE(AreaEventQuest);
MASTER_TABLE(AreaEventReleaseCondition);

bool AreaEventData::IsWithinPeriod() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

GameEventTimeZone AreaEventData::OfCurrentZone(bool isProhibitedPeriod, RaidMode raidMode) const
{
    // Multi mode is turned down with a logged error; otherwise only prohibited hours close the
    // event. The dates play no part here and are checked by `IsWithinPeriod`.
    return SoloZone(isProhibitedPeriod, raidMode);
}

Rows<AreaEventAreaData> AreaEventData::Areas() const
{
    return areas.Where(&AreaEventAreaData::AreaEventId, Id);
}

Rows<AreaEventPointRewardGroupData> AreaEventData::Milestones() const
{
    return Table<AreaEventPointRewardGroupData>().Where(&AreaEventPointRewardGroupData::AreaEventId, Id);
}

Rows<AreaEventReleaseConditionData> AreaEventAreaData::Conditions() const
{
    return conditions.Where(&AreaEventReleaseConditionData::AreaId, Id);
}

Rows<AreaEventQuestData> AreaEventAreaData::Quests() const
{
    return quests.Where(&AreaEventQuestData::AreaId, Id);
}

Rows<AreaEventAdvData> AreaEventAreaData::Advs() const
{
    // A scene row has no area column, so its area is worked out from its condition. A scene that
    // waits for area 7 belongs to area 7, and so does one that waits for quest 31 when that
    // quest's `AreaId` is 7.
    const auto isHere = [this](const AreaEventAdvData& scene) { return scene.ToTargetAreaId() == Id; };
    return advs.Get([&] { return Table<AreaEventAdvData>().Where(isHere); });
}

Rows<AreaEventPickupItemData> AreaEventAreaData::PickupItems() const
{
    return pickupItems.Where(&AreaEventPickupItemData::AreaId, Id);
}

bool AreaEventAreaData::IsInitialOpened() const
{
    // One time that is set, even if long past, is enough to give false.
    return DateTimeUtils::IsDefault(ViewableAt) && DateTimeUtils::IsDefault(OpenableAt);
}

bool AreaEventAreaData::IsViewable() const
{
    return ServerDateTime::IsValidStartAt(ViewableAt);
}

bool AreaEventAreaData::IsOpen() const
{
    // Looks at the opening time only. `ClosedAt` is left to `IsClose` and the release conditions
    // to `IsMatchOpenCondition`, so a caller that needs all three must ask for each.
    return ServerDateTime::IsValidStartAt(OpenableAt);
}

bool AreaEventAreaData::IsClose() const
{
    return !ServerDateTime::IsValidEndAt(ClosedAt);
}

bool AreaEventAreaData::ExistCloseAt() const
{
    return !DateTimeUtils::IsDefault(ClosedAt);
}

bool AreaEventAreaData::HasAdv() const
{
    return !Advs().empty();
}

bool AreaEventAreaData::IsMatchOpenCondition(std::span<const int> clearedQuestIds) const
{
    // The conditions are joined by "and", so one that fails decides the result. `Orvel::` is
    // needed because the members `All` and `Any` hide the namespace functions of the same names.
    return Orvel::All(Conditions(), [&](const auto& condition) { return condition->IsMatch(clearedQuestIds); });
}

bool AreaEventAreaData::Any(std::span<const int> clearedQuestIds) const
{
    return Orvel::Any(Quests(), [&](const auto& quest) { return Contains(clearedQuestIds, quest->Id); });
}

bool AreaEventAreaData::All(std::span<const int> clearedQuestIds) const
{
    return Orvel::All(Quests(), [&](const auto& quest) { return Contains(clearedQuestIds, quest->Id); });
}

template <class T>
Row<T> AreaEventConditionRow::FindTarget() const
{
    // Text that is not a number is reported by the derived row, which knows the columns that
    // identify it. A number without a row is reported by the lookup. The condition checks take the
    // null row as a condition not met.
    if (const std::optional<int> id = TryParseInt(ConditionValue))
        return Table<T>().FirstOrDefaultWithErrorLog(*id);
    LogParseError();
    return nullptr;
}

Row<AreaEventAreaData> AreaEventConditionRow::TargetArea() const
{
    return targetArea.Get([this] { return FindTarget<AreaEventAreaData>(); });
}

Row<AreaEventQuestData> AreaEventConditionRow::TargetQuest() const
{
    return targetQuest.Get([this] { return FindTarget<AreaEventQuestData>(); });
}

bool AreaEventConditionRow::IsTargetQuestCleared(std::span<const int> clearedQuestIds) const
{
    const Row<AreaEventQuestData> quest = TargetQuest();
    return quest && Contains(clearedQuestIds, quest->Id);
}

bool AreaEventConditionRow::IsAnyInTargetAreaCleared(std::span<const int> clearedQuestIds) const
{
    const Row<AreaEventAreaData> area = TargetArea();
    return area && area->Any(clearedQuestIds);
}

bool AreaEventReleaseConditionData::IsMatch(std::span<const int> clearedQuestIds) const
{
    switch (AreaReleaseConditionType) {
    case AreaEventReleaseConditionType::target_quest: return IsTargetQuestCleared(clearedQuestIds);
    case AreaEventReleaseConditionType::any_quests_in_area: return IsAnyInTargetAreaCleared(clearedQuestIds);
    case AreaEventReleaseConditionType::all_quests_in_area: {
        const Row<AreaEventAreaData> area = TargetArea();
        return area && area->All(clearedQuestIds);
    }
    }
    // Reached when the type is none of the three, such as the 0 of a field that was never filled
    // in. The false keeps `IsMatchOpenCondition` from holding for the area.
    return false;
}

void AreaEventReleaseConditionData::LogParseError() const
{
    LogError("Could not parse condition_value {2} of the area's opening condition id: {0} area_id: {1}", Id, AreaId,
             ConditionValue);
}

Rows<AreaEventAdvData> AreaEventAdvData::InPlayOrder(const Rows<AreaEventAdvData>& scenes)
{
    // Sorts by area id, not by the area's `DisplayOrder`. Area 2 priority 1, area 1 priority 5 and
    // area 1 priority 2 come out as area 1 priority 2, area 1 priority 5, area 2 priority 1.
    return OrderBy(scenes, &AreaEventAdvData::ToTargetAreaId, &AreaEventAdvData::Priority);
}

bool AreaEventAdvData::IsAreaTargetType() const
{
    return AdvPlayConditionType == AreaEventAdvPlayConditionType::area_opened ||
           AdvPlayConditionType == AreaEventAdvPlayConditionType::any_quests_in_area_cleared;
}

int AreaEventAdvData::ToTargetAreaId() const
{
    if (const Row<AreaEventAreaData> area = IsAreaTargetType() ? TargetArea() : nullptr)
        return area->Id;
    const Row<AreaEventQuestData> quest = TargetQuest();
    // No real area may have the id 0, or `Advs` would collect the scenes whose target was not
    // found.
    return quest ? quest->AreaId : 0;
}

bool AreaEventAdvData::IsMatch(std::span<const int> openedAreaIds, std::span<const int> clearedQuestIds) const
{
    switch (AdvPlayConditionType) {
    case AreaEventAdvPlayConditionType::target_quest_cleared: return IsTargetQuestCleared(clearedQuestIds);
    case AreaEventAdvPlayConditionType::any_quests_in_area_cleared: return IsAnyInTargetAreaCleared(clearedQuestIds);
    case AreaEventAdvPlayConditionType::area_opened: {
        const Row<AreaEventAreaData> area = TargetArea();
        // This case alone depends on opened areas; the other two look at cleared quests.
        return area && Contains(openedAreaIds, area->Id);
    }
    }
    return false;
}

void AreaEventAdvData::LogParseError() const
{
    LogError("Could not parse condition_value {1} of area ADV adv_play_condition_type: {0}", AdvPlayConditionType,
             ConditionValue);
}

Row<ITowerQuestSetting> AreaEventQuestData::ChallengeConditionClearStageData() const
{
    return requiredQuest.Get(
        [this] { return Table<AreaEventQuestData>().FirstOrDefault(ChallengeConditionClearedQuestId); });
}

Row<AreaEventAreaData> AreaEventQuestData::Area() const
{
    return area.Lookup(AreaId);
}

int AreaEventClearRewardData::CorrectedItemQuantity(int correctionGroupId, int promotionLevel) const
{
    // Rewards without the flag keep the table's quantity, whatever group and level are passed.
    if (!IsAppliedLevelCorrect)
        return ItemQuantity;
    return QuantityAtLevel(RaidType::area_event, correctionGroupId, promotionLevel);
}

Rows<AreaEventPointRewardData> AreaEventPointRewardGroupData::Rewards() const
{
    return Table<AreaEventPointRewardData>().Where(&AreaEventPointRewardData::PointRewardGroupId, Id);
}

Row<AreaEventPointRewardData> AreaEventPointRewardGroupData::FeatureReward() const
{
    return FirstOrDefault(Rewards(), &AreaEventPointRewardData::IsFeatureReward);
}

} // namespace Orvel
