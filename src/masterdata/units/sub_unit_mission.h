#pragma once

#include "base/time/date_time.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

struct PassiveSkillData;

NAMED_ENUM(SubUnitMissionType, total_battle_point = 1, star_level, personal_equipment);
NAMED_ENUM(SubUnitMissionState, Received, Achieved, InProgress);

/// How far a sub unit has come, in the figures that missions measure.
struct SubUnitGrowth {
    int64_t totalBattlePoint = 0;
    int starLevel = 0;
};

struct SubUnitMissionConditionData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/*sub_unit_mission.xlsx#育成ミッション条件";
    int Id = 0;
    int MissionId = 0;
    SubUnitMissionType MissionType{};
    int AchievedCount = 0;
    FIELDS(Id, MissionId, MissionType, AchievedCount)
};

struct SubUnitMissionItemRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/*sub_unit_mission.xlsx#アイテム報酬";
    int Id = 0;
    int RewardGroupId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    int Order = 0;
    FIELDS(Id, RewardGroupId, ItemType, ItemId, ItemQuantity, Order)

    const std::string& Name() const;

private:
    mutable std::optional<std::string> name;
};

struct SubUnitMissionUnitParameterRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/*sub_unit_mission.xlsx#パラメータ報酬";
    int Id = 0;
    int RewardGroupId = 0;
    int PassiveSkillId = 0;
    int Order = 0;
    FIELDS(Id, RewardGroupId, PassiveSkillId, Order)

    Row<PassiveSkillData> PassiveSkill() const;

private:
    CachedOrMissing<const PassiveSkillData> passiveSkill;
};

/// A goal in the growth of one sub unit.
struct SubUnitMissionData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/*sub_unit_mission.xlsx#育成ミッション";
    int Id = 0;
    int UnitId = 0;
    int RewardGroupId = 0;
    std::string Title;
    int Order = 0;
    DateTime StartAt;
    FIELDS(Id, UnitId, RewardGroupId, Title, Order, StartAt)

    Rows<SubUnitMissionConditionData> Conditions() const;
    Rows<SubUnitMissionItemRewardData> ItemRewards() const;
    Rows<SubUnitMissionUnitParameterRewardData> ParameterRewards() const;

    /// What the server has recorded, or else what `Judge` makes of the player's sub unit.
    /// The player's state is `StateOf` in `network/entities/rewards/mission_states.h`.
    SubUnitMissionState Judge(const SubUnitGrowth& unit) const;

    /// Always true of a condition that only the server can judge.
    static bool IsInProgress(const SubUnitGrowth& unit, const SubUnitMissionConditionData& condition);
    static bool IsBadge(SubUnitMissionState state) { return state == SubUnitMissionState::Achieved; }

private:
    CachedRows<SubUnitMissionConditionData> conditions;
    CachedRows<SubUnitMissionItemRewardData> itemRewards;
    CachedRows<SubUnitMissionUnitParameterRewardData> parameterRewards;
};

} // namespace Orvel
