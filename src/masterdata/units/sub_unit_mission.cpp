/*
 * Works out whether a sub unit has met a training mission and gathers the mission's rewards. Judge
 * fetches the conditions and passes each to IsInProgress, and a single unmet one keeps the whole
 * mission in progress. Rewards are found by RewardGroupId, not by the mission's own id, so
 * missions with the same group give the same rewards.
 */
#include "masterdata/units/sub_unit_mission.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/item_rules.h"
#include "masterdata/table_registry.h"
#include "masterdata/units/passive_skill.h"

namespace Orvel {

MASTER_TABLE(SubUnitMissionCondition, "sub_unit_mission");
MASTER_TABLE(SubUnitMissionItemReward, "sub_unit_mission");
MASTER_TABLE(SubUnitMissionUnitParameterReward, "sub_unit_mission");
MASTER_TABLE(SubUnitMission, "sub_unit_mission");

namespace {

template <class Reward>
Rows<Reward> RewardsInOrder(int rewardGroupId)
{
    return OrderBy(Table<Reward>().Where(&Reward::RewardGroupId, rewardGroupId), &Reward::Order);
}

} // namespace

const std::string& SubUnitMissionItemRewardData::Name() const
{
    // Resolved on the first call and then kept. A failed lookup is stored as an empty string, so
    // it is not tried again.
    if (!name)
        name = ToName(ItemType, ItemId).value_or("");
    return *name;
}

Row<PassiveSkillData> SubUnitMissionUnitParameterRewardData::PassiveSkill() const
{
    return passiveSkill.Lookup(PassiveSkillId);
}

Rows<SubUnitMissionConditionData> SubUnitMissionData::Conditions() const
{
    return conditions.Where(&SubUnitMissionConditionData::MissionId, Id);
}

Rows<SubUnitMissionItemRewardData> SubUnitMissionData::ItemRewards() const
{
    // Sorting is part of the callback, so the rows that itemRewards receives are already in Order.
    return itemRewards.Get([this] { return RewardsInOrder<SubUnitMissionItemRewardData>(RewardGroupId); });
}

Rows<SubUnitMissionUnitParameterRewardData> SubUnitMissionData::ParameterRewards() const
{
    return parameterRewards.Get(
        [this] { return RewardsInOrder<SubUnitMissionUnitParameterRewardData>(RewardGroupId); });
}

SubUnitMissionState SubUnitMissionData::Judge(const SubUnitGrowth& unit) const
{
    const auto toMeet = Conditions();
    // Must come before the test below: Any over an empty list is false, which would report a
    // mission without conditions as Achieved.
    if (toMeet.empty()) {
        LogError("The training mission's condition does not exist");
        return SubUnitMissionState::InProgress;
    }
    const bool isAnyUnmet = Any(toMeet, [&](const auto& condition) { return IsInProgress(unit, *condition); });
    return isAnyUnmet ? SubUnitMissionState::InProgress : SubUnitMissionState::Achieved;
}

// Reaching the figure exactly is enough: with AchievedCount 5000, a total of 4999 is still in
// progress and 5000 is not.
bool SubUnitMissionData::IsInProgress(const SubUnitGrowth& unit, const SubUnitMissionConditionData& condition)
{
    switch (condition.MissionType) {
    case SubUnitMissionType::total_battle_point: return unit.totalBattlePoint < condition.AchievedCount;
    case SubUnitMissionType::star_level: return unit.starLevel < condition.AchievedCount;
    // SubUnitGrowth holds no figure for equipment, so the condition counts as unmet, without the
    // log line that an unlisted type gets.
    case SubUnitMissionType::personal_equipment: return true;
    }
    LogError("A SubUnitMissionType({0}) that the client does not implement or that the server decides",
             condition.MissionType);
    // Treating an unknown type as unmet keeps Judge from announcing an achievement it cannot
    // confirm.
    return true;
}

} // namespace Orvel
