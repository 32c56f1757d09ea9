#pragma once

#include "masterdata/table.h"

namespace Orvel {

NAMED_ENUM(PlayerRankBonusType, unlock_deck = 10, increment_deck_member_count = 11, acquire_main_unit_battle_skill = 20,
           unlock_training = 100, unlock_lesson = 110, unlock_pvp = 120, unlock_guild_raid = 130,
           unlock_lesson_stage = 140, unlock_special_equipment_design = 150, unlock_guild = 160, unlock_raid = 170,
           unlock_equipment_customize = 180, unlock_pvp_ex = 190);

struct PlayerRankData : MasterRow {
    static constexpr std::string_view TableName = "xls:///player/*player.xlsx#プレイヤーランク";
    int Id = 0;
    /// The evolutions that the player needs to reach it.
    int EvolutionCount = 0;
    int Rank = 0;
    /// The experience from the rank before to this one.
    int64_t DiffFromPrevExp = 0;
    FIELDS(Id, EvolutionCount, Rank, DiffFromPrevExp)
};

/// The stage to clear for the next evolution. It is looked up by the player's present evolution count.
struct PlayerRankUpConditionData : MasterRow {
    static constexpr std::string_view TableName = "xls:///player/*player.xlsx#ランクアップ条件";
    int Id = 0;
    int CurrentEvolution = 0;
    int StageId = 0;
    FIELDS(Id, CurrentEvolution, StageId)

    int LookupId() const { return CurrentEvolution; }
};

/// A feature that unlocks at a rank.
struct PlayerRankBonusData : MasterRow {
    static constexpr std::string_view TableName = "xls:///player/*player.xlsx#プレイヤーランクボーナス";
    int Id = 0;
    int Rank = 0;
    PlayerRankBonusType RankBonusType{};
    std::string Name;
    std::string SpriteName;
    FIELDS(Id, Rank, RankBonusType, Name, SpriteName)
};

/// The friend limit from some evolution count on. The rows ascend.
struct MaxFriendCountData : MasterRow {
    static constexpr std::string_view TableName = "xls:///friend/*friend.xlsx#最大フレンド人数";
    int Id = 0;
    int EvolutionCount = 0;
    int MaxCount = 0;
    FIELDS(Id, EvolutionCount, MaxCount)
};

/// The rank at which the feature unlocks. 0, after an error in the log, when the pack does not say.
int GetTargetRank(PlayerRankBonusType type);
bool IsLocked(PlayerRankBonusType type, int playerRank);

} // namespace Orvel
