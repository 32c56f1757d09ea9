/*
 * Decides whether a card's mission is met and finds what it pays. The reward group's type selects
 * one of two paths, items or the card's awakening bonus, so at most one of them yields anything.
 * State is computed from the progress and claim flag passed in, and is not kept in the row.
 */
#include "masterdata/cards/memoria_mission.h"

#include "base/containers/collections.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/item_type.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(MemoriaMissionDetail, "memoria_mission");
MASTER_TABLE(MemoriaRewardGroup, "memoria_mission");
MASTER_TABLE(MemoriaMissionReward, "memoria_mission");
MASTER_TABLE(MemoriaMission, "memoria_mission");

Row<MemoriaData> MemoriaMissionData::Memoria() const
{
    return card.Lookup(MemoriaId);
}

Row<MemoriaRewardGroupData> MemoriaMissionData::RewardGroup() const
{
    return rewardGroup.Lookup(RewardGroupId);
}

Rows<MemoriaMissionDetailData> MemoriaMissionData::Details() const
{
    using Detail = MemoriaMissionDetailData;
    // Sorting by the enum's number puts level conditions before awakening ones.
    return details.Get([&] { return OrderBy(Table<Detail>().Where(&Detail::MissionId, Id), &Detail::MissionType); });
}

Rows<MemoriaMissionRewardData> MemoriaMissionData::GetItemRewards() const
{
    const auto group = RewardGroup();
    // A missing group and a skill reward both give an empty list, so an empty result does not show
    // which it was.
    if (!group || group->RewardType != MemoriaRewardType::item)
        return {};
    return Table<MemoriaMissionRewardData>().Where(&MemoriaMissionRewardData::RewardGroupId, group->Id);
}

Rows<MemoriaMissionRewardData> MemoriaMissionData::ItemRewards() const
{
    return itemRewards.Get([&] { return GetItemRewards(); });
}

Row<MemoriaAwakeningBonusSettingData> MemoriaMissionData::AwakeningBonus() const
{
    const auto group = RewardGroup();
    if (!group || group->RewardType != MemoriaRewardType::skill)
        return nullptr;
    // The reward group holds no skill id, so the bonus is reached through the mission's card. A
    // missing card or bonus row gives null as well.
    const auto memoria = Memoria();
    return memoria ? memoria->AwakeningBonus() : nullptr;
}

bool MemoriaMissionData::IsAchieved(const MemoriaProgress& progress, const MemoriaMissionDetailData& detail)
{
    switch (detail.MissionType) {
    case MemoriaMissionType::level: return progress.level >= detail.AchievedCount;
    case MemoriaMissionType::awakening: return progress.awakeningCount >= detail.AchievedCount;
    }
    // A condition of an undefined type counts as unmet, which keeps its mission in progress.
    return false;
}

MemoriaMissionState MemoriaMissionData::GetState(const MemoriaProgress& progress, bool isReceived) const
{
    // A claim outranks progress, so the conditions are not looked at again.
    if (isReceived)
        return MemoriaMissionState::Received;
    // Conditions are joined by "and": level 20 with 2 awakenings, against required counts of 20
    // and 3, is still `InProgress`.
    const bool isAchieved = All(Details(), [&](const auto& detail) { return IsAchieved(progress, *detail); });
    return isAchieved ? MemoriaMissionState::Achieved : MemoriaMissionState::InProgress;
}

} // namespace Orvel
