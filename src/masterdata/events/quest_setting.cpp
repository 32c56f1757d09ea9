/*
 * Gathers the quests, clear rewards and level corrections of different event kinds behind shared
 * interfaces, and works out from them what a quest gives and recommends. The kind of event picks
 * the table: the three public functions at the end go through one template, and the lookups above
 * them build on those functions. A correction is found by group and player level, and its rate is
 * then reduced to whole hundredths before it scales a value.
 */
#include "masterdata/events/quest_setting.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "masterdata/events/area_event.h"
#include "masterdata/events/raid_quest.h"
#include "masterdata/events/tower.h"

namespace Orvel {
namespace {

// The record types must be passed in the order area event, tower, raid. Two of them swapped would
// still compile, since each implements the interface, but would read the wrong table.
template <class Interface, class AreaRecord, class TowerRecord, class RaidRecord>
Rows<Interface> TableOfKind(RaidType type)
{
    switch (type) {
    case RaidType::area_event: return ToListOf<Row<Interface>>(Table<AreaRecord>().All());
    case RaidType::tower: return ToListOf<Row<Interface>>(Table<TowerRecord>().All());
    default: return ToListOf<Row<Interface>>(Table<RaidRecord>().All());
    }
}

// Returns the first row that matches both group and level, or null when none does, so callers have
// to test the result.
Row<ILevelCorrection> FindLevelCorrection(RaidType type, int groupId, int level)
{
    return FirstOrDefault(LevelCorrections(type), [&](const Row<ILevelCorrection>& correction) {
        return correction->GetLevelCorrectionGroupId() == groupId && correction->GetLevel() == level;
    });
}

} // namespace

Rows<IGameEventReward> IGameEventQuestSetting::FirstClearRewards(RaidType raidType) const
{
    // Group ids are compared only within the table of `raidType`, so the caller has to pass the
    // kind this quest belongs to.
    return Where(ClearRewardsAll(raidType), [&](const Row<IGameEventReward>& reward) {
        return reward->GetRewardGroupId() == GetFirstClearRewardGroupId();
    });
}

Rows<IGameEventReward> IGameEventQuestSetting::RandomRewardsAll() const
{
    Rows<IGameEventReward> rewards;
    for (const RaidRandomRewardGroupData& group : Table<RaidRandomRewardGroupData>()) {
        // Two steps lead to the rewards: the quest's upper group id selects any number of groups,
        // and each group's own id selects its reward rows.
        if (group.RandomUpperRewardGroupId == GetRandomUpperRewardGroupId())
            Append(rewards, Table<RaidRandomRewardData>().Where(&RaidRandomRewardData::RandomRewardGroupId, group.Id));
    }
    return rewards;
}

Rows<IGameEventReward> IGameEventQuestSetting::RandomRewards() const
{
    // Random rewards ignore both arguments of the quantity, so zeros do here and no player level
    // is needed.
    const auto isGiven = [](const Row<IGameEventReward>& reward) { return reward->CorrectedItemQuantity(0, 0) != 0; };
    const auto itemOf = [](const Row<IGameEventReward>& reward) {
        return std::pair(reward->GetItemType(), reward->GetItemId());
    };
    // Empty rewards go before duplicates do. The other way round, a row with quantity 0 could
    // stand for its item and then be dropped, hiding a later row that gives some.
    return Distinct(Where(RandomRewardsAll(), isGiven), itemOf);
}

int ITowerQuestSetting::CalculateRecommendedBattlePoint(RaidType raidType, int promotionLevel) const
{
    const int stored = GetRecommendedDeckTotalBattlePoint();
    const Row<ILevelCorrection> correction = FindLevelCorrection(raidType, GetLevelCorrectionGroupId(), promotionLevel);
    if (!correction) {
        LogError("The 「レベル補正」 sheet of {0} has no data for stage 「{1}」.", raidType, GetName());
        return stored;
    }

    const float rate = correction->GetCorrectRecommendedDeckTotalBattlePointRate();
    // Leaving here keeps the stored integer exact. The float product below can't hold every
    // integer above 16,777,216.
    if (Approximately(rate, 1.0f))
        return stored;
    // The rate is cut, not rounded: 1.239 becomes 123.9, then 123, then 1.23, so a stored 1000
    // gives 1230.
    const float factor = std::trunc(rate * 100.0f) / 100.0f;
    return TruncateToInt(factor * static_cast<float>(stored));
}

int ClearRewardRow::QuantityAtLevel(RaidType raidType, int correctionGroupId, int promotionLevel) const
{
    const Row<ILevelCorrection> correction = FindLevelCorrection(raidType, correctionGroupId, promotionLevel);
    // A missing row is not logged here, unlike in the battle point calculation.
    if (!correction)
        return ItemQuantity;
    return IGameEventRewardExtensions::Correct(ItemQuantity, correction->GetCorrectClearRewardQuantityRate());
}

int IGameEventRewardExtensions::Correct(int value, float correctionRate)
{
    // With a rate of 0.125, 12.5 rounds to 12, and a value of 50 gives 12 * 50 / 100 = 6.
    // `percent` is a double so that the product can't overflow an int.
    const double percent = RoundToInt(correctionRate * 100.0f);
    return TruncateToInt(percent * value / 100.0);
}

Rows<IGameEventQuestSetting> QuestSettings(RaidType type)
{
    return TableOfKind<IGameEventQuestSetting, AreaEventQuestData, TowerStageData, RaidQuestSettingData>(type);
}

Rows<IGameEventReward> ClearRewardsAll(RaidType type)
{
    return TableOfKind<IGameEventReward, AreaEventClearRewardData, TowerStageRewardDetailData, RaidClearRewardData>(
        type);
}

Rows<ILevelCorrection> LevelCorrections(RaidType type)
{
    return TableOfKind<ILevelCorrection, AreaEventLevelCorrectionData, TowerLevelCorrectionData,
                       RaidQuestLevelCorrectionData>(type);
}

} // namespace Orvel
