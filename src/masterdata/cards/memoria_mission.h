#pragma once

#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

struct MemoriaAwakeningBonusSettingData;
struct MemoriaData;

NAMED_ENUM(MemoriaMissionType, level = 1, awakening);
NAMED_ENUM(MemoriaRewardType, item = 1, skill);

/// `Achieved` is met but not yet claimed.
NAMED_ENUM(MemoriaMissionState, Achieved, InProgress, Received);

/// How far the player has brought a card.
struct MemoriaProgress {
    int level = 0;
    int awakeningCount = 0;
};

/// One condition of a mission. Looking up a mission's id gives its first.
struct MemoriaMissionDetailData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria_mission.xlsx#メモリアミッション条件";
    int Id = 0;
    int MissionId = 0;
    MemoriaMissionType MissionType{};
    int AchievedCount = 0;
    FIELDS(Id, MissionId, MissionType, AchievedCount)

    int LookupId() const { return MissionId; }
};

/// Whether a mission pays items or the card's awakening bonus.
struct MemoriaRewardGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria_mission.xlsx#報酬グループ";
    int Id = 0;
    MemoriaRewardType RewardType{};
    FIELDS(Id, RewardType)
};

/// One item of a reward group.
struct MemoriaMissionRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria_mission.xlsx#ミッション報酬";
    int Id = 0;
    int RewardGroupId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int Quantity = 0;
    FIELDS(Id, RewardGroupId, ItemType, ItemId, Quantity)
};

/// A reward for bringing a card to a level or an awakening.
struct MemoriaMissionData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria_mission.xlsx#メモリアミッション";
    int Id = 0;
    int MemoriaId = 0;
    int RewardGroupId = 0;
    FIELDS(Id, MemoriaId, RewardGroupId)

    Row<MemoriaData> Memoria() const;
    Row<MemoriaRewardGroupData> RewardGroup() const;
    /// Ordered by type.
    Rows<MemoriaMissionDetailData> Details() const;

    Rows<MemoriaMissionRewardData> GetItemRewards() const;
    /// `GetItemRewards`, remembered.
    Rows<MemoriaMissionRewardData> ItemRewards() const;
    /// None unless the reward is a skill.
    Row<MemoriaAwakeningBonusSettingData> AwakeningBonus() const;

    static bool IsAchieved(const MemoriaProgress& progress, const MemoriaMissionDetailData& detail);
    /// The player's state is `StateOf` in `network/entities/rewards/mission_states.h`.
    MemoriaMissionState GetState(const MemoriaProgress& progress, bool isReceived = false) const;
    static bool IsBadge(MemoriaMissionState state) { return state == MemoriaMissionState::Achieved; }

private:
    CachedRow<MemoriaData> card;
    CachedRow<MemoriaRewardGroupData> rewardGroup;
    CachedRows<MemoriaMissionDetailData> details;
    CachedRows<MemoriaMissionRewardData> itemRewards;
};

} // namespace Orvel
