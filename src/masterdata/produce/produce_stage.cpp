/*
 * Answers whether a stage is cleared, started and unlocked, who leads the opposing deck, and what
 * can drop. The base class gets its ids through virtual `Load...` methods, so the same lookups
 * serve normal and lesson stages; a normal stage takes its deck and clear drop from its boss row.
 * `ReadDrop` turns a drop id into groups and listed items, and `ClearDrop` and `NormalDrop` keep
 * that result for the life of the stage. The expected equipment count is worked out on each call,
 * since it depends on the grades passed in.
 */
#include "masterdata/produce/produce_stage.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/system/server_date_time.h"
#include "masterdata/common_setting.h"
#include "masterdata/produce/produce_npc.h"
#include "masterdata/table_registry.h"
#include "masterdata/tables/player/missions.h"

namespace Orvel {

MASTER_TABLE(ProduceBossSetting);
MASTER_TABLE(ProduceStage);
MASTER_TABLE(ProducePerformance);

namespace {

// An empty `groupIds` matches nothing, so a drop without groups yields no settings.
Rows<ProduceDropSettingData> SettingsOfType(ProduceDropType type, const std::vector<int>& groupIds)
{
    return Table<ProduceDropSettingData>().Where([&](const ProduceDropSettingData& setting) {
        return setting.DropType == type && Contains(groupIds, setting.DropSettingGroupId);
    });
}

/// The share of the equipment from these settings that is not sold at once, from 0 to 1.
float KeptShare(const Rows<ProduceDropSettingData>& settings, const std::vector<EquipmentGradeType>& autoSoldGrades)
{
    using Equipment = ProduceDropEquipmentData;
    using Grade = ProduceDropEquipmentGroupDetailData;

    float allGrades = 0;
    float keptGrades = 0;
    for (const auto& setting : settings) {
        for (const auto& equipment : Table<Equipment>().Where(&Equipment::DropSettingId, setting->Id)) {
            for (const auto& grade :
                 Table<Grade>().Where(&Grade::DropEquipmentGroupId, equipment->DropEquipmentGroupId)) {
                // With a coefficient of 2 and grades weighted 30 and 10, the sums grow by 60 and
                // 20. If only the second grade is sold automatically, the kept share is 60 / 80 =
                // 0.75.
                const auto weight = static_cast<float>(equipment->WeightCoefficient * grade->Weight);
                allGrades += weight;
                if (!Contains(autoSoldGrades, grade->Grade))
                    keptGrades += weight;
            }
        }
    }
    // Without equipment rows, or with all weights 0, the share is 0 instead of a division by zero.
    return allGrades == 0 ? 0 : keptGrades / allGrades;
}

} // namespace

Row<ProduceNpcData> ProduceStageBase::TopNpcData() const
{
    return topNpcData.Get([this] {
        // `LoadNpcDeckId` is virtual, so the derived stage chooses the deck. An empty deck has no
        // leader and gives a null row.
        const auto deck = Table<ProduceNpcUnitData>().Where(&ProduceNpcUnitData::NpcDeckId, LoadNpcDeckId());
        const auto leader = MinBy(deck, &ProduceNpcUnitData::Id);
        return leader ? Table<ProduceNpcData>().FirstOrDefaultWithErrorLog(leader->NpcId) : nullptr;
    });
}

Row<ProduceEquipmentThumbnailSettingData> ProduceStageBase::EquipmentThumbnailSettingData() const
{
    return equipmentThumbnailSettingData.Get([this] {
        return Table<ProduceEquipmentThumbnailSettingData>().FirstOrDefault(LoadEquipmentThumbnailSettingId());
    });
}

// Group ids are collected for every drop id, but items are read only when the id is not
// `EmptyDropId`.
ProduceStageBase::DropContents ProduceStageBase::ReadDrop(int dropId)
{
    const auto groups = Table<ProduceDropSettingGroupData>().Where(&ProduceDropSettingGroupData::DropId, dropId);
    DropContents drop{.settingGroupIds = Select(groups, &ProduceDropSettingGroupData::Id)};
    if (dropId == EmptyDropId)
        return drop;

    const auto settings = SettingsOfType(ProduceDropType::item, drop.settingGroupIds);
    const auto items = Table<ProduceDropItemData>().Where([&](const ProduceDropItemData& item) {
        return AnyEquals(settings, &ProduceDropSettingData::Id, item.DropSettingId);
    });
    // Sorting has to come before the duplicate check, so that a repeated item keeps its earliest
    // place: items 7, 9, 7 of equal type and rarity are listed as 7, 9.
    for (const auto& item : OrderBy(items, &ProduceDropItemData::Order)) {
        const ItemInfo info{item->ItemType, item->ItemId, item->RarityType};
        if (!Contains(drop.items, info))
            drop.items.push_back(info);
    }
    return drop;
}

bool ProduceStageBase::ShowsEquipment(const DropContents& drop) const
{
    // Both are needed: a thumbnail row to show, and at least one equipment setting in the drop's
    // groups.
    return EquipmentThumbnailSettingData() && !SettingsOfType(ProduceDropType::equipment, drop.settingGroupIds).empty();
}

const ProduceStageBase::DropContents& ProduceStageBase::ClearDrop() const
{
    // Read once and never replaced, so the returned reference stays valid as long as the stage
    // does.
    if (!clearDrop)
        clearDrop = std::make_unique<const DropContents>(ReadDrop(LoadDropId()));
    return *clearDrop;
}

bool ProduceStageData::IsCleared(const ProduceProgress& progress) const
{
    return progress.ClearedMaxStageNumber.value_or(0) >= Number;
}

bool ProduceStageData::IsStarted() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

bool ProduceStageData::IsUnlocked(const ProduceProgress& progress) const
{
    const auto cleared = progress.ClearedMaxStageNumber;
    // With 9 cleared, stages up to 10 are unlocked. Unknown progress unlocks none, whereas
    // `IsCleared` treats it as 0.
    return cleared && *cleared + 1 >= Number;
}

int ProduceStageData::LoadNpcDeckId() const
{
    const auto boss = BossSettingData();
    // Without a boss row the deck id is 0, the same as the base class default.
    return boss ? boss->NpcDeckId : 0;
}

int ProduceStageData::LoadDropId() const
{
    const auto boss = BossSettingData();
    // Falling back to `EmptyDropId` makes `ReadDrop` return no items for a stage without a boss
    // row. The stage's own `DropId` is left to `NormalDrop`.
    return boss ? boss->DropId : EmptyDropId;
}

int ProduceStageData::TargetBattleSeconds() const
{
    using enum CommonSettingType;
    // The stage's minimum covers only the battle; the opening, ending and cooldown are common
    // settings that apply to all stages alike.
    return MinBattleSeconds + ToValue(stage_opening_seconds) + ToValue(stage_ending_seconds) +
           ToValue(stage_cooldown_seconds);
}

Row<ProduceBossSettingData> ProduceStageData::BossSettingData() const
{
    return bossSettingData.Lookup(BossSettingId);
}

Row<MissionRewardData> ProduceStageData::MissionReward() const
{
    // Ids below 1 mean that the stage has no mission reward, so the table is not searched.
    if (MissionRewardId < 1)
        return nullptr;
    return missionReward.Get([this] { return Table<MissionRewardData>().FirstOrDefault(MissionRewardId); });
}

float ProduceStageData::CalcEquipmentDropExpectedValue(const std::vector<EquipmentGradeType>& autoSoldGrades) const
{
    // Only the first group of the drop counts.
    const auto group = Table<ProduceDropSettingGroupData>().FirstWhere(&ProduceDropSettingGroupData::DropId, DropId);
    if (!group)
        return 0;
    const auto settings = Table<ProduceDropSettingData>().Where(&ProduceDropSettingData::DropSettingGroupId, group->Id);
    // A group without settings is a data error and is logged, while a drop without any group just
    // gives 0.
    if (settings.empty()) {
        LogError("No ProduceDropSetting for ProduceDropSettingGroup[{0}]", group->Id);
        return 0;
    }
    const int totalWeight = Sum(settings, &ProduceDropSettingData::Weight);
    // Guards the division below.
    if (totalWeight == 0)
        return 0;

    const auto equipmentSettings = SettingsOfType(ProduceDropType::equipment, {group->Id});
    const int equipmentWeight = Sum(equipmentSettings, &ProduceDropSettingData::Weight);
    const float equipmentShare = static_cast<float>(equipmentWeight) / static_cast<float>(totalWeight);
    // Settings weighted 50 blank, 30 item and 20 equipment give an equipment share of 0.2. With a
    // kept share of 0.75 and a `MaxDropQuantity` of 2, the result is 0.2 * 0.75 * 2 = 0.3 pieces.
    return equipmentShare * KeptShare(equipmentSettings, autoSoldGrades) * static_cast<float>(group->MaxDropQuantity);
}

const ProduceStageBase::DropContents& ProduceStageData::NormalDrop() const
{
    // Kept apart from the base's clear drop, because the stage's own `DropId` and the boss's can
    // differ.
    if (!normalDrop)
        normalDrop = std::make_unique<const DropContents>(ReadDrop(DropId));
    return *normalDrop;
}

} // namespace Orvel
